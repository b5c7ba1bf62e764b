# cmake --install: the programs in bin/, their pictures in share/velmo/ (the picture look-up
# tries <program's folder>/../share/velmo, so the two folders stay side by side), and for the
# window its desktop entry, icon and the file type of design files.
install(TARGETS velmo-cli RUNTIME DESTINATION bin)
install(FILES assets/rusgerb.bmp assets/r1.bmp assets/r2.bmp assets/r3.bmp assets/r4.bmp
        DESTINATION share/velmo)

if(VELMO_WITH_QT)
  install(TARGETS velmo RUNTIME DESTINATION bin)
  install(FILES data/velmo.desktop DESTINATION share/applications)
  install(FILES data/velmo.xml DESTINATION share/mime/packages)
  install(FILES data/icons/hicolor/48x48/apps/velmo.png DESTINATION share/icons/hicolor/48x48/apps)
  install(FILES data/icons/hicolor/scalable/apps/velmo.svg
          DESTINATION share/icons/hicolor/scalable/apps)

  # A package leaves the file-type and application caches to the system's own triggers
  # (DESTDIR is set then); an install straight into a prefix refreshes them, so that design
  # files are known and open with Velmo at once.
  install(CODE [[
    if("$ENV{DESTDIR}" STREQUAL "")
      find_program(VELMO_UPDATE_MIME_DATABASE update-mime-database)
      find_program(VELMO_UPDATE_DESKTOP_DATABASE update-desktop-database)
      if(VELMO_UPDATE_MIME_DATABASE)
        execute_process(COMMAND "${VELMO_UPDATE_MIME_DATABASE}" "${CMAKE_INSTALL_PREFIX}/share/mime")
      endif()
      if(VELMO_UPDATE_DESKTOP_DATABASE)
        execute_process(COMMAND "${VELMO_UPDATE_DESKTOP_DATABASE}"
                                "${CMAKE_INSTALL_PREFIX}/share/applications")
      endif()
    endif()
  ]])
endif()
