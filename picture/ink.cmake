# The ink colour: the sliders' colour and the recolouring of a drawn seal.
target_sources(velmo_picture PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ink_colour.cpp)
