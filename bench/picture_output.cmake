# The ink recolouring, the ageing effects, the picture export and composing the print image.
target_sources(velmo_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/picture_output_bench.cpp)
