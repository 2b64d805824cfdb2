set(WALKTHROUGHS ${CMAKE_SOURCE_DIR}/tests/walkthroughs)

# A walkthrough: one or more scripts played in turn on one fresh store folder.
#   orvanel_walkthrough(NAME <name> DRIVER <target> CONTENT <dir> SCRIPTS <file>...
#                       [SETTINGS <file>] [ARGS <game argument>...])
# SCRIPTS are relative to tests/walkthroughs; ARGS go to the game (such as --random zero).
# The settings default to the shipped content/settings.json.
function(orvanel_walkthrough)
  cmake_parse_arguments(W "" "NAME;DRIVER;CONTENT;SETTINGS" "SCRIPTS;ARGS" ${ARGN})
  set(scripts "")
  foreach(s ${W_SCRIPTS})
    list(APPEND scripts ${WALKTHROUGHS}/${s})
  endforeach()
  string(REPLACE ";" "|" scripts "${scripts}")
  string(REPLACE ";" "|" args "${W_ARGS}")
  if(NOT W_SETTINGS)
    set(W_SETTINGS ${ORVANEL_CONTENT_DIR}/settings.json)
  endif()
  add_test(NAME walkthrough.${W_NAME}
    COMMAND ${CMAKE_COMMAND}
      -DDRIVER=$<TARGET_FILE:${W_DRIVER}>
      -DCONTENT=${W_CONTENT}
      -DSTORE=${CMAKE_CURRENT_BINARY_DIR}/store-${W_NAME}
      -DSETTINGS=${W_SETTINGS}
      "-DSCRIPTS=${scripts}"
      "-DARGS=${args}"
      -P ${CMAKE_SOURCE_DIR}/tests/cmake/run_walkthrough.cmake)
endfunction()
