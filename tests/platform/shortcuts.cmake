# The shortcuts the rasterisers, the canvas and the picture decoder take for speed, each
# checked against the plain way it must not differ from.
target_sources(velmo_platform_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/canvas_shortcuts_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/palette_bmp_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/raster_rule_test.cpp)
