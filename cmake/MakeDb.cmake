# Builds one SQLite file from its SQL source, under a temporary name first so
# that a failed build never leaves a half-made file behind.
set(_tmp "${OUT}.building")
file(REMOVE "${_tmp}")
# Run from the source's folder so that ".read schema/..." finds shared layouts.
get_filename_component(_dir "${SQL}" DIRECTORY)
execute_process(COMMAND ${SQLITE3} -bail "${_tmp}"
                INPUT_FILE "${SQL}"
                WORKING_DIRECTORY "${_dir}"
                RESULT_VARIABLE _rc
                ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0 OR _err)
  file(REMOVE "${_tmp}")
  message(FATAL_ERROR "Building ${OUT} from ${SQL} failed: ${_err}")
endif()
file(RENAME "${_tmp}" "${OUT}")
