# The seal as a picture file: the two-colour BMP and the PNG with transparent paper.
target_sources(velmo_output PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/bmp_export.cpp
  ${CMAKE_CURRENT_LIST_DIR}/png_export.cpp)
target_link_libraries(velmo_output PRIVATE PkgConfig::STB)
# The export turns every one of the 768 x 768 pixels into a byte; GCC vectorises that loop
# at -O2 only when asked to.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/bmp_export.cpp PROPERTIES
  COMPILE_OPTIONS $<$<CXX_COMPILER_ID:GNU>:-ftree-vectorize>)
# Every format of the seal picture, the engravings, and the traced vectors (potrace, cairo).
target_sources(velmo_output PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/seal_formats.cpp
  ${CMAKE_CURRENT_LIST_DIR}/seal_vectors.cpp)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo-svg cairo-pdf)
find_path(POTRACE_INCLUDE_DIR potracelib.h REQUIRED)
find_library(POTRACE_LIBRARY potrace REQUIRED)
target_include_directories(velmo_output PRIVATE ${POTRACE_INCLUDE_DIR})
target_link_libraries(velmo_output PRIVATE PkgConfig::PNG PkgConfig::CAIRO ${POTRACE_LIBRARY})
