# The compiler and linker options of every target of ours (GCC and clang take the same), carried
# by one interface library. aligndemo_link_options_everywhere() links it into each target of the
# tree once the tree is read, so that no target built later can miss the warnings or the
# sanitizers.
add_library(aligndemo_options INTERFACE)

target_compile_options(aligndemo_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
  $<$<BOOL:${ALIGNDEMO_WERROR}>:-Werror>)

# Cheaper start: libraries nothing uses are not loaded, and the linker optimises the symbol
# tables.
target_link_options(aligndemo_options INTERFACE LINKER:-O1,--as-needed)

# A smaller program to page in: functions and data that nothing uses are left out, and the
# relative relocations of a position-independent program are packed into a few words each.
# The instrumented builds keep what their tools add.
if(NOT ALIGNDEMO_SANITIZE AND NOT ALIGNDEMO_FUZZ)
  target_compile_options(aligndemo_options INTERFACE -ffunction-sections -fdata-sections)
  target_link_options(aligndemo_options INTERFACE LINKER:--gc-sections LINKER:-z,pack-relative-relocs)
endif()

if(ALIGNDEMO_SANITIZE)
  target_compile_options(aligndemo_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(aligndemo_options INTERFACE -fsanitize=address,undefined)
endif()

if(ALIGNDEMO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "ALIGNDEMO_FUZZ needs clang (libFuzzer): configure with the fuzz preset or CXX=clang++")
  endif()
  # Everything the reader reaches is instrumented for coverage and checked by the sanitizers;
  # only the fuzz target itself links libFuzzer.
  target_compile_options(aligndemo_options INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(aligndemo_options INTERFACE -fsanitize=address,undefined)
endif()

include(EveryTarget)

# Links aligndemo_options into every target that compiles or links code in DIRECTORY and below.
function(aligndemo_link_options_everywhere directory)
  aligndemo_every_target(targets ${directory})
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      target_link_libraries(${target} PRIVATE aligndemo_options)
    endif()
  endforeach()
endfunction()
