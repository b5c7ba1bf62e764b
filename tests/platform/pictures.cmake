# Picture decoding, the fuzzing seeds replayed in the normal suite, and the program's own
# pictures. The tests write their BMP fixtures with the project's own BMP writer and their PNG
# and JPEG ones with stb.
target_sources(velmo_platform_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/picture_decoder_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture_corpus_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture_assets_test.cpp
  ${VELMO_SOURCE_ROOT}/tools/bmp_writer.cpp)
target_link_libraries(velmo_platform_tests PRIVATE PkgConfig::STB)
