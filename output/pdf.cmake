# Printing to a PDF file without a window, for the command line tool.
target_sources(velmo_output PRIVATE ${CMAKE_CURRENT_LIST_DIR}/pdf_printer.cpp)
