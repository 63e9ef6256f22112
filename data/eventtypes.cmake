# The sample event-type file "Zav.eve", built from its readable source.
set(ZAV_EVENTTYPES_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/eventtypes.txt)
set(ZAV_EVENTTYPES_FILE ${ZAV_RUNTIME_DIR}/Zav.eve)
add_custom_command(
  OUTPUT ${ZAV_EVENTTYPES_FILE}
  COMMAND zavdata eventtypes-build ${ZAV_EVENTTYPES_SOURCE} ${ZAV_EVENTTYPES_FILE}
  DEPENDS zavdata ${ZAV_EVENTTYPES_SOURCE}
  COMMENT "Building the sample event-type file Zav.eve"
  VERBATIM)
add_custom_target(zav_eventtypes DEPENDS ${ZAV_EVENTTYPES_FILE})
add_dependencies(zav_data zav_eventtypes)
