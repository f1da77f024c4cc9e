# The browser build's libraries under the names the native build's find_package calls give them:
# scripts/build-web builds them with emscripten into LONGHAUL_WEB_PREFIX (a cache folder keyed by version).
set(LONGHAUL_WEB_PREFIX "$ENV{LONGHAUL_WEB_PREFIX}" CACHE PATH "Where scripts/build-web keeps the browser build's libraries")
if(NOT EXISTS "${LONGHAUL_WEB_PREFIX}/stamps")
  message(FATAL_ERROR "No browser libraries at '${LONGHAUL_WEB_PREFIX}': build with scripts/build-web")
endif()
set(web_include ${LONGHAUL_WEB_PREFIX}/include)
set(web_lib ${LONGHAUL_WEB_PREFIX}/lib)

# _web_library(TARGET [INCLUDE folders...] [LIBS archive names...] [OPTIONS link options...])
function(_web_library target)
  cmake_parse_arguments(ARG "" "" "INCLUDE;LIBS;OPTIONS" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  if(ARG_INCLUDE)
    target_include_directories(${target} SYSTEM INTERFACE ${ARG_INCLUDE})
  endif()
  foreach(lib IN LISTS ARG_LIBS)
    target_link_libraries(${target} INTERFACE ${web_lib}/lib${lib}.a)
  endforeach()
  target_link_options(${target} INTERFACE ${ARG_OPTIONS})
endfunction()

_web_library(SQLite::SQLite3 INCLUDE ${web_include} LIBS sqlite3)
_web_library(nlohmann_json::nlohmann_json INCLUDE ${web_include})
_web_library(CLI11::CLI11 INCLUDE ${web_include})
_web_library(glm::glm INCLUDE ${web_include})
_web_library(PkgConfig::BULLET INCLUDE ${web_include}/bullet LIBS BulletDynamics BulletCollision LinearMath)
_web_library(SDL2::SDL2 INCLUDE ${web_include}/SDL2 LIBS SDL2)
# SDL2_mixer calls two of emscripten's JS helpers that nothing pulls in by itself; the list goes in a file
# because its '$' names do not survive the build tool's quoting.
file(WRITE ${PROJECT_BINARY_DIR}/mixer_js_functions.json "[\"$autoResumeAudioContext\", \"$dynCall\"]")
_web_library(SDL2_mixer::SDL2_mixer INCLUDE ${web_include}/SDL2 LIBS SDL2_mixer
  OPTIONS "SHELL:-s DEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_BINARY_DIR}/mixer_js_functions.json")
_web_library(PkgConfig::IMGUI INCLUDE ${web_include}/imgui ${web_include}/imgui/backends LIBS imgui)
_web_library(PkgConfig::STB INCLUDE ${web_include}/stb LIBS stb)
# WebGL 2 comes with the link options of the program; the GLES 3 headers with emscripten's sysroot.
_web_library(OpenGL::GL OPTIONS "SHELL:-s USE_WEBGL2=1" "SHELL:-s MIN_WEBGL_VERSION=2" "SHELL:-s MAX_WEBGL_VERSION=2")
