# A folder of Qt tests becomes one GoogleTest binary, run on the offscreen
# platform with a home and config folder of its own, so no test touches the
# user's settings. Returns nothing when the folder or the library is missing.
find_package(Qt6 REQUIRED COMPONENTS Test)

function(quillmere_add_qt_tests name library)
  cmake_parse_arguments(ARG "" "" "ENVIRONMENT" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources OR NOT TARGET ${library})
    return()
  endif()
  add_executable(${name} ${sources} ${CMAKE_SOURCE_DIR}/tests/support/QtTestMain.cpp)
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PRIVATE ${library} GTest::gtest GTest::gmock Qt6::Widgets Qt6::Test)
  target_compile_definitions(${name} PRIVATE QUILLMERE_PROJECT_VERSION="${PROJECT_VERSION}")
  add_test(NAME ${name} COMMAND ${name})
  set(home ${CMAKE_CURRENT_BINARY_DIR}/home)
  file(MAKE_DIRECTORY ${home})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen;HOME=${home};XDG_CONFIG_HOME=${home}/.config;${ARG_ENVIRONMENT}")
endfunction()
