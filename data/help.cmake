# Our own help file "Zav.hlp" (UTF-8 text), copied from its source next to
# the program, where the help looks for it when the current directory has
# none.
set(ZAV_HELP_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/help.txt)
set(ZAV_HELP_FILE ${ZAV_RUNTIME_DIR}/Zav.hlp)
add_custom_command(
  OUTPUT ${ZAV_HELP_FILE}
  COMMAND ${CMAKE_COMMAND} -E copy ${ZAV_HELP_SOURCE} ${ZAV_HELP_FILE}
  DEPENDS ${ZAV_HELP_SOURCE}
  COMMENT "Copying the help file Zav.hlp"
  VERBATIM)
add_custom_target(zav_help DEPENDS ${ZAV_HELP_FILE})
add_dependencies(zav_data zav_help)
