# Warning flags shared by every target of the project.
add_library(quillmere_warnings INTERFACE)
target_compile_options(quillmere_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
    -Woverloaded-virtual -Wimplicit-fallthrough)
if(QUILLMERE_WERROR)
    target_compile_options(quillmere_warnings INTERFACE -Werror)
endif()
