# cpack (scripts/package): a Debian package of what cmake --install puts under /usr, its
# library dependencies found by dpkg-shlibdeps. The package's own documents (copyright and
# changelog) and the AppStream description go in with the install itself.
include(GNUInstallDirs)
set(VELMO_CHANGELOG_GZ ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
# A native package's changelog, compressed without a name or time stamp, so that the same
# sources give the same package.
execute_process(COMMAND gzip -9nc ${CMAKE_CURRENT_SOURCE_DIR}/data/changelog
                OUTPUT_FILE ${VELMO_CHANGELOG_GZ})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS data/changelog)
install(FILES data/copyright ${VELMO_CHANGELOG_GZ} DESTINATION share/doc/velmo)

# The manual pages, written in scdoc's source form (docs/man/*.scd) and compressed without a
# name or time stamp.
find_program(VELMO_SCDOC scdoc)
set(velmo_manuals velmo-cli)
if(VELMO_WITH_QT)
  list(APPEND velmo_manuals velmo)
endif()
if(VELMO_SCDOC)
  foreach(manual IN LISTS velmo_manuals)
    set(page ${CMAKE_CURRENT_BINARY_DIR}/man/${manual}.1.gz)
    add_custom_command(OUTPUT ${page}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/man
      COMMAND sh -c "\"$1\" <\"$2\" | gzip -9n >\"$3\"" sh ${VELMO_SCDOC}
              ${CMAKE_CURRENT_SOURCE_DIR}/docs/man/${manual}.1.scd ${page}
      DEPENDS docs/man/${manual}.1.scd VERBATIM)
    list(APPEND velmo_manual_pages ${page})
  endforeach()
  add_custom_target(velmo_manuals ALL DEPENDS ${velmo_manual_pages})
  install(FILES ${velmo_manual_pages} DESTINATION share/man/man1)
else()
  message(WARNING "scdoc is not installed: the manual pages are not made (scripts/setup installs it)")
endif()
if(VELMO_WITH_QT)
  install(FILES data/io.github.velmo.Velmo.metainfo.xml DESTINATION share/metainfo)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Velmo developers <velmo@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "designer of office seals and their inked impression")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Velmo lays text rings along a round or polygonal outline, a frame band,\n\
a centre picture or centre lines and stars, and renders the seal's inked\n\
impression as an exact raster image to save or print. Its interface is in\n\
Russian. velmo-cli makes seals without a window, many at a time, from design\n\
files, tables and JSON.")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fonts that the start design's "Arial" and "Times New Roman" resolve to.
# qt6-translations-l10n puts Qt's own dialogs and buttons in Russian.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2, qt6-translations-l10n")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
