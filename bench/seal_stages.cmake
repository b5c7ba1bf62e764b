# The frame band, the centre picture and the whole render pass of the default design.
target_sources(velmo_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/seal_stages_bench.cpp)
