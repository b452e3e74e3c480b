# The core's suites: standard C++ alone, called directly, in tables. Included by the Linux build
# with the rest of the tests, and alone by the Windows build, which runs them under Wine.

# The text helpers alone, without Qt.
add_executable(ustring_test ustring_test.cpp)
target_link_libraries(ustring_test PRIVATE text GTest::gtest_main)
set_target_properties(ustring_test PROPERTIES AUTOMOC OFF)
add_test(NAME ustring_test COMMAND ustring_test)

# The era table's line reader, the conversions and the era search's folding, called directly
# in standard C++ (platform/core reaches them only through era/ and convert/'s bridges).
foreach(suite conversion_test era_line_test search_fold_test)
    add_executable(${suite} ${suite}.cpp)
    target_link_libraries(${suite} PRIVATE convert era text GTest::gtest_main)
    set_target_properties(${suite} PROPERTIES AUTOMOC OFF)
    add_test(NAME ${suite} COMMAND ${suite})
endforeach()

# The date core, called directly: standard C++ only, no Qt linked.
add_executable(date_test date_calendar_test.cpp date_conversion_test.cpp date_parser_test.cpp support/datesupport.cpp)
target_include_directories(date_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/support)
target_link_libraries(date_test PRIVATE date GTest::gtest_main)
target_compile_definitions(date_test PRIVATE NENRIN_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
set_target_properties(date_test PROPERTIES AUTOMOC OFF)
add_test(NAME date_test COMMAND date_test)

# The shipped era data and start files as the program reads them.
add_executable(date_shipped_test date_shipped_test.cpp)
target_link_libraries(date_shipped_test PRIVATE date era platform_core GTest::gtest_main)
target_compile_definitions(date_shipped_test PRIVATE NENRIN_SHIPPED_ERA_FILE="${NENRIN_BIN_DIR}/data/JapCalData.dat"
    NENRIN_SHIPPED_START_FILE="${NENRIN_BIN_DIR}/data/JapCalStart.dat")
add_dependencies(date_shipped_test era_data_file)
add_test(NAME date_shipped_test COMMAND date_shipped_test)

# The program's own files' paths, worked out by the core without windows from the values that
# the system gives: each system's layouts (on POSIX an installed copy under /usr and the XDG
# configuration folder, on Windows one under Program Files and %APPDATA%).
add_executable(program_files_test program_files_test.cpp)
target_link_libraries(program_files_test PRIVATE platform_core GTest::gtest_main)
add_test(NAME program_files_test COMMAND program_files_test)

# nenrin-conv's logic called directly; cli_command_test runs the built command.
add_executable(cli_test cli_test.cpp support/datesupport.cpp)
target_include_directories(cli_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/support)
target_link_libraries(cli_test PRIVATE cli GTest::gtest_main)
target_compile_definitions(cli_test PRIVATE NENRIN_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
set_target_properties(cli_test PROPERTIES AUTOMOC OFF)
add_test(NAME cli_test COMMAND cli_test)

# The forms on the front end for tests, without Qt's widgets.
add_executable(forms_test forms_test.cpp support/fakefrontend.cpp)
target_include_directories(forms_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/support)
target_link_libraries(forms_test PRIVATE forms GTest::gtest_main)
set_target_properties(forms_test PROPERTIES AUTOMOC OFF)
add_test(NAME forms_test COMMAND forms_test)

if(WIN32)
    # The Windows side of the operating system's layer on real files; it has its own main, for
    # the copy of itself that it starts and ends while that copy writes.
    add_executable(windows_files_test windows_files_test.cpp)
    target_link_libraries(windows_files_test PRIVATE platform_core GTest::gtest)
    add_test(NAME windows_files_test COMMAND windows_files_test)
    # The user's settings folder on Windows, from the real environment and made on real folders.
    add_executable(windows_settings_folder_test windows_settings_folder_test.cpp)
    target_link_libraries(windows_settings_folder_test PRIVATE platform_core GTest::gtest_main)
    add_test(NAME windows_settings_folder_test COMMAND windows_settings_folder_test)
endif()

if(WIN32)
    # The built nenrin-conv.exe with the data folder beside it: ASCII arguments, since Wine reads
    # the command line in the build machine's locale, and the output's UTF-8 as the program wrote it.
    add_test(NAME nenrin_conv_exe_test COMMAND nenrin-conv H31.4.30 1989-01-07 1350-04-04)
    set_tests_properties(nenrin_conv_exe_test PROPERTIES
        PASS_REGULAR_EXPRESSION "^2019-04-30\r?\n昭和64年1月7日\r?\n南朝 正平5年2月27日\t北朝 観応元年2月27日\t")
    # Its writes that fail, to a full device and to a pipe whose reader has gone, end it as they
    # end nenrin-conv; Wine runs it straight, with the pipes as they are, in a prefix of its own.
    add_test(NAME nenrin_conv_exe_write_test COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/cli_command_test.py
        $<TARGET_FILE:nenrin-conv> FailingWrites)
    set_tests_properties(nenrin_conv_exe_write_test PROPERTIES ENVIRONMENT
        "NENRIN_CONV_RUNNER=/usr/lib/wine/wine64;WINEPREFIX=${CMAKE_BINARY_DIR}/wine-conv;WINEDEBUG=-all")
endif()
