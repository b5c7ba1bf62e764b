# The seal drawn again from its record, plain and four times finer.
target_sources(velmo_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/sharp_seal_bench.cpp)
