# Writes one add_test for every GoogleTest suite of TEST_PROGRAM into
# CTEST_FILE (see add_gtest_suites.cmake). Run as: cmake -D TEST_PROGRAM=...
# -D CTEST_FILE=... -D TEST_WORKING_DIRECTORY=... -D TIMEOUT=...
# -P list_gtest_suites.cmake. The tests take their environment from
# CORVANEL_SUITE_ENVIRONMENT, set where the written file is included. A
# cross-built program runs through TEST_EMULATOR (Wine for Windows), a
# command whose words are apart by "|".
string(REPLACE "|" ";" emulator_words "${TEST_EMULATOR}")
execute_process(
    COMMAND ${emulator_words} ${TEST_PROGRAM} --gtest_list_tests
    WORKING_DIRECTORY ${TEST_WORKING_DIRECTORY}
    TIMEOUT ${TIMEOUT}
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE errors
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${TEST_PROGRAM} --gtest_list_tests failed (${result}):\n${listing}${errors}")
endif()

# The listing names a suite on a line of its own ("Kinds/DamagedAssets.")
# and its tests indented below it; a parameter's value follows "  #" and may
# hold any character, so it goes first.
string(REPLACE "\r" "" listing "${listing}") # Windows ends its lines with CR LF
string(REGEX REPLACE "  #[^\n]*" "" listing "${listing}")
string(REGEX MATCHALL "(^|\n)[^ \n][^\n]*" suite_lines "${listing}")
set(emulator "")
foreach(word IN LISTS emulator_words)
    string(APPEND emulator "[==[${word}]==] ")
endforeach()
set(script "")
set(suites 0)
foreach(line IN LISTS suite_lines)
    string(STRIP "${line}" line)
    if(NOT line MATCHES "^(.+)\\.$")
        message(FATAL_ERROR "${TEST_PROGRAM}: unexpected line in the test listing: ${line}")
    endif()
    set(suite "${CMAKE_MATCH_1}")
    string(APPEND script
        "add_test([==[${suite}]==] ${emulator}[==[${TEST_PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
        "set_tests_properties([==[${suite}]==] PROPERTIES\n"
        "    WORKING_DIRECTORY [==[${TEST_WORKING_DIRECTORY}]==]\n"
        "    ENVIRONMENT \"\${CORVANEL_SUITE_ENVIRONMENT}\")\n")
    math(EXPR suites "${suites} + 1")
endforeach()
if(suites EQUAL 0)
    message(FATAL_ERROR "${TEST_PROGRAM} lists no test suite")
endif()
file(WRITE ${CTEST_FILE} "${script}")
