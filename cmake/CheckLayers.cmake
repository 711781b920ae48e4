# Checks that every include of src/ keeps the order of the rooms.
#
#   cmake -DSRC=<src folder> -DLAYERS=common,project,... -P CheckLayers.cmake
#
# LAYERS is the order, lowest first (ZQ_LAYERS of the top CMakeLists.txt). A
# file of src/<area>/ is engine: it includes only the engine of its own area
# and of the areas below it, never a window header (ui/). A file of
# src/<area>/ui/ is a window: it includes its own area and the areas below,
# engine and windows; common/ui is the room of what every window shares.
# main.cpp builds the program and is no part of the engine: it counts as a
# window of its area. Every include of the areas is written from src/
# ("estimate/pricing.h"), never relative to the file ("../", "./"). Prints
# each include that reaches up or is relative, and fails.

if(NOT SRC OR NOT LAYERS)
  message(FATAL_ERROR "usage: cmake -DSRC=<src folder> -DLAYERS=<area,area,...> -P CheckLayers.cmake")
endif()
string(REPLACE "," ";" LAYERS "${LAYERS}")
string(REPLACE ";" " < " _order "${LAYERS}")

set(_rank 0)
foreach(_area IN LISTS LAYERS)
  set(_rank_${_area} ${_rank})
  math(EXPR _rank "${_rank} + 1")
endforeach()

set(_faults)
file(GLOB_RECURSE _files RELATIVE ${SRC} ${SRC}/*.h ${SRC}/*.cpp)
list(SORT _files)
foreach(_file IN LISTS _files)
  string(REPLACE "/" ";" _parts ${_file})
  list(LENGTH _parts _depth)
  list(GET _parts 0 _area)
  if(NOT DEFINED _rank_${_area})
    list(APPEND _faults "${_file}: the folder ${_area} has no place in the order ${_order}")
    continue()
  endif()
  set(_window FALSE)
  if(_depth EQUAL 3)
    list(GET _parts 1 _sub)
    if(NOT _sub STREQUAL "ui")
      list(APPEND _faults "${_file}: code lives in src/<area>/ or src/<area>/ui/ only")
      continue()
    endif()
    set(_window TRUE)
  elseif(NOT _depth EQUAL 2)
    list(APPEND _faults "${_file}: code lives in src/<area>/ or src/<area>/ui/ only")
    continue()
  elseif(_file MATCHES "/main\\.cpp$")
    set(_window TRUE)
  endif()

  file(STRINGS ${SRC}/${_file} _includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(_line IN LISTS _includes)
    if(NOT _line MATCHES "include[ \t]*[\"<]([^\">]+)[\">]")
      continue()
    endif()
    set(_target ${CMAKE_MATCH_1})
    if(_target MATCHES "(^|/)\\.\\.?(/|$)")
      # "../x.h", "./x.h" or "a/../b.h" compiles, but hides which room it
      # reaches: "common/../app/x.h" would pass as an include of common.
      list(APPEND _faults "${_file}: \"${_target}\": a relative include, write it from src/ (\"${_area}/...\")")
      continue()
    endif()
    if(NOT _target MATCHES "^([A-Za-z0-9_]+)/(ui/)?")
      continue() # a system or Qt header, or one beside the file
    endif()
    set(_to ${CMAKE_MATCH_1})
    set(_to_window FALSE)
    if(CMAKE_MATCH_2)
      set(_to_window TRUE)
    endif()
    if(_to STREQUAL "ui")
      list(APPEND _faults "${_file}: \"${_target}\": write includes from src/ (\"${_area}/ui/...\")")
      continue()
    endif()
    if(NOT DEFINED _rank_${_to})
      continue() # Qt, libraries of the system
    endif()
    if(_rank_${_to} GREATER _rank_${_area})
      list(APPEND _faults "${_file}: \"${_target}\": ${_to} stands above ${_area}")
    elseif(_to_window AND NOT _window)
      list(APPEND _faults "${_file}: \"${_target}\": engine code includes a window header")
    endif()
  endforeach()
endforeach()

list(LENGTH _faults _count)
if(_count GREATER 0)
  string(REPLACE ";" "\n  " _text "${_faults}")
  message(FATAL_ERROR "${_count} includes break the order ${_order}:\n  ${_text}")
endif()
list(LENGTH _files _checked)
message(STATUS "${_checked} files keep the order ${_order}")
