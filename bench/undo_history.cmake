# Undo and redo steps of the design and of the seal.
target_sources(velmo_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/undo_history_bench.cpp)
