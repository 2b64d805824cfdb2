# Plays walkthrough scripts in turn with the headless driver on one store folder, which is
# removed first so every walkthrough starts from an empty store.
#   cmake -DDRIVER=exe -DCONTENT=dir -DSTORE=dir [-DSETTINGS=file] -DSCRIPTS=a|b [-DARGS=x|y]
#         -P run_walkthrough.cmake
file(REMOVE_RECURSE "${STORE}")
file(MAKE_DIRECTORY "${STORE}")
string(REPLACE "|" ";" scripts "${SCRIPTS}")
string(REPLACE "|" ";" args "${ARGS}")
set(extra "")
if(SETTINGS)
  set(extra --settings "${SETTINGS}")
endif()
foreach(script ${scripts})
  execute_process(
    COMMAND "${DRIVER}" --headless --script "${script}" --content "${CONTENT}" --store "${STORE}"
            ${extra} ${args}
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "walkthrough ${script} failed (exit ${rc})")
  endif()
endforeach()
