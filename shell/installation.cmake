# Installation and the Debian package. The program finds its help files through the current directory,
# so the desktop entry starts it in the folder that holds them.
set(_teilen ${CMAKE_SOURCE_DIR}/share)
set(KALVO_DATEN_RELATIV ${CMAKE_INSTALL_DATADIR}/kalvo)

install(FILES ${_teilen}/K_HILFE.HTM ${_teilen}/KALVO.TXT DESTINATION ${KALVO_DATEN_RELATIV})
install(FILES ${_teilen}/kalvo.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${_teilen}/org.example.kalvo.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The lesson file type: the desktop finds it in the shared MIME database, built from this definition.
install(FILES ${_teilen}/mime/packages/kalvo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)

install(CODE "
  set(KALVO_BIN_RELATIV \"${CMAKE_INSTALL_BINDIR}\")
  set(KALVO_DATEN_RELATIV \"${KALVO_DATEN_RELATIV}\")
  set(KALVO_ANWENDUNGEN_RELATIV \"${CMAKE_INSTALL_DATADIR}/applications\")
  set(KALVO_DESKTOP_VORLAGE \"${_teilen}/kalvo.desktop.in\")
  include(\"${CMAKE_CURRENT_LIST_DIR}/desktop_eintrag.cmake\")
")
# Without a package the install refreshes the desktop's caches itself, so that a double-click on a lesson
# file opens Kalvo at once; a package (DESTDIR set) leaves that to the system's triggers.
install(CODE "
  if(\"\$ENV{DESTDIR}\" STREQUAL \"\")
    find_program(KALVO_MIME_DATENBANK update-mime-database)
    if(KALVO_MIME_DATENBANK)
      execute_process(COMMAND \"\${KALVO_MIME_DATENBANK}\" \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/mime\")
    endif()
    find_program(KALVO_DESKTOP_DATENBANK update-desktop-database)
    if(KALVO_DESKTOP_DATENBANK)
      execute_process(COMMAND \"\${KALVO_DESKTOP_DATENBANK}\" \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\")
    endif()
  endif()
")

set(CPACK_PACKAGE_NAME kalvo)
set(CPACK_PACKAGE_VENDOR "Kalvo-Projekt")
set(CPACK_PACKAGE_CONTACT "Kalvo-Projekt <kalvo@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Lernprogramm zum linearen Markt (Angebot und Nachfrage)")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR DEB)
# With DESTDIR the install step sees the package's real prefix (/usr), which the desktop entry needs.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_NAME kalvo)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Kalvo-Projekt <kalvo@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_PACKAGE_DESCRIPTION
    "Kalvo berechnet das Gleichgewicht eines Marktes mit linearem Angebot und\nlinearer Nachfrage, zeichnet das Preis-Mengen-Diagramm und zeigt\nAnpassungsprozesse, Renten, Mengensteuern, Elastizitäten und Fixpreise.")
# The platform plugin (xcb) lives in a separate package (the program brings its icon rendered, so no
# icon engine plugin is needed); Liberation Sans gives the diagram's texts Arial's widths.
# Listed by hand rather than by dpkg-shlibdeps, so that packaging needs no dpkg-dev.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), libqt6svg6 (>= 6.4), qt6-qpa-plugins (>= 6.4), libuemf0, fonts-liberation2, libstdc++6 (>= 12)")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
include(CPack)
