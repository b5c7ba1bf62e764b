# Saving and restoring the start design through the form.
target_sources(velmo_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/design_files_bench.cpp)
# One seal inside a batch run of velmo-cli.
target_sources(velmo_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/batch_bench.cpp)
