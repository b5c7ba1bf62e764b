# Text rings, ring layout and ring decorations, against the measuring stand-in and the real
# fonts; VELMO_LOOK_DIR=<folder> saves the rendered seals there as PNG files to look at.
target_sources(velmo_render_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/text_ring_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ring_layout_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ring_decorations_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/look_png.cpp)
target_link_libraries(velmo_render_tests PRIVATE PkgConfig::STB)
