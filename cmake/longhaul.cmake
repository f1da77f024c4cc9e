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
    # The layer is the top folder: platform/, desktop/, app/; every other folder is game logic.
    string(REGEX REPLACE "/.*" "" top ${folder})
    if(top MATCHES "^(platform|desktop|app)$")
      set_property(TARGET ${name} PROPERTY LONGHAUL_LAYER ${top})
    else()
      set_property(TARGET ${name} PROPERTY LONGHAUL_LAYER game)
    endif()
  endif()
endfunction()

# longhaul_check_layers(): fails the configure when a library of src/ links, directly or through other
# targets, one of a layer above it. Arrows point down: platform libraries link only platform ones,
# desktop ones platform and desktop ones, game logic platform and game ones; app/ links anything.
# Call it once every library and its links are declared.
function(longhaul_check_layers)
  set(allowed_platform platform)
  set(allowed_desktop platform desktop)
  set(allowed_game platform game)
  set(allowed_app platform desktop game app)
  get_property(libraries GLOBAL PROPERTY LONGHAUL_LIBRARIES)
  set(problems "")
  set(reported "")
  foreach(root IN LISTS libraries)
    get_target_property(root_layer ${root} LONGHAUL_LAYER)
    set(allowed ${allowed_${root_layer}})
    # Breadth first from the library; path_<target> is how it was reached.
    set(queue ${root})
    set(seen ${root})
    set(path_${root} ${root})
    while(queue)
      list(POP_FRONT queue from)
      _longhaul_direct_links(${from} links)
      foreach(to IN LISTS links)
        if(to IN_LIST seen)
          continue()
        endif()
        list(APPEND seen ${to})
        set(path_${to} ${path_${from}} ${to})
        get_target_property(layer ${to} LONGHAUL_LAYER)
        if(layer AND NOT layer IN_LIST allowed)
          # One line for each link that breaks the rule, however many libraries reach it.
          if(NOT "${from}>${to}" IN_LIST reported)
            list(APPEND reported "${from}>${to}")
            list(JOIN path_${to} " -> " chain)
            string(APPEND problems "\n  ${root_layer} library ${root} links ${layer} library ${to}: ${chain}")
          endif()
          continue()
        endif()
        list(APPEND queue ${to})
      endforeach()
    endwhile()
  endforeach()
  if(problems)
    message(FATAL_ERROR "A library links one of a layer it must not (platform libraries link only "
      "platform ones, desktop ones no game logic or app, game logic no desktop or app):${problems}")
  endif()
endfunction()

# The targets of this build that TARGET links, PUBLIC, PRIVATE or INTERFACE; imported ones (SDL2,
# GTest...) are left out, since they never link ours.
function(_longhaul_direct_links target out)
  get_target_property(type ${target} TYPE)
  set(items "")
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(private ${target} LINK_LIBRARIES)
    if(private)
      list(APPEND items ${private})
    endif()
  endif()
  get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
  if(interface)
    list(APPEND items ${interface})
  endif()
  set(links "")
  foreach(item IN LISTS items)
    # A PRIVATE link of a static library shows in its interface as $<LINK_ONLY:name>.
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
    if(NOT TARGET "${item}")
      continue()
    endif()
    get_target_property(imported ${item} IMPORTED)
    get_target_property(aliased ${item} ALIASED_TARGET)
    if(aliased)
      set(item ${aliased})
    endif()
    if(NOT imported)
      list(APPEND links ${item})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES links)
  set(${out} ${links} PARENT_SCOPE)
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
