# The C++ unit tests of tests/ as one program for a cross-built target, with
# GoogleTest built from its sources for that target, and one CTest entry that
# runs it through CMAKE_CROSSCOMPILING_EMULATOR (Wine, qemu): every start of
# an emulated program costs time, so the cases are not registered one by one.
# MAPDECODE_CROSS_TEST_EXTRA names the target's own test sources, if any.
set(MAPDECODE_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources for the cross build")
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
add_subdirectory(${MAPDECODE_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

file(GLOB MAPDECODE_TEST_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/*_test.cpp)
add_executable(mapdecode_tests ${MAPDECODE_TEST_SOURCES} ${MAPDECODE_CROSS_TEST_EXTRA})
target_link_libraries(mapdecode_tests PRIVATE mapdecode_core gtest gtest_main)
target_include_directories(mapdecode_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_compile_options(mapdecode_tests PRIVATE -Wall -Wextra -Werror)
add_test(NAME cross_unit_tests COMMAND mapdecode_tests)
