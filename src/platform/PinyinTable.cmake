# The pinyin table behind GetPY, generated at build time from the Unihan readings of
# Debian's unicode-data package (scripts/install-deps.sh installs it).
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(QUILLMERE_UNIHAN_READINGS /usr/share/unicode/Unihan_Readings.txt.bz2
    CACHE FILEPATH "Unihan readings file (plain or .bz2) the pinyin table is generated from")
if(NOT EXISTS ${QUILLMERE_UNIHAN_READINGS})
    message(FATAL_ERROR "Unihan readings not found at ${QUILLMERE_UNIHAN_READINGS}: "
                        "install the unicode-data package or set QUILLMERE_UNIHAN_READINGS")
endif()

set(QUILLMERE_PINYIN_TABLE ${CMAKE_CURRENT_BINARY_DIR}/generated/PinyinTableData.cpp)
add_custom_command(
    OUTPUT ${QUILLMERE_PINYIN_TABLE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/generated
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/gen_pinyin_table.py
            ${QUILLMERE_UNIHAN_READINGS} ${QUILLMERE_PINYIN_TABLE}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/gen_pinyin_table.py ${QUILLMERE_UNIHAN_READINGS}
    COMMENT "Generating the pinyin table from the Unihan readings"
    VERBATIM)
target_sources(quillmere_core PRIVATE ${QUILLMERE_PINYIN_TABLE})
