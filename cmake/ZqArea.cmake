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
