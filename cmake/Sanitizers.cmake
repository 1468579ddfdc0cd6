option(QUILLOWBY_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(QUILLOWBY_THREAD_SANITIZE "Build with ThreadSanitizer (for the tests that share data between threads)" OFF)
if(QUILLOWBY_SANITIZE AND QUILLOWBY_THREAD_SANITIZE)
  message(FATAL_ERROR "ThreadSanitizer cannot be combined with AddressSanitizer: use separate build folders")
endif()

if(QUILLOWBY_SANITIZE OR QUILLOWBY_THREAD_SANITIZE)
  # GCC's flow analysis misreads instrumented code (a variant's inactive alternative reads as
  # "maybe uninitialized"); the optimised normal build still warns of real cases.
  add_compile_options(-Wno-maybe-uninitialized)
endif()
if(QUILLOWBY_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(QUILLOWBY_THREAD_SANITIZE)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# The fuzz build: libFuzzer targets for every reader of outside data (tests/fuzz). Every library
# they link carries the fuzzer's coverage hooks and both sanitizers, so a finding deep inside a
# reader shows where it happens; only Clang has libFuzzer.
option(QUILLOWBY_FUZZ "Build the libFuzzer targets of the readers (Clang only)" OFF)
if(QUILLOWBY_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "QUILLOWBY_FUZZ needs Clang (libFuzzer): configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  if(QUILLOWBY_SANITIZE OR QUILLOWBY_THREAD_SANITIZE)
    message(FATAL_ERROR "QUILLOWBY_FUZZ brings its own sanitizers: use a build folder of its own")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
