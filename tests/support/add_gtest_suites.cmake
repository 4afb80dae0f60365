# Each GoogleTest suite of a test program becomes one CTest test, whose tests
# run together in one process: they share the program's start-up and their
# suite's set-up (a generated game-data folder, a loaded soundfont) instead
# of paying for them once a test, and every test still starts from a game
# put back to its start values. The suites are listed after every build of
# the program, as gtest_discover_tests lists single tests.
set(CORVANEL_LIST_GTEST_SUITES ${CMAKE_CURRENT_LIST_DIR}/list_gtest_suites.cmake)

function(corvanel_add_gtest_suites target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "TIMEOUT" "ENVIRONMENT")
    if(NOT arg_TIMEOUT)
        set(arg_TIMEOUT 60)
    endif()
    set(ctest_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
    # The emulator is a command with its arguments, handed over as one
    # argument with its words apart by "|".
    string(REPLACE ";" "|" emulator "${CMAKE_CROSSCOMPILING_EMULATOR}")
    set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake)
    add_custom_command(TARGET ${target} POST_BUILD
        BYPRODUCTS ${ctest_file}
        COMMAND ${CMAKE_COMMAND}
            -D TEST_PROGRAM=$<TARGET_FILE:${target}>
            -D "TEST_EMULATOR=${emulator}"
            -D CTEST_FILE=${ctest_file}
            -D TEST_WORKING_DIRECTORY=${CMAKE_CURRENT_BINARY_DIR}
            -D TIMEOUT=${arg_TIMEOUT}
            -P ${CORVANEL_LIST_GTEST_SUITES}
        VERBATIM)
    # The environment is set here, where it can be written as it is, for
    # the listed suites to take.
    file(WRITE ${include_file}
        "set(CORVANEL_SUITE_ENVIRONMENT [==[${arg_ENVIRONMENT}]==])\n"
        "if(EXISTS [==[${ctest_file}]==])\n"
        "    include([==[${ctest_file}]==])\n"
        "else()\n"
        "    add_test([==[${target}_NOT_BUILT]==] [==[${target}_NOT_BUILT]==])\n"
        "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
