# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 toolchain.
#
# The posix flavour of the compilers is used on purpose: the game's threads,
# mutexes and condition variables come from the C++ standard library, which
# MinGW only provides with the posix threading model.
#
# The libraries come from the folder tools/windows/build-deps.sh fills
# (build-windows/deps unless CORVANEL_WINDOWS_DEPS says otherwise); they are
# found through their pkg-config files and CMake packages there, never
# through the build machine's own.
#
# Test programs run under Wine, so CTest can run the cross-built tests.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CORVANEL_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${CORVANEL_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${CORVANEL_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${CORVANEL_MINGW_TRIPLE}-windres)

if(NOT CORVANEL_WINDOWS_DEPS)
    if(DEFINED ENV{CORVANEL_WINDOWS_DEPS})
        set(CORVANEL_WINDOWS_DEPS "$ENV{CORVANEL_WINDOWS_DEPS}")
    else()
        get_filename_component(CORVANEL_WINDOWS_DEPS "${CMAKE_CURRENT_LIST_DIR}/../../build-windows/deps" ABSOLUTE)
    endif()
endif()
# Handed on to the test projects CMake configures to check the compiler.
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CORVANEL_WINDOWS_DEPS)

set(CMAKE_FIND_ROOT_PATH /usr/${CORVANEL_MINGW_TRIPLE} ${CORVANEL_WINDOWS_DEPS})
set(CMAKE_PREFIX_PATH ${CORVANEL_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Only the Windows libraries' pkg-config files: never the build machine's.
set(ENV{PKG_CONFIG_LIBDIR} "${CORVANEL_WINDOWS_DEPS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# Debian's wine64 package puts its loader outside the PATH. Wine keeps its
# Windows folders beside the libraries (build-windows/wine), never in the
# home folder.
find_program(CORVANEL_WINE64 NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(CORVANEL_WINE64)
    get_filename_component(CORVANEL_WINE_PREFIX "${CORVANEL_WINDOWS_DEPS}/../wine" ABSOLUTE)
    set(CMAKE_CROSSCOMPILING_EMULATOR
        env WINEPREFIX=${CORVANEL_WINE_PREFIX} WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= ${CORVANEL_WINE64})
endif()
