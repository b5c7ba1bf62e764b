# The text rings: the four default rings with their border on a circle, an ellipse and a
# 99-sided polygon.
target_sources(velmo_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/rings_bench.cpp)
