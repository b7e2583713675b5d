# Runs the Wine runner on a file that no Wine loader can start, and checks that
# it fails and says so, instead of reporting a run that never happened.
#   cmake -DRUNNER=<tools/wine-exec> -DFILE=<not a program> -P check_refusal.cmake
execute_process(COMMAND ${RUNNER} ${FILE} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(rc EQUAL 0)
  message(FATAL_ERROR "${RUNNER} ${FILE} exited 0:\n${out}")
endif()
if(NOT out MATCHES "no Wine loader starts it")
  message(FATAL_ERROR "${RUNNER} ${FILE} failed (${rc}) without naming the cause:\n${out}")
endif()
message(STATUS "refused (${rc}): ${out}")
