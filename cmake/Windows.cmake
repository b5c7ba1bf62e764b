# The Windows build (scripts/windows, cross-compiled with cmake/mingw-w64.cmake): every library
# is static, so what their static forms need besides is linked here; the programs get their
# icon; the install tree is the folder a Windows user unpacks or the installer fills:
#   velmo.exe, velmo-cli.exe, assets\ (the program's pictures), fonts\fonts.conf (fontconfig
#   looks for it in "fonts" beside the program), qt.conf and translations\ (Qt's Russian texts).
find_package(ZLIB REQUIRED)
find_package(EXPAT REQUIRED)
set_property(TARGET Freetype::Freetype APPEND PROPERTY INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)
set_property(TARGET Fontconfig::Fontconfig APPEND PROPERTY INTERFACE_LINK_LIBRARIES
             Freetype::Freetype EXPAT::EXPAT)

# The icon, made from the program's 48-pixel picture (ImageMagick), as the first resource of
# both programs.
find_program(VELMO_CONVERT convert REQUIRED)
set(VELMO_ICON ${CMAKE_BINARY_DIR}/velmo.ico)
add_custom_command(OUTPUT ${VELMO_ICON}
  COMMAND ${VELMO_CONVERT} ${VELMO_SOURCE_ROOT}/data/icons/hicolor/48x48/apps/velmo.png
          -define icon:auto-resize=48,32,16 ${VELMO_ICON}
  DEPENDS ${VELMO_SOURCE_ROOT}/data/icons/hicolor/48x48/apps/velmo.png)
file(WRITE ${CMAKE_BINARY_DIR}/velmo.rc "1 ICON \"${VELMO_ICON}\"\n")
set_source_files_properties(${CMAKE_BINARY_DIR}/velmo.rc PROPERTIES OBJECT_DEPENDS ${VELMO_ICON})
add_library(velmo_icon OBJECT ${CMAKE_BINARY_DIR}/velmo.rc)
target_link_libraries(velmo-cli PRIVATE velmo_icon)

install(TARGETS velmo-cli RUNTIME DESTINATION .)
install(FILES assets/rusgerb.bmp assets/r1.bmp assets/r2.bmp assets/r3.bmp assets/r4.bmp
        DESTINATION assets)
install(FILES data/windows/fonts.conf DESTINATION fonts)
if(EXISTS ${VELMO_SOURCE_ROOT}/COPYING)
  install(FILES COPYING DESTINATION . RENAME COPYING.txt)
endif()
if(VELMO_WITH_QT)
  target_link_libraries(velmo PRIVATE velmo_icon)
  # A window program: no console opens beside it.
  set_target_properties(velmo PROPERTIES WIN32_EXECUTABLE ON)
  install(TARGETS velmo RUNTIME DESTINATION .)
  install(FILES data/windows/qt.conf DESTINATION .)
  install(FILES /usr/share/qt6/translations/qtbase_ru.qm DESTINATION translations)
endif()
