# The exact raster canvas: bitmaps, the rasterising algorithms and the drawing operations.
target_sources(velmo_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/bitmap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/canvas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pixel_allocator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/polygon_shapes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/raster.cpp)
# The block copies and fills run over whole 768 x 768 bitmaps in every render pass; GCC
# vectorises their row loops only when asked to at -O2 (Clang does it anyway).
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/bitmap.cpp ${CMAKE_CURRENT_LIST_DIR}/canvas.cpp PROPERTIES
  COMPILE_OPTIONS $<$<CXX_COMPILER_ID:GNU>:-ftree-vectorize>)
