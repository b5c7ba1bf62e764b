# The real window's "Создать!", click to preview shown (a program of its own: it needs Qt).
if(VELMO_WITH_QT)
  add_executable(velmo_window_bench ${CMAKE_CURRENT_LIST_DIR}/window_bench.cpp)
  target_link_libraries(velmo_window_bench PRIVATE velmo_qt Qt6::Test benchmark::benchmark)
endif()
