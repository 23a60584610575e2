#include "LibreriaXlsx.h"

#include "ErroreEsportazione.h"

#include <dlfcn.h>
#include <type_traits>

namespace {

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

LibreriaXlsx::LibreriaXlsx(const char* nome, const QString& percorso)
    : m_libreria(::dlopen(nome, RTLD_NOW | RTLD_LOCAL))
{
    if (!m_libreria)
        Manca(percorso, nome, ::dlerror());
    const auto risolvi = [&](auto& funzione, const char* simbolo) {
        void* indirizzo = ::dlsym(m_libreria, simbolo);
        if (!indirizzo) {
            const QByteArray dettaglio = QByteArray("manca la funzione ") + simbolo;
            ::dlclose(m_libreria);
            Manca(percorso, nome, dettaglio.constData());
        }
        funzione = reinterpret_cast<std::remove_reference_t<decltype(funzione)>>(indirizzo);
    };
    risolvi(workbook_new_opt, "workbook_new_opt");
    risolvi(workbook_add_worksheet, "workbook_add_worksheet");
    risolvi(workbook_add_format, "workbook_add_format");
    risolvi(workbook_close, "workbook_close");
    risolvi(lxw_workbook_free, "lxw_workbook_free");
    risolvi(format_set_bold, "format_set_bold");
    risolvi(worksheet_set_column_pixels, "worksheet_set_column_pixels");
    risolvi(worksheet_write_string, "worksheet_write_string");
    risolvi(worksheet_freeze_panes, "worksheet_freeze_panes");
    risolvi(lxw_strerror, "lxw_strerror");
}

LibreriaXlsx::~LibreriaXlsx()
{
    ::dlclose(m_libreria);
}
