# The exact raster canvas: the render pass's block copies and the frame band's polygons.
target_sources(velmo_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/canvas_bench.cpp)
