# Cross-building the Windows program with Debian's mingw-w64 (posix threads), e.g.
#   cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake -DQV3_WIZARD=OFF
# The C++ runtime is linked in, so qv3nd.exe runs alone. Programs the build runs (the test
# discovery, ctest) run under wine, in a prefix inside the build folder.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QV3_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QV3_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QV3_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${QV3_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${QV3_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")

# WINEPREFIX under the build folder, never the home; wine's own chatter off; a start that wine
# ends before the program has run is made again (tools/wine-test.sh).
set(CMAKE_CROSSCOMPILING_EMULATOR env WINEPREFIX=${CMAKE_BINARY_DIR}/wine WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
    ${CMAKE_CURRENT_LIST_DIR}/../../tools/wine-test.sh)
