# The render pass and the preview refresh.
target_sources(velmo_render_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/render_pass_test.cpp)
