# Shared compile settings for every target of the project.
#
# frostrun_target(<target>) applies them: C++20, warnings as errors, no
# floating-point contraction (the math is specified to the last bit), and
# source file names relative to the repository root (in __FILE__ and in the
# debug information), so error reports and their stack traces name
# "math/matrix.hpp" and never the build machine's own path. Optimised builds
# without debug information (Release, MinSizeRel) still keep line tables
# (-g1), so that a report's stack trace names file and line there too.
function(frostrun_target target)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    set(scope INTERFACE)
  else()
    set(scope PRIVATE)
  endif()
  target_compile_features(${target} ${scope} cxx_std_20)
  target_compile_options(${target} ${scope}
    -Wall -Wextra -Werror
    -ffp-contract=off
    "-ffile-prefix-map=${PROJECT_SOURCE_DIR}/="
    $<$<CONFIG:Release,MinSizeRel>:-g1>
  )
  if(WIN32 AND type STREQUAL "EXECUTABLE")
    # One self-contained .exe beside the SDL DLLs: no compiler runtime DLLs.
    target_link_options(${target} PRIVATE -static)
  endif()
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}")
  else()
    target_include_directories(${target} INTERFACE "${PROJECT_SOURCE_DIR}")
  endif()
endfunction()
