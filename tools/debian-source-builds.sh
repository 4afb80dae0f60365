# shellcheck shell=bash
# shellcheck disable=SC2154 # deps, work and the apt folders are the sourcing script's
# The part of the libraries' builds that the Windows build
# (tools/windows/build-deps.sh) and the browser build (tools/web/build-deps.sh)
# share: Debian's tools installed when missing, each library's source fetched
# from Debian's archive through a private apt configuration, and a library
# built once per source version and recipe.
#
# Sourced by those scripts, which set beforehand:
#   deps          the folder the libraries are installed into (stamps in deps/stamps)
#   work          the folder of the sources and their builds
#   apt_dir       the private apt configuration for the machine's release
#   next_apt_dir  the same for the next Debian release
# and define build_NAME for each library NAME they build. A script may
# redefine recipe_inputs to add to a library's recipe whatever else its
# build reads (a file of settings, the compiler's version).

log() { printf '== %s\n' "$*"; }

# --- Tools -----------------------------------------------------------------

# Installs those of the Debian packages named that are not installed yet.
install_packages() {
    local missing=() package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return
    log "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -q
    $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# --- Debian sources ----------------------------------------------------------

# Writes a deb-src stanza for every enabled deb entry of this Debian release
# found in the machine's deb822 source files (other vendors' repositories
# carry no sources and are left out).
#
# With a second argument, the entries are for that release instead: each
# suite of the machine's release is named after that one (bookworm-updates
# becomes trixie-updates for trixie).
deb822_source_entries() {
    local codename="$1" target="${2:-$1}" file
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -e "$file" ] || continue
        awk -v codename="$codename" -v target="$target" '
            function flush() {
                if (types ~ /(^| )deb( |$)/ && enabled != "no" && uris != "" && suites != "") {
                    n = split(suites, list, " ")
                    kept = ""
                    for (i = 1; i <= n; i++)
                        if (list[i] == codename || index(list[i], codename "-") == 1)
                            kept = kept (kept == "" ? "" : " ") target substr(list[i], length(codename) + 1)
                    if (kept != "") {
                        print "Types: deb-src"
                        print "URIs: " uris
                        print "Suites: " kept
                        print "Components: " components
                        if (signed != "") print "Signed-By: " signed
                        print ""
                    }
                }
                types = uris = suites = components = signed = enabled = last = ""
            }
            /^[ \t]*#/ { next }
            /^[ \t]*$/ { flush(); next }
            /^[ \t]/ { if (last == "signed-by") signed = signed "\n" $0; next }
            {
                key = tolower($1); sub(/:$/, "", key); last = key
                value = $0; sub(/^[^:]*:[ \t]*/, "", value)
                if (key == "types") types = value
                else if (key == "uris") uris = value
                else if (key == "suites") suites = value
                else if (key == "components") components = value
                else if (key == "signed-by") signed = value
                else if (key == "enabled") enabled = tolower(value)
            }
            END { flush() }' "$file"
    done
}

# The same for one-line entries in sources.list and sources.list.d/*.list.
one_line_source_entries() {
    local codename="$1" target="${2:-$1}"
    cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null | awk -v codename="$codename" -v target="$target" '
        $1 == "deb" {
            i = 2
            if ($2 ~ /^\[/) while (i <= NF && $i !~ /\]$/) i++
            if ($2 ~ /^\[/) i++
            suite = $(i + 1)
            if (suite == codename || index(suite, codename "-") == 1) {
                $1 = "deb-src"
                $(i + 1) = target substr(suite, length(codename) + 1)
                print
            }
        }' || true
}

# Debian's releases in order, oldest first: the one after the machine's is
# asked for a source package the machine's own release no longer serves.
debian_releases=(buster bullseye bookworm trixie forky duke)

next_release() {
    local i
    for ((i = 0; i + 1 < ${#debian_releases[@]}; i++)); do
        if [ "${debian_releases[i]}" = "$1" ]; then
            echo "${debian_releases[i + 1]}"
            return
        fi
    done
}

machine_release() {
    local codename
    codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
    if [ -z "$codename" ]; then
        echo "Cannot tell this machine's Debian release from /etc/os-release" >&2
        exit 1
    fi
    echo "$codename"
}

# Sets up the private apt configuration in folder $1 with deb-src entries
# for release $3 made from the machine's entries for its release $2, and
# fetches their lists of source packages.
setup_apt_config() {
    local dir="$1" codename="$2" target="$3"
    mkdir -p "$dir/sources.list.d" "$dir/lists/partial" "$dir/cache/archives/partial"
    printf '%s\n' "Dir::Etc::SourceList \"$dir/sources.list\";" \
        "Dir::Etc::SourceParts \"$dir/sources.list.d\";" \
        "Dir::State::Lists \"$dir/lists\";" "Dir::Cache \"$dir/cache\";" > "$dir/apt.conf"
    one_line_source_entries "$codename" "$target" > "$dir/sources.list.new"
    deb822_source_entries "$codename" "$target" > "$dir/sources.list.d/deb-src.sources.new"
    if [ ! -s "$dir/sources.list.new" ] && [ ! -s "$dir/sources.list.d/deb-src.sources.new" ]; then
        echo "No Debian '$codename' entry in this machine's apt sources to take source packages from" >&2
        exit 1
    fi
    local changed=0 name
    for name in sources.list sources.list.d/deb-src.sources; do
        if ! cmp -s "$dir/$name.new" "$dir/$name"; then
            mv "$dir/$name.new" "$dir/$name"
            changed=1
        else
            rm "$dir/$name.new"
        fi
    done
    # The source lists are fetched again when the entries change or after a
    # day, so a rerun works offline from the same versions.
    if [ "$changed" -eq 1 ] || [ ! -e "$dir/updated" ] || [ -n "$(find "$dir/updated" -mmin +1440)" ]; then
        log "Fetching the lists of Debian $target source packages" >&2
        APT_CONFIG="$dir/apt.conf" apt-get update -q >/dev/null
        touch "$dir/updated"
    fi
}

setup_apt_sources() {
    local codename
    codename="$(machine_release)"
    setup_apt_config "$apt_dir" "$codename" "$codename"
}

# The next release's configuration, set up the first time it is needed;
# prints that release's name.
setup_next_release_sources() {
    local codename next
    codename="$(machine_release)"
    next="$(next_release "$codename")"
    if [ -z "$next" ]; then
        echo "No Debian release after '$codename' is known to take source packages from" >&2
        return 1
    fi
    setup_apt_config "$next_apt_dir" "$codename" "$next"
    echo "$next"
}

# Runs an apt command with the private configuration in folder $1.
apt_private() {
    local dir="$1"
    shift
    APT_CONFIG="$dir/apt.conf" "$@"
}

# The versions of source package $2 that the configuration in folder $1
# offers, newest first.
source_versions() {
    apt_private "$1" apt-cache showsrc --only-source "$2" 2>/dev/null \
        | awk '/^Version:/ { print $2 }' | sort -u | sort_versions
}

sort_versions() {
    local versions=() version i j
    while read -r version; do versions+=("$version"); done
    for ((i = 0; i < ${#versions[@]}; i++)); do
        for ((j = i + 1; j < ${#versions[@]}; j++)); do
            if dpkg --compare-versions "${versions[j]}" gt "${versions[i]}"; then
                version="${versions[i]}"; versions[i]="${versions[j]}"; versions[j]="$version"
            fi
        done
    done
    [ ${#versions[@]} -gt 0 ] && printf '%s\n' "${versions[@]}"
    return 0
}

# Unpacks the newest version of source package $1 that the archive serves
# for the machine's release, or failing that for the next release (with
# Debian's patches applied), and sets source_dir, source_version and
# source_release.
fetch_source() {
    local package="$1" release
    release="$(machine_release)"
    if fetch_source_from "$package" "$apt_dir" "$release"; then
        return
    fi
    echo "   Debian $release serves no version of '$package'; asking the next release" >&2
    if release="$(setup_next_release_sources)" && fetch_source_from "$package" "$next_apt_dir" "$release"; then
        return
    fi
    echo "No version of the source package '$package' could be fetched" >&2
    exit 1
}

# Tries the versions of source package $1 that the configuration in folder
# $2 (for Debian release $3) offers, newest first; fails when none of them
# is served.
fetch_source_from() {
    local package="$1" dir="$2" release="$3" version folder versions
    versions="$(source_versions "$dir" "$package")"
    if [ -z "$versions" ]; then
        echo "   Debian $release offers no source package '$package'" >&2
        return 1
    fi
    # Newest first; a version the archive does not serve is passed over.
    for version in $versions; do
        folder="$work/src/$package/$release/${version//:/_}"
        if [ ! -e "$folder/.unpacked" ]; then
            rm -rf "$folder" && mkdir -p "$folder"
            log "Fetching $package $version from Debian $release"
            if ! (cd "$folder" && apt_private "$dir" apt-get source -q --only-source "$package=$version" > fetch.log 2>&1); then
                echo "   not to be had: $(grep -m1 '^E:' "$folder/fetch.log" || tail -n 1 "$folder/fetch.log")" >&2
                continue
            fi
            find "$folder" -mindepth 1 -maxdepth 1 -type d | head -n 1 > "$folder/.unpacked"
        fi
        source_dir="$(cat "$folder/.unpacked")"
        source_version="$version"
        source_release="$release"
        return 0
    done
    return 1
}

# --- Building ----------------------------------------------------------------

# Sets cpu_seconds to the user and system time of all finished child
# processes, in whole seconds. Not to be called in a subshell, whose own
# children are not the script's.
read_cpu_seconds() {
    times > "$work/times"
    cpu_seconds="$(awk 'NR == 2 {
        total = 0
        for (i = 1; i <= 2; i++) {
            split($i, part, "m")
            sub(/s$/, "", part[2])
            total += part[1] * 60 + part[2]
        }
        printf "%d\n", total
    }' "$work/times")"
}

# Prints what else than its build function library $1's build reads; a
# change in it builds the library again. Nothing by default.
recipe_inputs() { :; }

# Runs build_$name for library $name from source package $package, unless
# that source version is built already the same way (the stamp keeps a hash
# of the build function, so a changed option builds the library again).
build() {
    fetch_source "$2"
    build_from_source "$1" "$2"
}

# The same for a library whose sources a Debian package installs on this
# machine, in folder $3.
build_installed_source() {
    source_dir="$3"
    source_version="$(dpkg-query -W -f='${Version}' "$2")"
    source_release="$(machine_release)"
    build_from_source "$1" "$2"
}

build_from_source() {
    local name="$1" package="$2" stamp="$deps/stamps/$1"
    local recipe
    recipe="$({ declare -f "build_$name"; recipe_inputs "$name"; } | sha256sum | cut -c1-12)"
    if [ -e "$stamp" ] && [ "$(cat "$stamp")" = "$package $source_release $source_version $recipe" ]; then
        log "$name: $package $source_version from Debian $source_release is built"
        return
    fi
    log "Building $name from $package $source_version (Debian $source_release)"
    local started=$SECONDS cpu_before
    read_cpu_seconds
    cpu_before=$cpu_seconds
    local build_dir="$work/build/$name"
    rm -rf "$build_dir" && mkdir -p "$build_dir"
    "build_$name" "$source_dir" "$build_dir"
    mkdir -p "$deps/stamps"
    printf '%s %s %s %s\n' "$package" "$source_release" "$source_version" "$recipe" > "$stamp"
    read_cpu_seconds
    log "$name built in $((SECONDS - started)) s ($((cpu_seconds - cpu_before)) s of processor time)"
}

# Runs a step with its output in a log file, shown only when it fails.
logged() {
    local log_file="$1"
    shift
    if ! "$@" > "$log_file" 2>&1; then
        tail -n 40 "$log_file" >&2
        echo "Failed: $* (whole output in $log_file)" >&2
        exit 1
    fi
}
