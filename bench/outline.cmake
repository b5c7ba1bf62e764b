# The outline model: offset lines and the default circle.
target_sources(velmo_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/outline_bench.cpp)
