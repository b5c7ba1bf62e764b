# The design file format: the record, its field codec, file saving and loading, the default.
target_sources(velmo_params PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/default_design.cpp
  ${CMAKE_CURRENT_LIST_DIR}/design_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/design_file_io.cpp)
# Designs from and for the world outside: field values checked as the file checks them, and
# the JSON form.
target_sources(velmo_params PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/design_values.cpp
  ${CMAKE_CURRENT_LIST_DIR}/design_json.cpp)
find_package(nlohmann_json 3 REQUIRED)
target_link_libraries(velmo_params PRIVATE nlohmann_json::nlohmann_json)
target_sources(velmo_params PRIVATE ${CMAKE_CURRENT_LIST_DIR}/csv_table.cpp)
