#pragma once

#include <QColor>

// The program's palette, each colour named for where it is used.
namespace Colori {

// Backgrounds of the windows, top of their gradients.
inline constexpr QColor Finestra{0x42, 0x7A, 0xA8}; // creation, list and editor windows
inline constexpr QColor Avvio{0x67, 0x92, 0xB7};    // start window
inline constexpr QColor Acciaio{0x46, 0x82, 0xB4};  // steel blue: page borders, separator, photo windows
inline constexpr QColor Grigio{0xD3, 0xD3, 0xD3};   // attached-files window
inline constexpr QColor Guida{0xBF, 0xD8, 0xEF};    // help window, bottom
inline constexpr QColor Marchio{0x35, 0x25, 0x25};  // copyright window, bottom
inline constexpr QColor Perla{0xEE, 0xED, 0xED};    // export window

// Surfaces on the panels.
inline constexpr QColor Sezione{0xC8, 0xD6, 0xE3};      // light-blue section, frame borders
inline constexpr QColor Foto{0xE0, 0xE9, 0xF1};         // behind the photo frame
inline constexpr QColor PulsantiFoto{0xA8, 0xC4, 0xDC}; // top of the photo buttons' bar
inline constexpr QColor Arancio{0xF3, 0x9C, 0x12};      // the missing flag's box
inline constexpr QColor Fascia{0x30, 0x30, 0xDD};       // name band and status bar
inline constexpr QColor Piastra{0xFF, 0xEB, 0xCD};      // plates behind the large buttons
inline constexpr QColor Testata{0xC5, 0xCF, 0xD9};      // border of the attachments' header
inline constexpr QColor Allegato{0xA8, 0xCA, 0xE5};     // top of an attachment slot
inline constexpr QColor Istruzioni{0xF4, 0xF8, 0xFC};   // the search window's instructions
inline constexpr QColor Filtri{0xD9, 0xDE, 0xE4};       // top of the search filters' box
inline constexpr QColor Accesso{0x7D, 0xA9, 0xCD};      // top of the login window's title band
inline constexpr QColor Grano{0xF5, 0xDE, 0xB3};        // border of the help window's top bar
inline constexpr QColor Contenitore{0xE4, 0xEC, 0xF4};  // top of the about window's container
inline constexpr QColor Ardesia{0x6A, 0x5A, 0xCD};      // slate blue: the export window's hint bar
inline constexpr QColor RigaAlterna{0xEE, 0xF3, 0xF8};  // every other row of a grid

// Text and outlines.
inline constexpr QColor Didascalia{0x1B, 0x24, 0x30}; // captions over the boxes
inline constexpr QColor BluScuro{0x1E, 0x4E, 0x8C};   // the card position, focus rings
inline constexpr QColor CianoScuro{0x00, 0x8B, 0x8B}; // search progress and count
inline constexpr QColor Cremisi{0xDC, 0x14, 0x3C};    // the double-click hint, help titles, waits
inline constexpr QColor Verde{0x00, 0x80, 0x00};      // the number of collections
inline constexpr QColor Link{0x00, 0x00, 0x8B};       // links
inline constexpr QColor Premuto{0xFF, 0xA5, 0x00};    // a link while a mouse button is held on it

} // namespace Colori
