# Third-party packages. On Linux every one comes from Debian's own -dev
# packages (tools/packages-game.txt lists the game's, tools/packages-tests.txt
# those only the tests and benchmarks need; tools/deps.sh installs what is
# missing). The Windows cross-build finds SDL2 and its companions (static
# libraries) in the prefix that tools/windows/build-deps.sh fills, and builds
# GoogleTest from the sources Debian ships in /usr/src/googletest.
if(WIN32)
  # The SDL entry point is our own main, not SDL_main.
  add_compile_definitions(SDL_MAIN_HANDLED)
endif()

find_package(SDL2 REQUIRED)
if(WIN32 AND CMAKE_CROSSCOMPILING)
  # Our SDL2_image decodes JPEG and PNG with its built-in STB code, yet its
  # package file still asks for libjpeg and libpng; these stand-ins answer it.
  add_library(JPEG::JPEG INTERFACE IMPORTED)
  add_library(PNG::PNG INTERFACE IMPORTED)
endif()
# SDL2_image's version file is broken in Debian 12's release: no version here.
find_package(SDL2_image REQUIRED)
find_package(SDL2_mixer REQUIRED)
find_package(SDL2_ttf REQUIRED)
if(WIN32)
  # tools/windows/build-deps.sh builds the SDL libraries static; packages of a
  # native Windows toolchain may be shared. Either way the code links the
  # usual target names.
  foreach(library SDL2::SDL2 SDL2_image::SDL2_image SDL2_mixer::SDL2_mixer SDL2_ttf::SDL2_ttf)
    if(NOT TARGET ${library} AND TARGET ${library}-static)
      add_library(${library} INTERFACE IMPORTED)
      target_link_libraries(${library} INTERFACE ${library}-static)
    endif()
  endforeach()
endif()
find_package(OpenGL REQUIRED COMPONENTS OpenGL)
find_package(Threads REQUIRED)

# Stack traces for error reports: Boost.Stacktrace with libbacktrace, which
# reads the DWARF debug information for function, file and line. On Windows
# it is header-only (Debian's Boost headers serve the cross-build too) over
# the libbacktrace that tools/windows/build-deps.sh builds.
add_library(frostrun_stacktrace INTERFACE)
if(WIN32)
  if(CMAKE_CROSSCOMPILING)
    set(boost_headers "${CMAKE_BINARY_DIR}/boost-headers")
    if(NOT EXISTS "${boost_headers}/boost")
      file(MAKE_DIRECTORY "${boost_headers}")
      file(CREATE_LINK /usr/include/boost "${boost_headers}/boost" SYMBOLIC)
    endif()
  else()
    find_package(Boost 1.74 REQUIRED)
    set(boost_headers "${Boost_INCLUDE_DIRS}")
  endif()
  find_path(backtrace_include backtrace.h PATH_SUFFIXES backtrace REQUIRED)
  find_library(backtrace_library backtrace REQUIRED)
  target_include_directories(frostrun_stacktrace SYSTEM INTERFACE "${boost_headers}" "${backtrace_include}")
  target_compile_definitions(frostrun_stacktrace INTERFACE BOOST_STACKTRACE_USE_BACKTRACE)
  target_link_libraries(frostrun_stacktrace INTERFACE "${backtrace_library}")
else()
  find_package(Boost 1.74 REQUIRED COMPONENTS stacktrace_backtrace)
  # libbacktrace's headers ship inside GCC's own include folder, which clang
  # (the fuzz build) must not see whole: link just those two into a folder.
  execute_process(COMMAND gcc -print-file-name=include OUTPUT_VARIABLE gcc_include OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(backtrace_headers "${CMAKE_BINARY_DIR}/backtrace-headers")
  foreach(header backtrace.h backtrace-supported.h)
    if(NOT EXISTS "${backtrace_headers}/${header}" AND EXISTS "${gcc_include}/${header}")
      file(MAKE_DIRECTORY "${backtrace_headers}")
      file(CREATE_LINK "${gcc_include}/${header}" "${backtrace_headers}/${header}" SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(frostrun_stacktrace SYSTEM INTERFACE "${backtrace_headers}")
  target_compile_definitions(frostrun_stacktrace INTERFACE BOOST_STACKTRACE_USE_BACKTRACE)
  target_link_libraries(frostrun_stacktrace INTERFACE Boost::stacktrace_backtrace backtrace ${CMAKE_DL_LIBS})
endif()

# The benchmarks' GL context is the tests' own fixture (tests/support), so
# they need GoogleTest as well.
if(FROSTRUN_TESTS OR FROSTRUN_BENCH)
  if(WIN32 AND CMAKE_CROSSCOMPILING)
    set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)
    # (It names its targets GTest::gtest, GTest::gmock, ... itself.)
  else()
    find_package(GTest REQUIRED)
  endif()
endif()
if(FROSTRUN_BENCH)
  find_package(benchmark REQUIRED)
endif()
