# Every database file of the program folder is generated from its SQL source in
# data/: data/<file>.sql becomes <program folder>/<file>. The program folder
# holds only what ships with the program: the user's libraries, region files,
# fee rule and projects live in the user's own folder (common/userfolder.h),
# seeded from these files once, so a rebuild never overwrites them.
file(GLOB ZQ_DATA_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*.sql)
# Layouts shared by several files, pulled in with ".read schema/<name>.sql".
file(GLOB ZQ_DATA_SCHEMAS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/schema/*.sql)
set(ZQ_DATA_OUTPUTS)
foreach(_sql IN LISTS ZQ_DATA_SOURCES)
  get_filename_component(_name ${_sql} NAME)
  string(REGEX REPLACE "\\.sql$" "" _name ${_name})
  set(_out ${ZQ_PROGRAM_DIR}/${_name})
  add_custom_command(
    OUTPUT ${_out}
    COMMAND ${CMAKE_COMMAND} -DSQLITE3=${SQLITE3_PROGRAM} -DSQL=${_sql} -DOUT=${_out}
            -P ${CMAKE_SOURCE_DIR}/cmake/MakeDb.cmake
    DEPENDS ${_sql} ${ZQ_DATA_SCHEMAS} ${CMAKE_SOURCE_DIR}/cmake/MakeDb.cmake
    COMMENT "Generating ${_name}"
    VERBATIM)
  list(APPEND ZQ_DATA_OUTPUTS ${_out})
endforeach()
# Note pages of the hydraulic-works book: data/pages/<n>.htm (UTF-8) are copied
# as they are into the program folder, where the page query's viewer reads them.
file(GLOB ZQ_NOTE_PAGES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/pages/*.htm)
foreach(_page IN LISTS ZQ_NOTE_PAGES)
  get_filename_component(_name ${_page} NAME)
  set(_out ${ZQ_PROGRAM_DIR}/${_name})
  add_custom_command(
    OUTPUT ${_out}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${_page} ${_out}
    DEPENDS ${_page}
    COMMENT "Copying note page ${_name}"
    VERBATIM)
  list(APPEND ZQ_DATA_OUTPUTS ${_out})
endforeach()

# The help document, shown by the Help commands.
set(_out ${ZQ_PROGRAM_DIR}/zqhelp.htm)
add_custom_command(
  OUTPUT ${_out}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/data/zqhelp.htm ${_out}
  DEPENDS ${CMAKE_SOURCE_DIR}/data/zqhelp.htm
  COMMENT "Copying the help document"
  VERBATIM)
list(APPEND ZQ_DATA_OUTPUTS ${_out})

add_custom_target(zqdata ALL DEPENDS ${ZQ_DATA_OUTPUTS})

# The settings file the program starts with: copied into the program folder
# once, when that folder has none, so that the settings the user saves later
# are never replaced by a build.
if(NOT EXISTS ${ZQ_PROGRAM_DIR}/zq.ini)
  file(COPY ${CMAKE_SOURCE_DIR}/data/zq.ini DESTINATION ${ZQ_PROGRAM_DIR})
endif()
