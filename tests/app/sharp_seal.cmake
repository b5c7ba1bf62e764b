# The seal drawn K times finer from the design and the effects since "Создать!".
target_sources(velmo_app_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/sharp_seal_test.cpp)
add_dependencies(velmo_app_tests velmo-cli)
