# Printing the seal at its fixed size and the marker's place on the sheet.
target_sources(velmo_output PRIVATE ${CMAKE_CURRENT_LIST_DIR}/printing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sharp_printing.cpp)
