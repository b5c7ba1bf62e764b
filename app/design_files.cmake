# Saving the design into design files and restoring it from them.
target_sources(velmo_app PRIVATE ${CMAKE_CURRENT_LIST_DIR}/design_files.cpp)
