# Picture import: where pictures are found, the loaded pictures and their previews.
target_sources(velmo_picture PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/picture_import.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture_lookup.cpp)
# The picture memory compares files by their SHA-256 digest (nettle).
pkg_check_modules(NETTLE REQUIRED IMPORTED_TARGET nettle)
target_link_libraries(velmo_picture PRIVATE PkgConfig::NETTLE)
