# The mock-up editor: tools, rubber band, read-outs and the outline it places.
target_sources(velmo_outline PRIVATE ${CMAKE_CURRENT_LIST_DIR}/editor.cpp)
