# The WebAssembly System Interface as a CMake platform, for cmake/wasi.cmake:
# static linking only, and a program named NAME.wasm.
include(Platform/Generic)
set(WASI 1)
set(CMAKE_EXECUTABLE_SUFFIX .wasm)
