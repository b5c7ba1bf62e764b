# Saving and restoring designs on the form, and the command line tool run as a process.
target_sources(velmo_app_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/design_files_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/design_files_errors_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cli_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cli_batch_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/output_names_test.cpp)
add_dependencies(velmo_app_tests velmo-cli)
target_compile_definitions(velmo_app_tests PRIVATE VELMO_CLI_PATH="$<TARGET_FILE:velmo-cli>")
