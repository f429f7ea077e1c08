# Every target that the tree defines in DIRECTORY and below, for the rules that hold for all of
# them (compiler options, layering). Call it once the tree is read (cmake_language(DEFER)), so
# that no target added later is missed.
function(aligndemo_every_target out directory)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    aligndemo_every_target(below ${subdirectory})
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()
