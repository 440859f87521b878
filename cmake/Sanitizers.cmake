# AddressSanitizer + UndefinedBehaviorSanitizer for every target when QUILLMERE_SANITIZE is on.
if(QUILLMERE_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # GCC's instrumentation makes its flow analysis report uninitialised reads inside the
        # standard library (<regex>) that are not there; the normal build keeps the warning.
        add_compile_options(-Wno-maybe-uninitialized)
    endif()
endif()
