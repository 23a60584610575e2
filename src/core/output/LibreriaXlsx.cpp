/*
 * Loads the libxlsxwriter functions at run time and fills the class's function pointers with them,
 * one symbol name per pointer. caricata hands every caller the same instance, held in a
 * function-local static. The constructor looks up all ten symbols and only then checks the
 * loader's error text. A non-empty error text becomes an ErroreEsportazione naming both the target
 * file and the library.
 */
#include "LibreriaXlsx.h"

#include "ErroreEsportazione.h"

namespace {

// Marked noreturn, so the constructor never goes on with a pointer left null once an error is
// found.
[[noreturn]] void Manca(const QString& percorso, const char* nome, const char* dettaglio)
{
    throw ErroreEsportazione(
        QStringLiteral("Impossibile scrivere il file \"%1\": non si può caricare la libreria %2, che serve a "
                       "scrivere i file .xlsx (%3).")
            .arg(percorso, QString::fromLocal8Bit(nome), QString::fromLocal8Bit(dettaglio)));
}

} // namespace

const LibreriaXlsx& LibreriaXlsx::caricata(const QString& percorso)
{
    // A local static is built once even when threads race for it, and built
    // again by the next caller when building it threw.
    static const LibreriaXlsx libreria(ALBOGRAFO_LIBRERIA_XLSXWRITER, percorso);
    return libreria;
}

LibreriaXlsx::LibreriaXlsx(const char* nome, const QString& percorso) : m_libreria(nome)
{
    m_libreria.risolvi(workbook_new_opt, "workbook_new_opt");
    m_libreria.risolvi(workbook_add_worksheet, "workbook_add_worksheet");
    m_libreria.risolvi(workbook_add_format, "workbook_add_format");
    m_libreria.risolvi(workbook_close, "workbook_close");
    m_libreria.risolvi(lxw_workbook_free, "lxw_workbook_free");
    m_libreria.risolvi(format_set_bold, "format_set_bold");
    m_libreria.risolvi(worksheet_set_column_pixels, "worksheet_set_column_pixels");
    m_libreria.risolvi(worksheet_write_string, "worksheet_write_string");
    m_libreria.risolvi(worksheet_freeze_panes, "worksheet_freeze_panes");
    m_libreria.risolvi(lxw_strerror, "lxw_strerror");
    // Checked once, after all ten lookups: any non-empty error text throws, so an instance that
    // was built has passed this check.
    if (!m_libreria.errore().isEmpty())
        Manca(percorso, nome, m_libreria.errore().constData());
}
