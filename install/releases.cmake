# The releases, read from the changelog (newest first), for the files that name them: the
# AppStream metadata lists every release and the manual pages carry the newest one's date. The
# newest entry must be the project version, so that a release is written down once, with its
# changes.
set_property(DIRECTORY APPEND PROPERTY
    CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/changelog)
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/changelog _nenrin_changelog_lines
    REGEX "^(nenrin \\(| -- )" ENCODING UTF-8)
set(_nenrin_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(_nenrin_releases "")
unset(NENRIN_RELEASE_DATE)
foreach(_line IN LISTS _nenrin_changelog_lines)
    if(_line MATCHES "^nenrin \\(([^)]+)\\)")
        set(_version ${CMAKE_MATCH_1})
        if(NOT DEFINED NENRIN_RELEASE_DATE AND NOT _version STREQUAL PROJECT_VERSION)
            message(FATAL_ERROR "install/changelog: the newest entry is ${_version}, "
                "not the project version ${PROJECT_VERSION}: add an entry for this release")
        endif()
    elseif(_line MATCHES ", ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ")
        set(_day ${CMAKE_MATCH_1})
        list(FIND _nenrin_months ${CMAKE_MATCH_2} _month)
        set(_year ${CMAKE_MATCH_3})
        string(REGEX REPLACE "^([0-9])$" "0\\1" _day ${_day})
        math(EXPR _month "${_month} + 1")
        string(REGEX REPLACE "^([0-9])$" "0\\1" _month ${_month})
        set(_date ${_year}-${_month}-${_day})
        if(NOT DEFINED NENRIN_RELEASE_DATE)
            set(NENRIN_RELEASE_DATE ${_date})
        endif()
        list(APPEND _nenrin_releases "<release version=\"${_version}\" date=\"${_date}\"/>")
    endif()
endforeach()
if(NOT DEFINED NENRIN_RELEASE_DATE)
    message(FATAL_ERROR "install/changelog: no release entry with a date")
endif()
list(JOIN _nenrin_releases "\n    " NENRIN_APPSTREAM_RELEASES)
