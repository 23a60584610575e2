# Installing Albografo as a desktop program (cmake --install) and its Debian
# package (cpack -G DEB, in build/pacchetti). The executables go to bin; the
# files that come with the program (the guide and the password store of the
# first access) to share/albografo, where the program looks for them from its
# own folder; the menu entry and the icon to the freedesktop places.
include(GNUInstallDirs)

# src/core/CMakeLists.txt tells the program where this folder lies from bin.
set(ALBOGRAFO_CARTELLA_DOTAZIONE ${CMAKE_INSTALL_DATADIR}/albografo)

install(TARGETS albografo albografo-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The reports of albografo-cli, which it starts itself: no command of its own.
install(TARGETS albografo-cli-pdf RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/albografo)
# The build writes the store readable by its owner only, as every store is;
# the installed one is only a model that every user's first start copies.
install(FILES ${PROJECT_BINARY_DIR}/src/Guida.pdf ${PROJECT_BINARY_DIR}/src/unins000.dll
    DESTINATION ${ALBOGRAFO_CARTELLA_DOTAZIONE}
    PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(FILES ${PROJECT_SOURCE_DIR}/pacchetto/albografo.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
set(TEMA_ICONE ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${ICONA_PROGRAMMA} DESTINATION ${TEMA_ICONE}/scalable/apps RENAME albografo.svg)
foreach(lato IN LISTS LATI_ICONA)
    install(FILES ${CARTELLA_ICONE}/${lato}.png DESTINATION ${TEMA_ICONE}/${lato}x${lato}/apps
        RENAME albografo.png)
endforeach()

# What Debian wants beside every package's programs, which cmake --install puts
# in the same places: the copyright, the changelog and a manual page for each
# command, with the maker's addresses and the version of this build. The
# changelog and the pages are compressed as Debian compresses them, gzip -9n:
# with no name nor time inside, the same sources give the same bytes.
set(CARTELLA_DOCUMENTI ${PROJECT_BINARY_DIR}/documenti)
configure_file(${PROJECT_SOURCE_DIR}/pacchetto/copyright.in ${CARTELLA_DOCUMENTI}/copyright @ONLY)
set(DOCUMENTI_COMPRESSI)
foreach(documento changelog albografo.1 albografo-cli.1)
    configure_file(${PROJECT_SOURCE_DIR}/pacchetto/${documento}.in ${CARTELLA_DOCUMENTI}/${documento} @ONLY)
    add_custom_command(OUTPUT ${CARTELLA_DOCUMENTI}/${documento}.gz
        COMMAND gzip -9nkf ${documento}
        WORKING_DIRECTORY ${CARTELLA_DOCUMENTI}
        DEPENDS ${CARTELLA_DOCUMENTI}/${documento}
        VERBATIM)
    list(APPEND DOCUMENTI_COMPRESSI ${CARTELLA_DOCUMENTI}/${documento}.gz)
endforeach()
add_custom_target(documenti ALL DEPENDS ${DOCUMENTI_COMPRESSI})
install(FILES ${CARTELLA_DOCUMENTI}/copyright ${CARTELLA_DOCUMENTI}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/albografo)
install(FILES ${CARTELLA_DOCUMENTI}/albografo.1.gz ${CARTELLA_DOCUMENTI}/albografo-cli.1.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The Debian package. dpkg-shlibdeps finds the libraries the executables link
# (Qt, libsodium, libxlsxwriter, minizip, the C++ runtime); the package names
# besides them only what no executable links: Qt's Italian translations for its
# own buttons and the fonts the windows are laid out with, which the program
# reads as files. It recommends xdg-open for the guide and the web links, the
# theme the icon belongs to and Qt's Wayland platform for Wayland desktops
# (without it the program runs through XWayland). The file triggers of
# desktop-file-utils and gtk-update-icon-cache refresh the menu and the icon
# cache on install and removal, so the package needs no scripts of its own.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME albografo)
set(CPACK_PACKAGE_VENDOR Albografo)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/pacchetti)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "gestione di raccolte di fumetti")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Albografo cataloga le raccolte di fumetti: una scheda per ogni albo, con la
foto della copertina e i file allegati, ricerche, elenco degli albi mancanti,
stampe ed esportazione in un foglio di calcolo. Le raccolte di ogni utente
si trovano nella sua cartella dei dati, ~/.local/share/Albografo.")
set(CPACK_PACKAGE_CONTACT ${ALBOGRAFO_EMAIL_ASSISTENZA})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Albografo <${ALBOGRAFO_EMAIL_ASSISTENZA}>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${ALBOGRAFO_SITO_PRODUTTORE})
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, fonts-liberation2, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, hicolor-icon-theme, qt6-wayland")
set(CPACK_STRIP_FILES ON)
include(CPack)
