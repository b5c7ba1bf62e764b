# The seal page's ink colour, ageing effects, picture export and printing handlers, and the
# smear direction grid.
target_sources(velmo_app PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/seal_effects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/smear_arrows.cpp)
# The seal picture in every format: the save dialog's choices and the seal drawn finer.
target_sources(velmo_app PRIVATE ${CMAKE_CURRENT_LIST_DIR}/seal_saving.cpp)
