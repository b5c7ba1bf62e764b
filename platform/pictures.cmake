# Picture decoding: BMP, PNG and JPEG files into bitmaps, through stb_image.
target_sources(velmo_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/picture_headers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture_decoder.cpp)
target_link_libraries(velmo_platform PRIVATE PkgConfig::STB)
