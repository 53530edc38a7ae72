# Each refused call must end wordproxy-cli with a non-zero status and {"error":...} on stderr.
string(REPEAT "A" 256 board)
string(REPEAT "AAAAAAAA," 31 words)
set(calls
    "isNeedRebuild|5|${board}|${words}AAAAAAAA|16,16"
    "isNeedRebuild|5|AB|AB|1,3"
    "shuffle|5|AB|AB|0,2")
foreach(call IN LISTS calls)
    string(REPLACE "|" ";" args "${call}")
    execute_process(COMMAND "${CLI}" ${args} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(status EQUAL 0)
        message(FATAL_ERROR "wordproxy-cli ${call} ended with status 0: ${out}")
    endif()
    if(NOT err MATCHES "error")
        message(FATAL_ERROR "wordproxy-cli ${call} gave no error answer: ${err}")
    endif()
endforeach()
# An unknown method is a usage error.
execute_process(COMMAND "${CLI}" noSuchMethod RESULT_VARIABLE status ERROR_VARIABLE err)
if(status EQUAL 0 OR NOT err MATCHES "unknown method")
    message(FATAL_ERROR "wordproxy-cli noSuchMethod: status ${status}: ${err}")
endif()
# A call it answers still ends with status 0.
execute_process(COMMAND "${CLI}" getChapter RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "wordproxy-cli getChapter ended with status ${status}")
endif()
