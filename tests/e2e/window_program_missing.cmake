# Copies the program without its window program into COPY and asks it for a window: it must say which
# file it looked for, exit 1 and leave the data folder untouched (nothing ran, nothing was saved).
file(REMOVE_RECURSE ${COPY} ${DATA_DIR})
file(MAKE_DIRECTORY ${COPY})
file(COPY ${LONGHAUL} DESTINATION ${COPY})
get_filename_component(name ${LONGHAUL} NAME)
execute_process(COMMAND ${CMAKE_COMMAND} -E env DISPLAY=:99 ${COPY}/${name} --frames 2 --data-dir ${DATA_DIR}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT err MATCHES "^longhaul: window front end not found: ${COPY}/longhaul-window: No such file or directory")
  message(FATAL_ERROR "exit code ${rc}, expected 1 and the missing window program named:\n${out}${err}")
endif()
if(EXISTS ${DATA_DIR}/prefs.sqlite)
  message(FATAL_ERROR "the run without a window program opened the store in ${DATA_DIR}")
endif()
