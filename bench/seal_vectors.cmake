# The seal's SVG and PDF beside potrace's own program on the same bitmap.
target_sources(velmo_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/seal_vectors_bench.cpp)
