# The text rings' handlers: cirall, cirstring and the ring decorations over the form's controls.
target_sources(velmo_app PRIVATE ${CMAKE_CURRENT_LIST_DIR}/rings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/seal_settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sharp_seal.cpp)
