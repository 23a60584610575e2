#pragma once

#include "app/LibreriaDinamica.h"

#include <QString>

#include <xlsxwriter.h>

// The functions of libxlsxwriter that the .xlsx export calls, found in the
// library when the first workbook is written rather than linked: the library
// and what it brings (libcrypto, minizip) would otherwise be loaded at every
// start of the program, which writes a workbook seldom. The signatures are
// the header's own, so a library that does not match them fails to build.
class LibreriaXlsx
{
public:
    // The library the build was made with, loaded by the first caller (once,
    // whatever the thread). ErroreEsportazione, naming percorso, when it cannot
    // be loaded; a later call tries again.
    static const LibreriaXlsx& caricata(const QString& percorso);

    // Loads the library of that name; ErroreEsportazione, naming percorso and
    // the library, when it or one of its functions is not there.
    LibreriaXlsx(const char* nome, const QString& percorso);

    // Named as in the library, so calls read as its documentation.
    decltype(&::workbook_new_opt) workbook_new_opt = nullptr;
    decltype(&::workbook_add_worksheet) workbook_add_worksheet = nullptr;
    decltype(&::workbook_add_format) workbook_add_format = nullptr;
    decltype(&::workbook_close) workbook_close = nullptr;
    decltype(&::lxw_workbook_free) lxw_workbook_free = nullptr;
    decltype(&::format_set_bold) format_set_bold = nullptr;
    decltype(&::worksheet_set_column_pixels) worksheet_set_column_pixels = nullptr;
    decltype(&::worksheet_write_string) worksheet_write_string = nullptr;
    decltype(&::worksheet_freeze_panes) worksheet_freeze_panes = nullptr;
    decltype(&::lxw_strerror) lxw_strerror = nullptr;

private:
    LibreriaDinamica m_libreria;
};
