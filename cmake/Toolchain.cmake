# Compiler set-up shared by every target: warnings, ccache, sanitizers.
find_program(REDUD_CCACHE ccache)
if(REDUD_CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${REDUD_CCACHE})
endif()

# Paths relative to the checkout in debug info and in __FILE__, which every test assertion and Qt's log
# calls of a debug build expand: a unity source includes its files by absolute path, so a fresh clone
# elsewhere hits the same cache entries only when the paths are mapped for both.
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}=. -ffile-prefix-map=${CMAKE_BINARY_DIR}=build -Wall -Wextra)

# lld links a sanitizer test binary in a third of GNU ld's CPU time; scripts/setup installs it. One thread
# each: ninja runs the links beside the compiles, and lld's own threads cost more CPU than they save.
find_program(REDUD_LLD ld.lld)
if(REDUD_LLD)
  add_link_options(-fuse-ld=lld LINKER:--threads=1)
endif()

if(REDUD_SANITIZE)
  # Line tables are all a sanitizer's report needs; full debug info is a large share of the compile time.
  add_compile_options(-O1 -g1 -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# The fuzz tree: every library carries the fuzzer's coverage hooks and the sanitizers; only the fuzz
# targets link libFuzzer's own main.
if(REDUD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "REDUD_FUZZ needs clang (scripts/fuzz uses clang++-19)")
  endif()
  add_compile_options(-O1 -g -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
