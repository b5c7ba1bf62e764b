# Decimal read-outs of real values with the user's decimal separator.
target_sources(velmo_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/number_format.cpp)
