# Cross build for 64-bit Windows with Debian's mingw-w64; tests run under wine in a prefix of the
# build's own. The posix threads variant, although the program starts no thread: GCC 12's win32
# variant has no std::mutex, without which GoogleTest does not build for Windows, and the tests
# must be built by the program's compiler.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Every executable, tests included, carries libgcc, libstdc++ and winpthread, so that neither
# Windows nor wine needs a mingw DLL.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Debian keeps wine64 out of PATH, in /usr/lib/wine.
find_program(PUZZLE_WINE64 wine64 PATHS /usr/lib/wine DOC "64-bit wine, which runs the tests")
# The server beside that loader, before any other on PATH: Debian's /usr/bin/wineserver is an
# alternatives link that need not be the same wine's.
get_filename_component(wine64_folder "${PUZZLE_WINE64}" DIRECTORY)
find_program(PUZZLE_WINESERVER wineserver HINTS "${wine64_folder}" DOC "The wine server of PUZZLE_WINE64")
set(CMAKE_CROSSCOMPILING_EMULATOR
    "${CMAKE_CURRENT_LIST_DIR}/wine-run.sh;${PUZZLE_WINE64};${PUZZLE_WINESERVER};${CMAKE_BINARY_DIR}/wine-prefix")
