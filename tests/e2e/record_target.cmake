# A --record path, or simulate's --csv or --json, that cannot take the output is refused before anything
# runs: exit 2 with the reason, and the file it names left as it was. A FIFO is never opened (opening it
# would wait for a reader), so each case has a time limit.
file(REMOVE_RECURSE ${DATA_DIR})
file(MAKE_DIRECTORY ${DATA_DIR})
set(data ${DATA_DIR}/data)
# The store exists and holds something; the settings and the configuration they name are copies here.
execute_process(COMMAND ${LONGHAUL} --headless --frames 2 --data-dir ${data} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
if(NOT rc EQUAL 0 OR NOT EXISTS ${data}/prefs.sqlite)
  message(FATAL_ERROR "the first run made no store (exit code ${rc})")
endif()
file(COPY ${ASSETS}/settings.json ${ASSETS}/adconfig.json DESTINATION ${DATA_DIR})
file(WRITE ${DATA_DIR}/wait.scenario "frames 1\n")
file(CREATE_LINK ${data}/prefs.sqlite ${DATA_DIR}/store-link SYMBOLIC)
execute_process(COMMAND mkfifo ${DATA_DIR}/fifo RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "mkfifo failed")
endif()
set(run --headless --frames 2 --data-dir ${data})

# name | expected text | the file that must stay as it was (or -) | arguments
function(refused name text kept)
  if(NOT kept STREQUAL "-")
    file(SHA256 ${kept} before)
  endif()
  execute_process(COMMAND ${LONGHAUL} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  if(NOT rc EQUAL 2 OR NOT err MATCHES "${text}; nothing was run" OR out MATCHES "recording written|sessions,")
    message(SEND_ERROR "${name}: exit code ${rc}, expected 2 and \"${text}\"\n${out}${err}")
  endif()
  if(NOT kept STREQUAL "-")
    file(SHA256 ${kept} after)
    if(NOT before STREQUAL after)
      message(SEND_ERROR "${name}: ${kept} was changed")
    endif()
  endif()
endfunction()

refused(store "--record [^\n]*prefs.sqlite: it is the stored settings" ${data}/prefs.sqlite
  ${run} --record ${data}/prefs.sqlite)
refused(store_by_another_path "it is the stored settings" ${data}/prefs.sqlite
  ${run} --record ${DATA_DIR}/data/../data/./prefs.sqlite)
refused(store_through_a_link "store-link: it is the stored settings" ${data}/prefs.sqlite
  ${run} --record ${DATA_DIR}/store-link)
refused(store_journal "it is the stored settings' journal file" - ${run} --record ${data}/prefs.sqlite-journal)
refused(store_lock "it is the stored settings' lock file" ${data}/prefs.sqlite.lock ${run} --record ${data}/prefs.sqlite.lock)
refused(folder "it is a folder" - ${run} --record ${DATA_DIR})
refused(fifo "it is not a regular file" - ${run} --record ${DATA_DIR}/fifo)
refused(settings "it is the settings file" ${DATA_DIR}/settings.json
  ${run} --settings ${DATA_DIR}/settings.json --record ${DATA_DIR}/settings.json)
refused(configuration "it is the ad configuration document" ${DATA_DIR}/adconfig.json
  ${run} --settings ${DATA_DIR}/settings.json --record ${DATA_DIR}/adconfig.json)
refused(script "it is the scenario script" ${DATA_DIR}/wait.scenario
  --headless --data-dir ${data} --script ${DATA_DIR}/wait.scenario --record ${DATA_DIR}/wait.scenario)
refused(simulate_csv_fifo "--csv [^\n]*fifo: it is not a regular file" - simulate --seed 1 --csv ${DATA_DIR}/fifo)
refused(simulate_json_folder "--json [^\n]*: it is a folder" - simulate --seed 1 --json ${DATA_DIR})
refused(simulate_csv_settings "it is the settings file" ${DATA_DIR}/settings.json
  simulate --seed 1 --settings ${DATA_DIR}/settings.json --csv ${DATA_DIR}/settings.json)

# A path beside them is taken.
execute_process(COMMAND ${LONGHAUL} ${run} --record ${DATA_DIR}/run.json RESULT_VARIABLE rc OUTPUT_VARIABLE out
  ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 0 OR NOT out MATCHES "recording written: ")
  message(SEND_ERROR "an ordinary path: exit code ${rc}\n${out}${err}")
endif()
