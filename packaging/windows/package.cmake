# The game for Windows players: corvanel.exe as a windowed program with its
# icon, and the two packages CPack makes of it, a zip to unpack anywhere and
# an installer (NSIS). Both hold the program, the DLLs it needs, the game
# data, a readme and the licence.

set_target_properties(corvanel PROPERTIES WIN32_EXECUTABLE ON)

# The icon is the one the Linux desktop gets, each of its drawn sizes in
# one file of Windows' own format.
find_program(CORVANEL_IMAGEMAGICK convert REQUIRED)
set(CORVANEL_ICON ${CMAKE_BINARY_DIR}/install-files/corvanel.ico)
set(CORVANEL_ICON_SIZES)
foreach(size 16 32 48 64 128 256)
    list(APPEND CORVANEL_ICON_SIZES ${CMAKE_BINARY_DIR}/install-files/corvanel-${size}.png)
endforeach()
add_custom_command(
    OUTPUT ${CORVANEL_ICON}
    COMMAND ${CORVANEL_IMAGEMAGICK} ${CORVANEL_ICON_SIZES} ${CORVANEL_ICON}
    DEPENDS ${CMAKE_BINARY_DIR}/game-data.stamp
    COMMENT "Making the program's icon")
configure_file(${CMAKE_CURRENT_LIST_DIR}/corvanel.rc.in ${CMAKE_BINARY_DIR}/corvanel.rc @ONLY)
set_source_files_properties(${CMAKE_BINARY_DIR}/corvanel.rc PROPERTIES
    OBJECT_DEPENDS "${CORVANEL_ICON};${CMAKE_CURRENT_LIST_DIR}/corvanel.manifest")
target_sources(corvanel PRIVATE ${CMAKE_BINARY_DIR}/corvanel.rc)

install(TARGETS corvanel RUNTIME DESTINATION .)
# The DLLs corvanel.exe imports, followed from import to import.
install(CODE "
    set(destination \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
    execute_process(
        COMMAND ${CMAKE_SOURCE_DIR}/tools/windows/copy-runtime-dlls.sh ${CORVANEL_WINDOWS_DEPS}
            \"\${destination}\" \"\${destination}/corvanel.exe\"
        COMMAND_ERROR_IS_FATAL ANY)
")
install(DIRECTORY ${CORVANEL_RUN_DIR}/images ${CORVANEL_RUN_DIR}/sounds ${CORVANEL_RUN_DIR}/music ${CORVANEL_RUN_DIR}/levels
        DESTINATION .)
install(FILES ${CORVANEL_RUN_DIR}/data/help.dat ${CMAKE_BINARY_DIR}/install-files/scores.sco DESTINATION data)
# Notepad wants CR LF. The licence's text goes with the game, as it asks.
configure_file(${CMAKE_CURRENT_LIST_DIR}/readme.txt ${CMAKE_BINARY_DIR}/install-files/readme.txt NEWLINE_STYLE CRLF)
configure_file(${CMAKE_SOURCE_DIR}/COPYING ${CMAKE_BINARY_DIR}/install-files/COPYING.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_BINARY_DIR}/install-files/readme.txt ${CMAKE_BINARY_DIR}/install-files/COPYING.txt DESTINATION .)

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_NAME Corvanel)
set(CPACK_PACKAGE_VENDOR Corvanel)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "A full-screen arcade snake game")
set(CPACK_PACKAGE_FILE_NAME Corvanel-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Corvanel)
set(CPACK_PACKAGE_EXECUTABLES corvanel Corvanel)
set(CPACK_PACKAGE_CHECKSUM SHA256)
# The build keeps its debugging symbols; the packages do not.
set(CPACK_STRIP_FILES ON)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
# A 64-bit installer for a 64-bit game: it runs where the game runs, with no
# 32-bit layer of Windows (or of Wine) needed to install it.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_DISPLAY_NAME Corvanel)
set(CPACK_NSIS_PACKAGE_NAME Corvanel)
set(CPACK_NSIS_MUI_ICON ${CORVANEL_ICON})
set(CPACK_NSIS_MUI_UNIICON ${CORVANEL_ICON})
set(CPACK_NSIS_INSTALLED_ICON_NAME corvanel.exe)
set(CPACK_NSIS_IGNORE_LICENSE_PAGE ON)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MUI_FINISHPAGE_RUN corvanel.exe)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
include(CPack)
