# Plays one script: cmake -DPLAYER=... -DSCRIPT=path/NAME.play -P RunScript.cmake
file(STRINGS ${SCRIPT} exit_lines REGEX "^# exit: [0-9]+$")
set(expected_status 0)
if(exit_lines)
  list(GET exit_lines 0 exit_line)
  string(REGEX REPLACE "^# exit: " "" expected_status "${exit_line}")
endif()

# "# scene: ADDRESS" starts the program on that scene instead of its first; the host's
# demonstration scenes talk to no game server, so none is started for them.
file(STRINGS ${SCRIPT} scene_lines REGEX "^# scene: .+$")
set(scene_args "")
if(scene_lines)
  list(GET scene_lines 0 scene_line)
  string(REGEX REPLACE "^# scene: " "" scene "${scene_line}")
  set(scene_args --scene ${scene} --no-server)
endif()

execute_process(COMMAND ${PLAYER} ${scene_args} ${SCRIPT}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
message("${output}")
if(errors)
  message("--- standard error ---\n${errors}")
endif()
if(NOT status STREQUAL expected_status)
  message(FATAL_ERROR "wamelo-player ended with status ${status}, expected ${expected_status}")
endif()

string(REGEX REPLACE "\\.play$" ".out" expected_file ${SCRIPT})
if(EXISTS ${expected_file})
  file(READ ${expected_file} expected_output)
  if(NOT output STREQUAL expected_output)
    message(FATAL_ERROR "the output differs from ${expected_file}:\n--- expected ---\n${expected_output}")
  endif()
endif()
