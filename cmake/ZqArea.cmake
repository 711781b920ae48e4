# Each source area adds its files to the two libraries: files directly in the
# area's folder belong to the engine, files in its ui/ folder are windows.
function(zq_area_sources)
  file(GLOB _engine CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  file(GLOB _ui CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.h)
  list(FILTER _engine EXCLUDE REGEX "/main\\.cpp$")
  if(_engine)
    target_sources(zqengine PRIVATE ${_engine})
  endif()
  if(_ui)
    target_sources(zqui PRIVATE ${_ui})
  endif()
endfunction()

# A layout written once in data/schema/<schema>, compiled into the one source
# file of this folder that reads it: <header>.in becomes generated/<header>
# with @<variable>@ replaced by the schema's text (the masters read the same
# text with ".read"). Only `source` sees the generated folder.
function(zq_schema_header schema variable header source)
  set(_schema ${CMAKE_SOURCE_DIR}/data/schema/${schema})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_schema})
  file(READ ${_schema} ${variable})
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/${header}.in ${CMAKE_BINARY_DIR}/generated/${header} @ONLY)
  set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/${source} TARGET_DIRECTORY zqengine
                              PROPERTIES INCLUDE_DIRECTORIES ${CMAKE_BINARY_DIR}/generated)
endfunction()
