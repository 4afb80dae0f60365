# What the Windows build needs beyond the common one; included by the main
# CMakeLists.txt when it builds for Windows (with
# tools/windows/mingw-w64-x86_64.cmake).

# The programs keep their own main(): SDL is not to rename it for an
# SDL2main. windows.h is not to define min and max over the standard ones.
add_compile_definitions(SDL_MAIN_HANDLED NOMINMAX WIN32_LEAN_AND_MEAN)
# The few POSIX names the game's portable code uses that MinGW's C runtime
# has under Windows' own: localtime_r (MinGW's time.h gives it over
# localtime_s when asked), and O_CLOEXEC, whose Windows counterpart keeps a
# file from the programs the game starts; a POSIX open is binary, so the
# Windows one is asked to be too.
# For C++ only: the resource compiler hands its definitions to a shell.
add_compile_definitions(_POSIX_THREAD_SAFE_FUNCTIONS "$<$<COMPILE_LANGUAGE:CXX>:O_CLOEXEC=(_O_NOINHERIT|_O_BINARY)>")

# Every program of the build runs in the build folder (the tests under Wine)
# and finds its DLLs beside it: the libraries and the MinGW C++ runtime.
file(GLOB CORVANEL_WINDOWS_DLLS ${CORVANEL_WINDOWS_DEPS}/bin/*.dll)
foreach(runtime libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
        OUTPUT_VARIABLE runtime_path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${runtime_path}")
        message(FATAL_ERROR "The MinGW runtime ${runtime} is not to be found")
    endif()
    list(APPEND CORVANEL_WINDOWS_DLLS ${runtime_path})
endforeach()
file(COPY ${CORVANEL_WINDOWS_DLLS} DESTINATION ${CMAKE_BINARY_DIR})

# SDL's pkg-config file makes every program that links it a windowed one
# (-mwindows). Only the game is (packaging/windows/package.cmake); the tests,
# the headless driver and the tools are console programs, whose output a
# terminal and CTest read.
foreach(property INTERFACE_LINK_OPTIONS INTERFACE_LINK_LIBRARIES)
    get_target_property(sdl_link PkgConfig::SDL2 ${property})
    if(sdl_link)
        list(REMOVE_ITEM sdl_link -mwindows)
        set_target_properties(PkgConfig::SDL2 PROPERTIES ${property} "${sdl_link}")
    endif()
endforeach()
