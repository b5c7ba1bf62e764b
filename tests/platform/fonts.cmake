# Windows-1251 text, the symbol fonts' table, the font catalogue and the answers it keeps. The encoding is checked
# against the system's iconv.
target_sources(velmo_platform_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/cp1251_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fonts_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/font_answers_test.cpp)
target_link_libraries(velmo_platform_tests PRIVATE Iconv::Iconv)
