# The seal as a picture file: the two-colour BMP and the PNG with transparent paper.
target_sources(velmo_output PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/bmp_export.cpp
  ${CMAKE_CURRENT_LIST_DIR}/png_export.cpp)
target_link_libraries(velmo_output PRIVATE PkgConfig::STB)
