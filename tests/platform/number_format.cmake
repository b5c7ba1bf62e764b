# Decimal read-outs: fixed and general forms, the locale's separator.
target_sources(velmo_platform_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/number_format_test.cpp)
