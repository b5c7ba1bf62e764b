target_sources(velmo_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/controls.cpp)
