# Helpers shared by the folders of the build.

# quorvel_windows_exe(target [CONSOLE]) - a Unicode entry point (wmain / wWinMain).
function(quorvel_unicode_exe target)
  target_link_options(${target} PRIVATE -municode)
endfunction()

# GoogleTest from Debian's source package, built here with MinGW.
function(quorvel_use_googletest)
  if(TARGET gtest)
    return()
  endif()
  set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # GoogleTest's own code is not ours to keep warning-free.
  target_compile_options(gtest PRIVATE -w)
  target_compile_options(gtest_main PRIVATE -w)
endfunction()

# quorvel_add_test(NAME name SOURCES ... LIBS ... [NO_MAIN])
# One test executable is one CTest test, run under Wine inside the wine
# fixture (started prefix, registered substitute server).
function(quorvel_add_test)
  cmake_parse_arguments(T "NO_MAIN" "NAME" "SOURCES;LIBS" ${ARGN})
  quorvel_use_googletest()
  add_executable(${T_NAME} ${T_SOURCES})
  if(T_NO_MAIN)
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} quorvel_test_support gtest)
  else()
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} quorvel_test_support gtest_main)
  endif()
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES FIXTURES_REQUIRED wine
    ENVIRONMENT "QUORVEL_SOURCE_DIR=${PROJECT_SOURCE_DIR};QUORVEL_FIXTURES_DIR=${QUORVEL_FIXTURES_DIR}")
endfunction()
