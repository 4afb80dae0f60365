#!/usr/bin/env bash
# Lists every variable of the given libraries that can hold state from one
# start of the game to the next, as the linker sees them: whatever lies in
# a writable data section (a global, a variable of an unnamed namespace, a
# function's static), one "file.cpp: name" line each, sorted. Constants the
# compiler could fold (constexpr tables, string literals) lie in read-only
# sections and are left out; a constant built when the program starts (a
# const std::string) cannot be told from a variable and is listed.
#
# The build runs it for the test of the reset of all game state
# (tests/app/game_state_test.cpp), which names every variable listed.
#
#   tools/list-variables.sh NM OUTPUT LIBRARY...
set -euo pipefail
nm="$1"
output="$2"
shift 2

# "library:member.o:name |value|class|type|size|line|section", the name
# demangled. A thread-local variable where the threads are emulated
# (MinGW's) is its control variable "__emutls_v.NAME", NAME left mangled:
# it is listed as NAME, demangled by c++filt like the others. The
# compiler's own (guard variables, exception tables, the sanitizers') and
# the standard library's are not the game's.
"$nm" -C -A -f sysv --defined-only "$@" |
    awk -F'|' '
        NF >= 7 {
            section = $NF
            gsub(/[[:space:]]/, "", section)
            if (section !~ /^\.(data|bss|tdata|tbss)/ || section ~ /^\.data\.rel\.ro/)
                next
            head = $1
            sub(/[[:space:]]+$/, "", head)
            # The library and its member, then the name, which may hold colons.
            colon = index(head, ":")
            rest = substr(head, colon + 1)
            colon = index(rest, ":")
            member = substr(rest, 1, colon - 1)
            name = substr(rest, colon + 1)
            sub(/\.(o|obj)$/, "", member)
            sub(/^__emutls_v\./, "", name)
            print member "\t" name
        }' |
    c++filt |
    awk -F'\t' '
        {
            member = $1
            name = $2
            if (name ~ /^[._]/ || name ~ /^DW\.ref\./ || name ~ /^std::/ || name ~ /^__gnu_cxx::/ ||
                name ~ /^(guard variable|vtable|VTT|construction vtable|typeinfo) for /)
                next
            gsub(/\(anonymous namespace\)::/, "", name)
            gsub(/\[abi:cxx11\]/, "", name)
            print member ": " name
        }' |
    LC_ALL=C sort -u >"$output.new"
mv "$output.new" "$output"
