# Read by cpack as it makes the package. Every file and folder in it, and
# the archive's own members, are dated from the source rather than from the
# build, so that two builds of one commit give the same bytes: the date of
# the commit in a git checkout, else that of the changelog's newest entry.
# A SOURCE_DATE_EPOCH set by whoever runs cpack is taken as it is.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    execute_process(
        COMMAND git -C ${CPACK_CORVANEL_SOURCE_DIR} log -1 --format=%ct
        OUTPUT_VARIABLE corvanel_source_date
        OUTPUT_STRIP_TRAILING_WHITESPACE
        ERROR_QUIET
        RESULT_VARIABLE corvanel_git_failed)
    if(corvanel_git_failed OR NOT corvanel_source_date MATCHES "^[0-9]+$")
        execute_process(
            COMMAND dpkg-parsechangelog -l ${CPACK_CORVANEL_SOURCE_DIR}/packaging/changelog -S Timestamp
            OUTPUT_VARIABLE corvanel_source_date
            OUTPUT_STRIP_TRAILING_WHITESPACE
            COMMAND_ERROR_IS_FATAL ANY)
    endif()
    set(ENV{SOURCE_DATE_EPOCH} ${corvanel_source_date})
endif()
