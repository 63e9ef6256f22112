# The sample weights file "Zav.wgh", built from its readable source.
set(ZAV_WEIGHTS_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/weights.txt)
set(ZAV_WEIGHTS_FILE ${ZAV_RUNTIME_DIR}/Zav.wgh)
add_custom_command(
  OUTPUT ${ZAV_WEIGHTS_FILE}
  COMMAND zavdata weights-build ${ZAV_WEIGHTS_SOURCE} ${ZAV_WEIGHTS_FILE}
  DEPENDS zavdata ${ZAV_WEIGHTS_SOURCE}
  COMMENT "Building the sample weights file Zav.wgh"
  VERBATIM)
add_custom_target(zav_weights DEPENDS ${ZAV_WEIGHTS_FILE})
add_dependencies(zav_data zav_weights)
