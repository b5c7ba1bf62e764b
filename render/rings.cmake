# Text along the outline, the ring layout with its border line, and the ring decorations
# (the inverted band, corner stars, underline).
target_sources(velmo_render PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/text_ring.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ring_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ring_decorations.cpp)
