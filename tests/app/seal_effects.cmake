# The seal page's ink, ageing, export and printing handlers.
target_sources(velmo_app_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/seal_effects_test.cpp)
# "Сохранить" in every format: the dialog's type, the options step and what it remembers.
target_sources(velmo_app_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/seal_saving_test.cpp)
