# The browser's build of the game (tools/build-web.sh): the libraries of
# tools/web/build-deps.sh, linked by their archives, under the names the
# rest of the build gives the system's libraries. A -l naming SDL2_mixer or
# another of emscripten's own ports would have emscripten fetch that port.
set(CORVANEL_WEB_DEPS "" CACHE PATH "The browser's libraries (tools/web/build-deps.sh: BUILD_FOLDER/deps)")
if(NOT EXISTS "${CORVANEL_WEB_DEPS}/versions.txt")
    message(FATAL_ERROR "The browser's build needs CORVANEL_WEB_DEPS: the deps folder of tools/web/build-deps.sh")
endif()

# The headers the page is built against but has no library of: SDL2_image's
# (the page has none: platform/image_library_web.cpp), copied from the
# build machine's own package, the same version as the desktop game's.
set(CORVANEL_WEB_HEADERS ${CMAKE_BINARY_DIR}/page-headers)
file(COPY /usr/include/SDL2/SDL_image.h DESTINATION ${CORVANEL_WEB_HEADERS})

# Their headers are not taken as system headers: emscripten puts its own
# SDL headers among those, ahead of any given after them.
set(CMAKE_NO_SYSTEM_FROM_IMPORTED ON)
function(corvanel_web_library name)
    add_library(${name} INTERFACE IMPORTED)
    target_include_directories(${name} INTERFACE
        ${CORVANEL_WEB_DEPS}/include ${CORVANEL_WEB_DEPS}/include/SDL2 ${CORVANEL_WEB_HEADERS})
    list(TRANSFORM ARGN PREPEND ${CORVANEL_WEB_DEPS}/lib/lib)
    list(TRANSFORM ARGN APPEND .a)
    target_link_libraries(${name} INTERFACE ${ARGN})
endfunction()
corvanel_web_library(PkgConfig::SDL2 SDL2_ttf harfbuzz freetype SDL2_mixer vorbisfile vorbis ogg SDL2)
corvanel_web_library(PkgConfig::SDL2_CORE SDL2)
corvanel_web_library(PkgConfig::XXHASH xxhash)
corvanel_web_library(PkgConfig::INIH inih)

# The game's C++ raises and catches its errors as at desktop (the browser's
# default build leaves exceptions out).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The page around a program of the game: NAME.html with its .js, .wasm and
# .data (the game data, preloaded into the page's file system at /game
# before the program starts, and any other preloads given after it, as
# emcc's --preload-file SOURCE@TARGET). The game's page is index.html.
function(corvanel_web_page target name data_folder)
    set_target_properties(${target} PROPERTIES OUTPUT_NAME ${name} SUFFIX .html)
    set(shell ${CMAKE_SOURCE_DIR}/tools/web/game-shell.html)
    set(pre ${CMAKE_SOURCE_DIR}/tools/web/game-pre.js)
    target_link_options(${target} PRIVATE
        -sALLOW_MEMORY_GROWTH=1
        # SDL's own JavaScript needs two of emscripten's library functions
        # that only emscripten's own SDL port would pull in; the first also
        # starts the sound with the player's first key press or click.
        # (read from a file: a $ on a command line goes through two rounds
        # of quoting here, CMake's and the shell's)
        -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/tools/web/library-functions.json
        -sEXPORTED_RUNTIME_METHODS=[\"FS\",\"IDBFS\"]
        -sMINIFY_HTML=0
        -lidbfs.js
        "SHELL:--shell-file ${shell}"
        "SHELL:--pre-js ${pre}"
        "SHELL:--preload-file ${data_folder}@/game")
    # SHELL: keeps each option with its value (CMake drops an option given
    # twice, and would leave its second value alone).
    foreach(preload ${ARGN})
        target_link_options(${target} PRIVATE "SHELL:--preload-file ${preload}")
    endforeach()
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${shell} ${pre}
        ${CMAKE_SOURCE_DIR}/tools/web/library-functions.json)
endfunction()
