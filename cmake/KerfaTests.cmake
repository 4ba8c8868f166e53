# Test targets. Every test runs on the offscreen platform with its own settings and data folders
# (XDG_CONFIG_HOME / XDG_DATA_HOME in the build folder), so no test reads or writes the user's
# files, and carries a label (the folder under tests/ unless LABEL is given): ctest -L core.
#
#   kerfa_add_gtest(<name> SOURCES <file>... LIBS <target>... [LABEL <label>] [OWN_MAIN])
#       A GoogleTest program; one ctest entry per test suite (large suites in parts of ten cases,
#       Suite#1, Suite#2 …). Links GTest::gtest_main unless OWN_MAIN (the sources hold main()).
#       Every source sees tests/support/qstringdruck.h first (a failed expectation prints a
#       QString or QStringList as its text).
#   kerfa_add_qttest(<name> SOURCES <file>... LIBS <target>... [LABEL <label>] [SCREEN <file>])
#   kerfa_add_program_test(<name> SOURCES <file>... LIBS <target>... [LABEL <label>])
#       A program with its own main() (its own application object); one ctest entry.
#       A Qt Test program (QTEST_MAIN); every test function is its own ctest entry.
#
# The offscreen screen of every test is the smallest the program is made for, 1280 x 800 pixels at
# 96 dpi (tests/support/bildschirm.json), not the platform's own 800 x 800. A Qt Test program may
# name another screen file of tests/support (SCREEN): bildschirm1024.json, bildschirm1366.json,
# bildschirm1280.json and bildschirm1280x1024.json, 1024 x 768, 1366 x 768, 1280 x 800 and
# 1280 x 1024 pixels whose windows get no frame from the platform (the program fits them with the
# frame it expects).
#
# KERFA_TEST_TMPDIR: where the tests make their temporary data folders. A memory file system
# spares the many small database commits their wait for the disk.

if(NOT DEFINED KERFA_TEST_TMPDIR)
  if(IS_DIRECTORY /dev/shm)
    set(_kerfa_tmp /dev/shm)
  else()
    set(_kerfa_tmp "")
  endif()
  set(KERFA_TEST_TMPDIR "${_kerfa_tmp}" CACHE PATH "Folder for the tests' temporary files (empty: the system's)")
endif()

function(_kerfa_test_environment out name)
  set(home ${CMAKE_BINARY_DIR}/testhome/${name})
  file(MAKE_DIRECTORY ${home}/config ${home}/data)
  set(screen bildschirm.json)
  if(ARGC GREATER 2 AND ARGV2)
    set(screen ${ARGV2})
  endif()
  # The offscreen platform reads the path of its screen file as Latin-1, so a folder named with an
  # umlaut ("Meine Höfe") would not be found. The screen file is copied into the build folder and
  # named relative to the folder the test runs in (its build folder): a path of ASCII names only.
  configure_file(${CMAKE_SOURCE_DIR}/tests/support/${screen} ${CMAKE_BINARY_DIR}/bildschirme/${screen} COPYONLY)
  file(RELATIVE_PATH screen_file ${CMAKE_CURRENT_BINARY_DIR} ${CMAKE_BINARY_DIR}/bildschirme/${screen})
  set(env "QT_QPA_PLATFORM=offscreen:configfile=${screen_file}" "XDG_CONFIG_HOME=${home}/config" "XDG_DATA_HOME=${home}/data")
  if(KERFA_TEST_TMPDIR)
    list(APPEND env "TMPDIR=${KERFA_TEST_TMPDIR}")
  endif()
  if(KERFA_SANITIZE)
    # The first finding aborts the test with its stack, also in a child process the test forks
    # (an exit status could pass for the child's own failure). Leaks found only inside system
    # libraries (whole stack outside the program) are listed in tests/sanitizer/lsan.supp.
    list(APPEND env
      "ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
      "UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=1"
      "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/sanitizer/lsan.supp:print_suppressions=0")
  endif()
  set(${out} "${env}" PARENT_SCOPE)
endfunction()

# A path as one word of a SHELL: option: in double quotes, with a backslash, a double quote, a
# dollar sign and a backquote escaped.
function(_kerfa_shell_wort out pfad)
  string(REGEX REPLACE "([\\\"$`])" "\\\\\\1" pfad "${pfad}")
  set(${out} "\"${pfad}\"" PARENT_SCOPE)
endfunction()

function(_kerfa_test_label out given)
  if(given)
    set(${out} ${given} PARENT_SCOPE)
  else()
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
    string(REGEX REPLACE "/.*" "" first "${rel}")
    set(${out} ${first} PARENT_SCOPE)
  endif()
endfunction()

function(kerfa_add_gtest name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "OWN_MAIN" "LABEL" "SOURCES;LIBS")
  _kerfa_test_label(label "${ARG_LABEL}")
  _kerfa_test_environment(env ${name})
  add_executable(${name} ${ARG_SOURCES})
  # The option and its file as one group (SHELL: keeps the group from being merged with another
  # -include), the file quoted: a folder name with a blank stays one argument.
  _kerfa_shell_wort(druck "${CMAKE_SOURCE_DIR}/tests/support/qstringdruck.h")
  target_compile_options(${name} PRIVATE "SHELL:-include ${druck}")
  if(ARG_OWN_MAIN)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest)
  else()
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main)
  endif()
  _kerfa_test_discovery(${name} ${KERFA_GTEST_DISCOVER} "${env}" ${label} -D CHUNK=10)
endfunction()

# After each build the program lists its tests; the script writes the ctest entries.
function(_kerfa_test_discovery name script env label)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_tests.cmake)
  string(REPLACE ";" "|" env_arg "${env}")
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D PROGRAM=$<TARGET_FILE:${name}> -D NAME=${name} -D OUT=${list_file}
            -D ENVIRONMENT=${env_arg} -D LABEL=${label} ${ARGN} -P ${script}
    BYPRODUCTS ${list_file}
    VERBATIM)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake)
  file(WRITE ${include_file}
    "if(EXISTS [=[${list_file}]=])\n  include([=[${list_file}]=])\nelse()\n"
    "  add_test([=[${name}_NOT_BUILT]=] [=[${name}_NOT_BUILT]=])\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

function(kerfa_add_qttest name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "LABEL;SCREEN" "SOURCES;LIBS")
  _kerfa_test_label(label "${ARG_LABEL}")
  _kerfa_test_environment(env ${name} "${ARG_SCREEN}")
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Test)
  _kerfa_test_discovery(${name} ${KERFA_QTTEST_DISCOVER} "${env}" ${label})
endfunction()

set(KERFA_QTTEST_DISCOVER ${CMAKE_CURRENT_LIST_DIR}/KerfaQtTestDiscover.cmake)
set(KERFA_GTEST_DISCOVER ${CMAKE_CURRENT_LIST_DIR}/KerfaGTestDiscover.cmake)

# A test program of its own (it holds main() and reports through its exit status), for what
# needs its own application object; one ctest entry.
function(kerfa_add_program_test name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "LABEL" "SOURCES;LIBS")
  _kerfa_test_label(label "${ARG_LABEL}")
  _kerfa_test_environment(env ${name})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" LABELS ${label})
endfunction()
