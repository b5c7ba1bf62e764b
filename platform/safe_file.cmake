# Whole-file writes through a temporary file beside the target.
target_sources(velmo_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/safe_file.cpp)
