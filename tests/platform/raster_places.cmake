# The walk that steps pixels' places in a grid, checked against the line's own pixels.
target_sources(velmo_platform_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/raster_places_test.cpp)
