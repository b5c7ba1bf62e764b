# The ageing effects: smeared and scratched lines along the outline.
target_sources(velmo_picture PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ageing.cpp)
