# The shortcuts the glyph primitives and the rings take for speed, each checked against the
# plain way it must not differ from, in the machine's real fonts.
target_sources(velmo_render_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/glyph_shortcuts_test.cpp)
