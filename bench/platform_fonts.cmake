# The font catalogue: measuring and rasterising turned glyphs.
target_sources(velmo_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/fonts_bench.cpp)
