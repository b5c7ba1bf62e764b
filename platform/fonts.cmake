# Fonts: the fontconfig catalogue, FreeType faces, Windows-1251 text, and the table of the
# symbol fonts' codes, which is written into the build tree from symbol-fonts.tsv (CMake runs
# again whenever that file changes).

function(velmo_write_symbol_font_table tsv output)
  set(families Symbol Wingdings Webdings)
  file(STRINGS ${tsv} lines ENCODING UTF-8)
  foreach(line IN LISTS lines)
    if(line STREQUAL "" OR line MATCHES "^#" OR line STREQUAL "family\tcode\tunicode")
      continue()
    endif()
    if(NOT line MATCHES "^([A-Za-z]+)\t0x([0-9A-Fa-f][0-9A-Fa-f]?)\tU\\+([0-9A-Fa-f]+)$")
      message(FATAL_ERROR "${tsv}: unreadable line \"${line}\"")
    endif()
    list(FIND families ${CMAKE_MATCH_1} family)
    if(family EQUAL -1)
      message(FATAL_ERROR "${tsv}: unknown family in \"${line}\"")
    endif()
    math(EXPR code "0x${CMAKE_MATCH_2}")
    if(DEFINED character_${family}_${code})
      message(FATAL_ERROR "${tsv}: code listed twice in \"${line}\"")
    endif()
    set(character_${family}_${code} "0x${CMAKE_MATCH_3}")
  endforeach()

  set(content "// Written by platform/fonts.cmake from platform/symbol-fonts.tsv; do not edit.\n")
  string(APPEND content "#include \"platform/symbol_fonts.h\"\n\nnamespace velmo {\n\n")
  string(APPEND content "const std::array<std::array<char32_t, 256>, 3> symbolFontCodes = {{\n")
  foreach(family RANGE 2)
    list(GET families ${family} name)
    string(APPEND content "    // ${name}\n    {{")
    foreach(code RANGE 255)
      math(EXPR column "${code} % 8")
      if(code GREATER 0 AND column EQUAL 0)
        string(APPEND content "\n     ")
      endif()
      if(DEFINED character_${family}_${code})
        string(APPEND content " ${character_${family}_${code}},")
      else()
        string(APPEND content " 0,")
      endif()
    endforeach()
    string(APPEND content "\n    }},\n")
  endforeach()
  string(APPEND content "}};\n\n}  // namespace velmo\n")

  file(WRITE ${output}.new "${content}")
  file(COPY_FILE ${output}.new ${output} ONLY_IF_DIFFERENT)
endfunction()

set(velmo_symbol_table ${CMAKE_CURRENT_LIST_DIR}/symbol-fonts.tsv)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${velmo_symbol_table})
velmo_write_symbol_font_table(${velmo_symbol_table}
                              ${CMAKE_CURRENT_BINARY_DIR}/symbol_font_codes.cpp)

target_sources(velmo_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/cp1251.cpp
  ${CMAKE_CURRENT_LIST_DIR}/font_answers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/font_catalogue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/font_face.cpp
  ${CMAKE_CURRENT_LIST_DIR}/symbol_fonts.cpp
  ${CMAKE_CURRENT_BINARY_DIR}/symbol_font_codes.cpp)
target_link_libraries(velmo_platform PRIVATE Freetype::Freetype Fontconfig::Fontconfig)
