# Saving the design into design files and restoring it from them.
target_sources(velmo_app PRIVATE ${CMAKE_CURRENT_LIST_DIR}/design_files.cpp)
# Seals made without a window, one or many a run, and the names of their files.
target_sources(velmo_app PRIVATE ${CMAKE_CURRENT_LIST_DIR}/cli_seals.cpp
                                 ${CMAKE_CURRENT_LIST_DIR}/output_names.cpp)
