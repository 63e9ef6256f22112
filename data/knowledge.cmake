# The sample knowledge base "Zav.knw" and its date file "Zav.knd", built
# from one readable source.
set(ZAV_KNOWLEDGE_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/knowledge.txt)
set(ZAV_KNOWLEDGE_FILE ${ZAV_RUNTIME_DIR}/Zav.knw)
set(ZAV_KNOWLEDGE_DATE_FILE ${ZAV_RUNTIME_DIR}/Zav.knd)
add_custom_command(
  OUTPUT ${ZAV_KNOWLEDGE_FILE} ${ZAV_KNOWLEDGE_DATE_FILE}
  COMMAND zavdata knowledge-build ${ZAV_KNOWLEDGE_SOURCE} ${ZAV_KNOWLEDGE_FILE}
          ${ZAV_KNOWLEDGE_DATE_FILE}
  DEPENDS zavdata ${ZAV_KNOWLEDGE_SOURCE}
  COMMENT "Building the sample knowledge base Zav.knw and Zav.knd"
  VERBATIM)
add_custom_target(zav_knowledge DEPENDS ${ZAV_KNOWLEDGE_FILE} ${ZAV_KNOWLEDGE_DATE_FILE})
add_dependencies(zav_data zav_knowledge)
