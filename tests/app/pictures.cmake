# The form's picture handlers and the render pass with all its stages. The tests write their
# pictures with the project's own BMP writer and their PNG ones with stb.
target_sources(velmo_app_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/pictures_test.cpp
  ${VELMO_SOURCE_ROOT}/tools/bmp_writer.cpp)
target_link_libraries(velmo_app_tests PRIVATE PkgConfig::STB)
