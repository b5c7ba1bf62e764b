# Saving the design into design files and restoring it from them.
target_sources(velmo_app PRIVATE ${CMAKE_CURRENT_LIST_DIR}/design_files.cpp)
# The names of the seal files that one run makes from many designs or table rows.
target_sources(velmo_app PRIVATE ${CMAKE_CURRENT_LIST_DIR}/output_names.cpp)
