# Installing Albografo as a desktop program (cmake --install) and its Debian
# package (cpack -G DEB, in build/pacchetti). The executables go to bin; the
# files that come with the program (the guide and the password store of the
# first access) to share/albografo, where the program looks for them from its
# own folder; the menu entry and the icon to the freedesktop places.
include(GNUInstallDirs)

# src/core/CMakeLists.txt tells the program where this folder lies from bin.
set(ALBOGRAFO_CARTELLA_DOTAZIONE ${CMAKE_INSTALL_DATADIR}/albografo)

# The icon as PNG pictures of the usual theme sizes, drawn from its SVG.
set(ICONA_PROGRAMMA ${PROJECT_SOURCE_DIR}/resources/avvio/icona_app.svg)
set(LATI_ICONA 16 22 24 32 48 64 128 256 512)
set(CARTELLA_ICONE ${PROJECT_BINARY_DIR}/icone)
add_executable(disegna-icona ${PROJECT_SOURCE_DIR}/src/strumenti/disegna-icona.cpp)
target_link_libraries(disegna-icona PRIVATE Qt6::Gui Qt6::Svg)
set(ICONE_PNG)
set(ARGOMENTI_ICONE)
foreach(lato IN LISTS LATI_ICONA)
    list(APPEND ICONE_PNG ${CARTELLA_ICONE}/${lato}.png)
    list(APPEND ARGOMENTI_ICONE ${lato} ${CARTELLA_ICONE}/${lato}.png)
endforeach()
add_custom_command(OUTPUT ${ICONE_PNG}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CARTELLA_ICONE}
    COMMAND disegna-icona ${ICONA_PROGRAMMA} ${ARGOMENTI_ICONE}
    DEPENDS disegna-icona ${ICONA_PROGRAMMA}
    COMMENT "Program icon in the theme sizes"
    VERBATIM)
add_custom_target(icone ALL DEPENDS ${ICONE_PNG})

install(TARGETS albografo albografo-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Qt's charts and printing, which the program loads when first needed; it
# finds this folder from bin (src/gui/CMakeLists.txt).
install(TARGETS albografo-grafici albografo-stampa LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/albografo)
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

# The Debian package. dpkg-shlibdeps finds the libraries the executables and
# the modules link (Qt, the C++ runtime); the rest is what they use without
# linking it: libxlsxwriter and libsodium, which the program loads when it
# first writes a workbook or checks a password (cmake/LibrerieCaricate.cmake),
# Qt's SVG library and its image plugin, through which the windows draw their
# artwork, Qt's Italian translations for its own buttons, the fonts the
# windows are laid out with, xdg-open for the guide and the web links, the
# theme the icon belongs to, Qt's Wayland platform for Wayland desktops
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
dipendenza_libreria_caricata(pacchetto_xlsxwriter XLSXWRITER)
dipendenza_libreria_caricata(pacchetto_sodium SODIUM)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "${pacchetto_xlsxwriter}, ${pacchetto_sodium}, libqt6svg6, qt6-translations-l10n, fonts-liberation2, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, hicolor-icon-theme, qt6-wayland")
set(CPACK_STRIP_FILES ON)
include(CPack)
