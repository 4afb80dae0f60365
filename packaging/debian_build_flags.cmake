# The Debian package is compiled as Debian's own tools compile a package:
# with the flags dpkg-buildflags gives, and every hardening feature on
# (a stack protector, fortified string functions, read-only relocations
# bound at start-up, a position-independent program). A packager's own
# DEB_BUILD_MAINT_OPTIONS and DEB_*FLAGS_APPEND still have their say.
#
# The paths of the source and build folders are mapped to fixed names, so
# that two builds of one commit in different folders give the same program.
find_program(CORVANEL_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
set(ENV{DEB_BUILD_MAINT_OPTIONS} "hardening=+all $ENV{DEB_BUILD_MAINT_OPTIONS}")
foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
        COMMAND ${CORVANEL_DPKG_BUILDFLAGS} --get ${kind}
        WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
        OUTPUT_VARIABLE CORVANEL_DEB_${kind}
        OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
endforeach()
# The build folder may lie inside the source folder: its map comes last,
# which is the one the compiler takes for the paths both match.
string(APPEND CMAKE_CXX_FLAGS " ${CORVANEL_DEB_CPPFLAGS} ${CORVANEL_DEB_CXXFLAGS}"
       " -ffile-prefix-map=${CMAKE_SOURCE_DIR}=. -ffile-prefix-map=${CMAKE_BINARY_DIR}=build")
string(APPEND CMAKE_EXE_LINKER_FLAGS " ${CORVANEL_DEB_LDFLAGS}")
