# Glyph, dot and line primitives: rotated glyphs through the scratch square, 2 x 2 dot lines.
target_sources(velmo_render PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/glyphs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lines.cpp)
