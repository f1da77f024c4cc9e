# Runs the program with ARGS (a ;-list) and checks its exit code and, optionally, a text in its output.
execute_process(COMMAND ${LONGHAUL} ${ARGS} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL ${EXPECTED_RC})
  message(FATAL_ERROR "exit code ${rc}, expected ${EXPECTED_RC}\n${out}${err}")
endif()
if(DEFINED EXPECTED_TEXT AND NOT "${out}${err}" MATCHES "${EXPECTED_TEXT}")
  message(FATAL_ERROR "output lacks \"${EXPECTED_TEXT}\":\n${out}${err}")
endif()
