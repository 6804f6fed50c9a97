# cmake -DGENERATOR=... -DTABLE=... -DOUTPUT=... -P checktable.cmake
# Runs the solar term generator into OUTPUT and fails unless it equals the checked-in TABLE.
file(REMOVE "${OUTPUT}")
execute_process(COMMAND "${GENERATOR}" "${OUTPUT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the generator failed (${status})")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUTPUT}" "${TABLE}"
    RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
    message(FATAL_ERROR "${TABLE} is not what the generator writes; build the target "
                        "solarterm-table to rewrite it")
endif()
message(STATUS "the table matches the generator's output")
