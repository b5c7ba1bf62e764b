# Picture decoding: BMP, PNG and JPEG files into bitmaps, through stb_image.
target_sources(velmo_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/picture_headers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture_decoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stb_image_decoding.cpp)
target_link_libraries(velmo_platform PRIVATE PkgConfig::STB)
# stb_image's JPEG bit reader shifts a zero by 32 on damaged files (see the file's comment).
# GCC 12 does not leave out shift-exponent alone once undefined is asked for, only the
# shift checks together.
if(VELMO_SANITIZE)
  set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/stb_image_decoding.cpp
    TARGET_DIRECTORY velmo_platform PROPERTIES COMPILE_OPTIONS -fno-sanitize=shift)
endif()
