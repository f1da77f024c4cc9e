# Runs one scenario script on a fresh data folder; fails when the program reports a failure.
file(REMOVE_RECURSE ${DATA_DIR})
execute_process(COMMAND ${LONGHAUL} --headless --data-dir ${DATA_DIR} --script ${SCENARIO} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "scenario ${SCENARIO} exited with ${rc}")
endif()
