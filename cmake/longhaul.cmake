# Helpers shared by every folder: one library per subsystem, one test program per test folder.
#
# longhaul_library(NAME [SOURCES files...] [PUBLIC deps...] [PRIVATE deps...])
#   The library of the folder that calls it: static, or header-only when there are no SOURCES.
#   Its headers are included by their folder under src/ (under tests/ for test helpers), as in
#   "platform/engine/log.hpp", and only a target that links the library finds them: each library has an
#   include root of its own, <build dir>/include/NAME/, holding one link (platform/engine -> src/platform/engine).
#   PUBLIC: what the library's headers include; a target that links the library gets these too.
#   PRIVATE: what only its .cpp files use. A third-party library that one library wraps (Bullet, SDL2,
#   OpenGL, ImGui) belongs here, so its include folders and definitions stay inside the wrapper. Include
#   its headers in the form its own include folder gives (<SDL.h>, <btBulletDynamicsCommon.h>, <imgui.h>):
#   a path from /usr/include itself (<SDL2/SDL.h>, <GL/gl.h>) is found from anywhere.
#   A header-only library takes PUBLIC only. Libraries under src/ also join longhaul_all (benchmarks).
#   Example:
#     longhaul_library(lh_store
#       SOURCES prefs.cpp sqlite_db.cpp
#       PUBLIC lh_engine
#       PRIVATE SQLite::SQLite3)
function(longhaul_library name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SOURCES;PUBLIC;PRIVATE")
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "longhaul_library(${name}): unexpected ${ARG_UNPARSED_ARGUMENTS}")
  endif()

  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  set(in_src TRUE)
  if(folder MATCHES "^\\.\\.")
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
    set(in_src FALSE)
  endif()
  if(folder STREQUAL "" OR folder MATCHES "^\\.\\.")
    message(FATAL_ERROR "longhaul_library(${name}): call it from a folder under src/ or tests/")
  endif()
  set(root ${PROJECT_BINARY_DIR}/include/${name})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)

  if(ARG_SOURCES)
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${root})
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  else()
    if(ARG_PRIVATE)
      message(FATAL_ERROR "longhaul_library(${name}): a header-only library has no PRIVATE dependencies")
    endif()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${root})
    target_link_libraries(${name} INTERFACE ${ARG_PUBLIC})
  endif()
  if(in_src)
    set_property(GLOBAL APPEND PROPERTY LONGHAUL_LIBRARIES ${name})
  endif()
endfunction()

# longhaul_test(NAME SOURCES... [LIBS deps...] [PROPERTIES prop value...]): a GoogleTest program whose
# cases ctest lists one by one; PROPERTIES are set on every case (they replace the default TIMEOUT of 120).
# It sees the headers of what it links and those of its own folder (fixtures), nothing else.
function(longhaul_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  if(NOT ARG_PROPERTIES)
    set(ARG_PROPERTIES TIMEOUT 120)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  include(GoogleTest)
  # Names are the suites' own (every parameterised suite names its cases), not a dump of the parameter.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES ${ARG_PROPERTIES})
endfunction()
