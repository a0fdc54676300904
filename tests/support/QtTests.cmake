# A folder of Qt tests becomes one GoogleTest binary from the sources named,
# run on the offscreen platform with a home and config folder of its own, so
# no test touches the user's settings.
find_package(Qt6 REQUIRED COMPONENTS Test)

function(quillmere_add_qt_tests name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${CMAKE_SOURCE_DIR}/tests/support/QtTestMain.cpp)
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} quillmere_test_support GTest::gtest
    GTest::gmock Qt6::Widgets Qt6::Test)
  target_compile_definitions(${name} PRIVATE QUILLMERE_PROJECT_VERSION="${PROJECT_VERSION}")
  add_test(NAME ${name} COMMAND ${name})
  set(home ${CMAKE_CURRENT_BINARY_DIR}/home)
  file(MAKE_DIRECTORY ${home})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen;HOME=${home};XDG_CONFIG_HOME=${home}/.config;${ARG_ENVIRONMENT}")
endfunction()
