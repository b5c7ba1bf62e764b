# Glyph and line primitives: one turned glyph through the scratch square, a line of dots.
target_sources(velmo_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/render_primitives_bench.cpp)
