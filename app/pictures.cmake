# The centre and frame pictures' handlers and the frame band and centre block stages. The
# sources' own assets/ folder is where a program run from its build tree finds its pictures.
target_sources(velmo_app PRIVATE ${CMAKE_CURRENT_LIST_DIR}/pictures.cpp)
target_compile_definitions(velmo_app PRIVATE VELMO_ASSETS_DIR="${VELMO_SOURCE_ROOT}/assets")
