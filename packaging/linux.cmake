# Installing and packaging the game on Linux: the install rules for a prefix
# or Debian's layout for games, and the Debian package CPack makes.

# Installing: the game binary out of the path, the shipped data under
# share, and a launcher that runs the game in the player's own folder, where
# the high-score table is writable. By default the layout is the usual one
# for a prefix such as /usr/local or ~/.local; the Debian package puts the
# game where Debian keeps games (/usr/games, /usr/lib/games,
# /usr/share/games).
include(GNUInstallDirs)
if(CORVANEL_DEBIAN_PACKAGE)
    set(CORVANEL_INSTALL_BINDIR games)
    set(CORVANEL_INSTALL_DATADIR share/games/corvanel)
    set(CORVANEL_INSTALL_LIBEXECDIR lib/games/corvanel)
else()
    set(CORVANEL_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR})
    set(CORVANEL_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/corvanel)
    set(CORVANEL_INSTALL_LIBEXECDIR ${CMAKE_INSTALL_LIBEXECDIR}/corvanel)
endif()
set(CORVANEL_INSTALL_BINARY ${CORVANEL_INSTALL_LIBEXECDIR}/corvanel)
set(CORVANEL_DATA_FOLDER ${CMAKE_INSTALL_PREFIX}/${CORVANEL_INSTALL_DATADIR})
# The name the desktop entry and the AppStream data share, reverse-DNS in
# the domain kept for examples (the game has no domain of its own yet; the
# AppStream validator knows no ".example" top-level domain).
set(CORVANEL_APP_ID org.example.corvanel)
# The first release of this version, for the AppStream data.
set(CORVANEL_RELEASE_DATE 2026-12-15)
# The game and the data its generator writes are free software; the AppStream
# data itself is CC0-1.0 (packaging/copyright says which file is which).
set(CORVANEL_LICENSE GPL-3.0-or-later)

configure_file(${CMAKE_CURRENT_LIST_DIR}/corvanel-launcher.sh.in ${CMAKE_BINARY_DIR}/corvanel-launcher @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/${CORVANEL_APP_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/${CORVANEL_APP_ID}.metainfo.xml @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/corvanel.6.in ${CMAKE_BINARY_DIR}/corvanel.6 @ONLY)
# The changelog's newest entry names the version being built.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/changelog CORVANEL_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT CORVANEL_CHANGELOG_TOP MATCHES "^corvanel \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "packaging/changelog has no entry for version ${PROJECT_VERSION} at its top")
endif()
# Manual pages and changelogs are installed compressed, without the time of
# compression, so that the same sources give the same package.
foreach(source ${CMAKE_BINARY_DIR}/corvanel.6 ${CMAKE_CURRENT_LIST_DIR}/changelog)
    get_filename_component(name ${source} NAME)
    set(compressed ${CMAKE_BINARY_DIR}/compressed/${name}.gz)
    add_custom_command(OUTPUT ${compressed}
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${CMAKE_BINARY_DIR}/compressed/${name}
        COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/compressed/${name}
        DEPENDS ${source}
        COMMENT "Compressing ${name}")
    list(APPEND CORVANEL_COMPRESSED ${compressed})
endforeach()
add_custom_target(compressed-docs ALL DEPENDS ${CORVANEL_COMPRESSED})

install(TARGETS corvanel RUNTIME DESTINATION ${CORVANEL_INSTALL_LIBEXECDIR})
install(PROGRAMS ${CMAKE_BINARY_DIR}/corvanel-launcher DESTINATION ${CORVANEL_INSTALL_BINDIR} RENAME corvanel)
install(DIRECTORY ${CORVANEL_RUN_DIR}/images ${CORVANEL_RUN_DIR}/sounds ${CORVANEL_RUN_DIR}/music
        ${CORVANEL_RUN_DIR}/levels
        DESTINATION ${CORVANEL_INSTALL_DATADIR})
install(FILES ${CORVANEL_RUN_DIR}/data/help.dat ${CMAKE_BINARY_DIR}/install-files/scores.sco
        DESTINATION ${CORVANEL_INSTALL_DATADIR}/data)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${CORVANEL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/${CORVANEL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32 48 64 128 256)
    install(FILES ${CMAKE_BINARY_DIR}/install-files/corvanel-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME corvanel.png)
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/compressed/corvanel.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${CMAKE_BINARY_DIR}/compressed/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/corvanel)

# `cpack -G DEB` in a build folder configured with CORVANEL_DEBIAN_PACKAGE
# (tools/package-test.sh shows how) makes corvanel_VERSION_amd64.deb.
set(CPACK_PACKAGE_NAME corvanel)
set(CPACK_PACKAGE_VENDOR "The Corvanel Team")
set(CPACK_PACKAGE_CONTACT "The Corvanel Team <team@corvanel.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen arcade snake game")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.corvanel.example/)
# The summary above is the synopsis; this is the long description under it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Steer the snake with the arrow keys, eat the good items, keep clear of the
bad ones, the walls and your own tail, and clear every level for a place in
the high-score table. The game keeps your music and sound switches and your
choice of full screen or a window, and F12 saves a picture of the screen.")
# The libraries the program links come from dpkg-shlibdeps; those the game
# can do without and opens as it first needs them (platform/optional_library.h)
# it cannot see, so their packages are named here, found by the file each is
# opened by: the package brings the whole game. The music needs a General
# MIDI soundfont, which no library names.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CORVANEL_DEPENDS "timgm6mb-soundfont | sf2-soundfont-gm")
find_program(DPKG_QUERY dpkg-query)
foreach(library IN LISTS CORVANEL_OPENED_LIBRARIES)
    if(NOT DPKG_QUERY)
        break()
    endif()
    execute_process(COMMAND ${DPKG_QUERY} --search ${library} OUTPUT_VARIABLE owner RESULT_VARIABLE found)
    if(NOT found EQUAL 0 OR NOT owner MATCHES "^([^:,]+)")
        message(FATAL_ERROR "no installed package holds ${library}")
    endif()
    string(APPEND CORVANEL_DEPENDS ", ${CMAKE_MATCH_1}")
endforeach()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CORVANEL_DEPENDS}")
# Dated from the source, not the build (packaging/package_date.cmake).
set(CPACK_CORVANEL_SOURCE_DIR ${CMAKE_SOURCE_DIR})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/package_date.cmake)
include(CPack)
