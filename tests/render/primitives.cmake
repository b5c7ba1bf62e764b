# Glyph, dot and line primitives, against the measuring stand-in font engine.
target_sources(velmo_render_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/glyphs_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lines_test.cpp)
