# Printing to a PDF file, read back with poppler's pdfinfo, pdfimages and pdftocairo.
target_sources(velmo_output_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/pdf_printer_test.cpp)
