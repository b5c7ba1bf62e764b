# The BMP and PNG export, saving the seal as a file, and printing through a recording printer.
target_sources(velmo_output_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/bmp_export_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/png_export_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/seal_save_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/seal_formats_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/printing_test.cpp)
target_link_libraries(velmo_output_tests PRIVATE PkgConfig::STB)
