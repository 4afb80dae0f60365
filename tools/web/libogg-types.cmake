# libogg's configure checks for the browser build, passed to CMake with -C by
# tools/web/build-deps.sh. Under emscripten the type-size checks cannot read
# a size back from what they compile; WebAssembly's 32-bit model has these
# (u_int16_t and u_int32_t are musl's, which emscripten's libc is).
set(HAVE_INT16_SIZE TRUE CACHE INTERNAL "")
set(INT16_SIZE 2 CACHE INTERNAL "")
set(HAVE_UINT16_SIZE TRUE CACHE INTERNAL "")
set(UINT16_SIZE 2 CACHE INTERNAL "")
set(HAVE_U_INT16_SIZE TRUE CACHE INTERNAL "")
set(U_INT16_SIZE 2 CACHE INTERNAL "")
set(HAVE_INT32_SIZE TRUE CACHE INTERNAL "")
set(INT32_SIZE 4 CACHE INTERNAL "")
set(HAVE_UINT32_SIZE TRUE CACHE INTERNAL "")
set(UINT32_SIZE 4 CACHE INTERNAL "")
set(HAVE_U_INT32_SIZE TRUE CACHE INTERNAL "")
set(U_INT32_SIZE 4 CACHE INTERNAL "")
set(HAVE_INT64_SIZE TRUE CACHE INTERNAL "")
set(INT64_SIZE 8 CACHE INTERNAL "")
set(HAVE_SHORT_SIZE TRUE CACHE INTERNAL "")
set(SHORT_SIZE 2 CACHE INTERNAL "")
set(HAVE_INT_SIZE TRUE CACHE INTERNAL "")
set(INT_SIZE 4 CACHE INTERNAL "")
set(HAVE_LONG_SIZE TRUE CACHE INTERNAL "")
set(LONG_SIZE 4 CACHE INTERNAL "")
set(HAVE_LONG_LONG_SIZE TRUE CACHE INTERNAL "")
set(LONG_LONG_SIZE 8 CACHE INTERNAL "")
# The headers the types come from, which emscripten's libc has (the first
# three are the type-size checks' own).
set(HAVE_SYS_TYPES_H 1 CACHE INTERNAL "")
set(HAVE_STDINT_H 1 CACHE INTERNAL "")
set(HAVE_STDDEF_H 1 CACHE INTERNAL "")
set(INCLUDE_INTTYPES_H 1 CACHE INTERNAL "")
set(INCLUDE_STDINT_H 1 CACHE INTERNAL "")
set(INCLUDE_SYS_TYPES_H 1 CACHE INTERNAL "")
