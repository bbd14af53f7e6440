# libdeflate, the whole-buffer inflater the engine prefers where a file's
# whole stream and size are known: Debian's libdeflate-dev natively, and for
# the Windows programs the static library scripts/install-deps builds from
# Debian's source package (found through scripts/libdeflate-prefix). Without
# it the engine inflates everything with zlib.
if(WIN32)
  execute_process(COMMAND ${CMAKE_SOURCE_DIR}/scripts/libdeflate-prefix
                  OUTPUT_VARIABLE COBBLE_LIBDEFLATE_PREFIX OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(COBBLE_LIBDEFLATE_PREFIX AND EXISTS "${COBBLE_LIBDEFLATE_PREFIX}/lib/libdeflate.a")
    add_library(cobble_libdeflate STATIC IMPORTED)
    set_target_properties(cobble_libdeflate PROPERTIES
      IMPORTED_LOCATION "${COBBLE_LIBDEFLATE_PREFIX}/lib/libdeflate.a"
      INTERFACE_INCLUDE_DIRECTORIES "${COBBLE_LIBDEFLATE_PREFIX}/include"
      INTERFACE_COMPILE_DEFINITIONS COBBLE_HAVE_LIBDEFLATE)
  endif()
else()
  find_path(LIBDEFLATE_INCLUDE_DIR libdeflate.h)
  find_library(LIBDEFLATE_LIBRARY deflate)
  if(LIBDEFLATE_INCLUDE_DIR AND LIBDEFLATE_LIBRARY)
    add_library(cobble_libdeflate UNKNOWN IMPORTED)
    set_target_properties(cobble_libdeflate PROPERTIES
      IMPORTED_LOCATION "${LIBDEFLATE_LIBRARY}"
      INTERFACE_INCLUDE_DIRECTORIES "${LIBDEFLATE_INCLUDE_DIR}"
      INTERFACE_COMPILE_DEFINITIONS COBBLE_HAVE_LIBDEFLATE)
  endif()
endif()
if(TARGET cobble_libdeflate)
  message(STATUS "libdeflate: ${COBBLE_LIBDEFLATE_PREFIX}${LIBDEFLATE_LIBRARY}")
else()
  message(STATUS "libdeflate not found (scripts/install-deps builds it): files are inflated with zlib alone")
  add_library(cobble_libdeflate INTERFACE)
endif()
