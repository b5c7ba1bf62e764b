# The exact raster canvas: bitmaps, the rasterising algorithms and the drawing operations.
target_sources(velmo_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/bitmap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/canvas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/raster.cpp)
