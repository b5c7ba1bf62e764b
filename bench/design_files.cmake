# Saving and restoring the start design through the form.
target_sources(velmo_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/design_files_bench.cpp)
