# The design file: encoding and decoding the default design.
target_sources(velmo_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/params_bench.cpp)
