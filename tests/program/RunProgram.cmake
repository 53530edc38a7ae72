# Runs the game program headless in a fresh work folder and checks how it ended.
#   PROGRAM     the program
#   WORK        the work folder (emptied first; the writable data folder lives in it)
#   STATUS      the exit status expected
#   STDERR      a regular expression the error output must match (optional)
#   SCREENSHOT  ON: the run must leave a screenshot
#   EMPTY_DATA  ON: the read-only data folder is an empty folder in WORK
#   DUMP        ON: the run must leave a scene dump listing the loading screen's UI objects
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/player")
if(EMPTY_DATA)
    file(MAKE_DIRECTORY "${WORK}/data")
    set(ENV{PLINDOR_DATA_DIR} "${WORK}/data")
endif()

execute_process(
    COMMAND "${PROGRAM}" --headless --frames 60 --data-dir "${WORK}/player" --screenshot "${WORK}/last-frame.png"
        --dump-scene "${WORK}/scene.json"
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)

if(NOT status STREQUAL "${STATUS}")
    message(FATAL_ERROR "exit status ${status}, expected ${STATUS}\nstdout:\n${out}\nstderr:\n${err}")
endif()
if(DEFINED STDERR AND NOT err MATCHES "${STDERR}")
    message(FATAL_ERROR "the error output does not match \"${STDERR}\":\n${err}")
endif()
if(SCREENSHOT AND NOT EXISTS "${WORK}/last-frame.png")
    message(FATAL_ERROR "no screenshot was written\nstdout:\n${out}\nstderr:\n${err}")
endif()
if(DUMP)
    if(NOT EXISTS "${WORK}/scene.json")
        message(FATAL_ERROR "no scene dump was written\nstderr:\n${err}")
    endif()
    file(READ "${WORK}/scene.json" dump)
    string(JSON count LENGTH "${dump}")
    set(found OFF)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
        string(JSON kind GET "${dump}" ${i} kind)
        # The game's state report closes the list; it is no object on screen.
        if(kind STREQUAL "report")
            continue()
        endif()
        string(JSON path GET "${dump}" ${i} path)
        string(JSON width GET "${dump}" ${i} width)
        if(path STREQUAL "Loading" AND kind STREQUAL "ui" AND width EQUAL 540)
            set(found ON)
        endif()
    endforeach()
    if(NOT found)
        message(FATAL_ERROR "the scene dump does not list the full-screen loading panel:\n${dump}")
    endif()
endif()
