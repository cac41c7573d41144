# The program as the desktop sees it once installed (menu entry, icons, AppStream description, manual page) and the Debian package CPack builds of it.
set(ZAUCH_APP_ID org.example.zauchnik)

install(FILES packaging/${ZAUCH_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/${ZAUCH_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES packaging/icons/${size}x${size}/zauchnik.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES packaging/zauchnik.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The manual pages (English, and Russian) and the change log are installed
# compressed, without a time stamp in the archive; the copyright file beside
# the change log.
foreach(doc zauchnik.1 zauchnik.ru.1 changelog)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${doc}.gz
    COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/packaging/${doc} > ${CMAKE_BINARY_DIR}/${doc}.gz
    DEPENDS ${CMAKE_SOURCE_DIR}/packaging/${doc} VERBATIM)
endforeach()
add_custom_target(zauchnik_manual ALL DEPENDS ${CMAKE_BINARY_DIR}/zauchnik.1.gz ${CMAKE_BINARY_DIR}/zauchnik.ru.1.gz
  ${CMAKE_BINARY_DIR}/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/zauchnik.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/zauchnik.ru.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man1 RENAME zauchnik.1.gz)
install(FILES ${CMAKE_BINARY_DIR}/changelog.gz packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package: build/zauchnik_<version>_<arch>.deb (scripts/package.sh).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zauchnik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tray trainer for memorising foreign words")
set(CPACK_PACKAGE_DESCRIPTION "Zauchnik waits in the notification area and now and then shows a word
with its translation in a small window above the others: every few minutes,
at random times within a range, or when its icon is clicked. Dictionaries are
text or HTML files; a table editor makes and changes them. The interface is
in Russian.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Zauchnik developers <${ZAUCH_EMAIL}>")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ZAUCH_SITE_URL}/zauch.html")
# Libraries the program and its modules link (Qt Charts among them, for the
# statistics window; ICU, named here too, for the names of languages in
# Russian) come from dpkg-shlibdeps;
# these are used without being linked: the engine's helper process, the X11
# platform plugin, Qt's Russian texts, the fonts, the sound and the desktop's
# "open", and a synthesizer for words said aloud; SQLite, loaded only while
# the progress file is open, is a dependency all the same, and so are the
# libraries of the module that reads other programs' packages (zip, zstd,
# protobuf's small runtime), loaded only when a package is imported.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libqt6webenginecore6-bin, qt6-qpa-plugins, qt6-translations-l10n, fonts-liberation2 | fonts-dejavu-core, libsqlite3-0, libzip4, libzstd1, \
libprotobuf-lite32, libicu72")
# qt6-wayland: a Wayland session without Xwayland runs the program natively.
# Words are said through speech-dispatcher and its eSpeak NG module, which has
# a voice for every language of the lessons (it is speech-dispatcher's default
# module once installed, nothing to set up); Flite speaks English only.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
  "libpulse0, xdg-utils, qt6-speech-speechd-plugin, speech-dispatcher-espeak-ng | qt6-speech-flite-plugin, qt6-wayland")
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR})
include(CPack)
