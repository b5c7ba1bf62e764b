# The ink colour and the ageing effects.
target_sources(velmo_picture_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ink_colour_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ageing_test.cpp)
