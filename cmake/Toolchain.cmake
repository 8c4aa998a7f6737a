set(FOGFALL_SANITIZE "" CACHE STRING "Sanitizers to build with, as -fsanitize takes them")
option(FOGFALL_FUZZ "Build the libFuzzer targets (needs clang)" OFF)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE})
endif()
find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -fno-math-errno)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # g++ 12 raises these inside the standard library's own strings, vectors and optionals.
    add_compile_options(-Wno-restrict -Wno-maybe-uninitialized -Wno-stringop-overflow -Wno-array-bounds)
endif()

if(FOGFALL_SANITIZE)
    add_compile_options(-fsanitize=${FOGFALL_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=${FOGFALL_SANITIZE})
    if(FOGFALL_SANITIZE MATCHES "thread")
        # ThreadSanitizer does not model Asio's memory fences; its handlers are ordered by the scheduler's locks.
        add_compile_definitions(ASIO_DISABLE_FENCED_BLOCK)
    endif()
endif()
