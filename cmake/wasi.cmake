# Builds matinv.wasm, a WASI preview1 command, with Debian's clang and its
# WebAssembly libraries (packages clang, lld, wasi-libc, libc++-dev-wasm32,
# libclang-rt-dev-wasm32), and runs its tests under Node's built-in WASI:
#   cmake -B build-wasm --toolchain cmake/wasi.cmake
# Debian's clang finds wasi-libc in /usr/include/wasm32-wasi and
# /usr/lib/wasm32-wasi by itself; no sysroot needs to be named.
set(CMAKE_SYSTEM_NAME WASI) # described by cmake/Platform/WASI.cmake
set(CMAKE_SYSTEM_PROCESSOR wasm32)
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})

set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
# WebAssembly as WASI runtimes run it today has no C++ exceptions: a failed
# allocation ends the program through the new-handler instead.
set(CMAKE_CXX_FLAGS_INIT -fno-exceptions)
# The whole 32-bit address space may be used, as the platform file assumes
# when it works out the largest dimension.
set(CMAKE_EXE_LINKER_FLAGS_INIT -Wl,--max-memory=4294967296)

set(CMAKE_FIND_ROOT_PATH /usr/lib/wasm32-wasi)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The tests run the module with tools/wasi-run.mjs; --no-warnings keeps
# Node's notice that WASI is experimental off standard error.
find_program(NODE node)
if(NODE)
  get_filename_component(wasi_run ${CMAKE_CURRENT_LIST_DIR}/../tools/wasi-run.mjs ABSOLUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${NODE} --no-warnings ${wasi_run})
endif()
