# Third-party packages. Every one comes from Debian's own -dev packages
# (tools/packages.txt lists them; tools/deps.sh installs what is missing).
find_package(SDL2 REQUIRED)
# SDL2_image's version file is broken in Debian 12's release: no version here.
find_package(SDL2_image REQUIRED)
find_package(SDL2_mixer REQUIRED)
find_package(SDL2_ttf REQUIRED)
find_package(OpenGL REQUIRED COMPONENTS OpenGL)
find_package(Threads REQUIRED)
find_package(Boost 1.74 REQUIRED COMPONENTS stacktrace_backtrace)
if(FROSTRUN_TESTS)
  find_package(GTest REQUIRED)
endif()
if(FROSTRUN_BENCH)
  find_package(benchmark REQUIRED)
endif()
