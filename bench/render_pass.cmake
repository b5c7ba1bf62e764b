# A render pass with no stages yet drawn: the wipe and the preview refresh, through the form.
target_sources(velmo_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/render_pass_bench.cpp)
