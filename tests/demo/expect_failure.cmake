# Runs the demo with a script that must fail, and checks the exit code and the message.
# -DEXE=... -DSCRIPT=... -DCONTENT=... -DCODE=N -DMESSAGE=text
execute_process(
  COMMAND "${EXE}" --headless --script "${SCRIPT}" --content "${CONTENT}" --random zero
          --store "${STORE}"
  RESULT_VARIABLE code
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
if(NOT code STREQUAL "${CODE}")
  message(FATAL_ERROR "exit code ${code}, expected ${CODE}\n${out}${err}")
endif()
string(FIND "${err}" "${MESSAGE}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the message lacks '${MESSAGE}':\n${err}")
endif()
message(STATUS "exit ${code}: ${err}")
