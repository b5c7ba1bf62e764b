# The exact raster canvas and its rasterising algorithms.
target_sources(velmo_platform_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/canvas_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/raster_test.cpp)
