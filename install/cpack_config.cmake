# Read by cpack for each package it builds. Without dpkg-shlibdeps, CPack would build a package
# that lists none of the libraries the program links, and that installs but does not start.
if(CPACK_GENERATOR STREQUAL "DEB")
    find_program(NENRIN_SHLIBDEPS dpkg-shlibdeps)
    if(NOT NENRIN_SHLIBDEPS)
        message(FATAL_ERROR "dpkg-shlibdeps is missing: apt-get install dpkg-dev")
    endif()
endif()
