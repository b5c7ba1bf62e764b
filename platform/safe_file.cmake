# Whole-file writes through a temporary file beside the target, reading only regular files, and
# the messages of failed file operations.
target_sources(velmo_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/safe_file.cpp
                                      ${CMAKE_CURRENT_LIST_DIR}/regular_file.cpp
                                      ${CMAKE_CURRENT_LIST_DIR}/failure_message.cpp)
