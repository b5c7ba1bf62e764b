# "velmo-cli print" run as a process, its PDF read back with poppler's tools.
target_sources(velmo_app_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/cli_print_test.cpp)
add_dependencies(velmo_app_tests velmo-cli)
# "velmo-cli render" in every format, its vectors drawn by librsvg and poppler.
target_sources(velmo_app_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/cli_outputs_test.cpp)
