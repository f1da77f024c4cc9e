# Runs one scenario script on a fresh data folder; fails when the program reports a failure. A line
# "# options: ..." in the script adds those options to the command line (for example --fps 3).
file(REMOVE_RECURSE ${DATA_DIR})
file(STRINGS ${SCENARIO} option_lines REGEX "^# options: ")
set(options "")
foreach(line IN LISTS option_lines)
  string(REGEX REPLACE "^# options: " "" line "${line}")
  separate_arguments(words UNIX_COMMAND "${line}")
  list(APPEND options ${words})
endforeach()
execute_process(COMMAND ${LONGHAUL} --headless --data-dir ${DATA_DIR} ${options} --script ${SCENARIO}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "scenario ${SCENARIO} exited with ${rc}")
endif()
