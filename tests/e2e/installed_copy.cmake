# Installs the build into a fresh prefix and runs the installed program: it must find the installed
# assets beside itself (not this source tree's), and the desktop entry and icon must be in place.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}):\n${out}${err}")
endif()
set(window_program "")
if(WINDOW_PROGRAM)
  set(window_program bin/longhaul-window)
endif()
foreach(file IN ITEMS bin/longhaul ${window_program} share/longhaul/assets/settings.json share/longhaul/assets/adconfig.json
                      share/applications/longhaul.desktop share/icons/hicolor/128x128/apps/longhaul.png)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${PREFIX}/${file}")
  endif()
endforeach()
execute_process(COMMAND ${PREFIX}/bin/longhaul --headless --frames 2 --verbose --data-dir ${PREFIX}/data
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT "${err}" MATCHES "settings: ${PREFIX}/share/longhaul/assets/settings.json")
  message(FATAL_ERROR "the installed program (exit ${rc}) did not use its installed assets:\n${out}${err}")
endif()
