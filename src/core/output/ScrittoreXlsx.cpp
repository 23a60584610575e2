#include "core/output/ScrittoreXlsx.h"

#include "core/output/ErroreEsportazione.h"
#include "core/output/Esportazione.h"
#include "core/output/ModelloEsportazione.h"
#include "core/storage/FileAtomico.h"
#include "core/storage/Testo.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <xlsxwriter.h>

namespace {

// Excel's limit: the header row and 1,048,575 cards.
constexpr qint64 RigheMassime = 1048576;

[[noreturn]] void Fallisci(const QString& percorso, lxw_error errore)
{
    QString causa;
    switch (errore) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        causa = QStringLiteral("memoria esaurita");
        break;
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
        causa = QStringLiteral("un testo supera i 32.767 caratteri di una cella");
        break;
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        ErroreEsportazione::lancia(QStringLiteral("scrivere"), percorso, errno);
    default:
        causa =
            QStringLiteral("errore della libreria xlsxwriter (%1)").arg(QLatin1String(lxw_strerror(errore)));
    }
    throw ErroreEsportazione(QStringLiteral("Impossibile scrivere il file \"%1\": %2.").arg(percorso, causa));
}

void Verifica(const QString& percorso, lxw_error errore)
{
    if (errore != LXW_NO_ERROR)
        Fallisci(percorso, errore);
}

// A text that holds what the format reads as an escaped character ("_x000D_"
// is a carriage return to Excel and LibreOffice) has its "_" escaped in turn
// as "_x005F_", so that it reads back as written; libxlsxwriter leaves it.
void EscapeXstring(QByteArray& testo)
{
    const auto esadecimale = [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
    };
    for (qsizetype i = testo.indexOf("_x"); i >= 0; i = testo.indexOf("_x", i + 1)) {
        if (i + 7 > testo.size() || testo[i + 6] != '_' ||
            !std::all_of(testo.constData() + i + 2, testo.constData() + i + 6, esadecimale))
            continue;
        testo.insert(i + 1, "x005F_");
        i += 6;
    }
}

} // namespace

bool ScrittoreXlsx::scrivi(const ModelloEsportazione& modello, const QString& percorso,
                           const RigheGriglia::Avanzamento& avanzamento)
{
    const qint64 righe = modello.rowCount();
    if (righe >= RigheMassime)
        throw ErroreEsportazione(
            QStringLiteral("Impossibile scrivere il file \"%1\": un foglio di lavoro contiene al massimo "
                           "%2 schede, l'archivio ne ha %3.")
                .arg(percorso)
                .arg(RigheMassime - 1)
                .arg(righe));
    FileAtomico temporaneo(percorso);
    errno = 0;
    if (!temporaneo.open(QIODevice::WriteOnly))
        ErroreEsportazione::lancia(QStringLiteral("creare"), percorso, errno);
    // The workbook is written by name: the name of the file just made, which
    // stands for that file whatever happens meanwhile to the names in the folder.
    const QByteArray nomeTemporaneo = "/proc/self/fd/" + QByteArray::number(temporaneo.handle());

    // Row by row, each written out before the next, so 100,000 cards take no
    // more memory than one.
    lxw_workbook_options opzioni{};
    opzioni.constant_memory = LXW_TRUE;
    errno = 0;
    std::unique_ptr<lxw_workbook, decltype(&lxw_workbook_free)> cartella(
        workbook_new_opt(nomeTemporaneo.constData(), &opzioni), lxw_workbook_free);
    if (!cartella)
        Fallisci(percorso, LXW_ERROR_MEMORY_MALLOC_FAILED);
    lxw_worksheet* foglio =
        workbook_add_worksheet(cartella.get(), Esportazione::nomeFoglio().toUtf8().constData());
    if (!foglio)
        Fallisci(percorso, LXW_ERROR_CREATING_TMPFILE);
    lxw_format* grassetto = workbook_add_format(cartella.get());
    if (!grassetto)
        Fallisci(percorso, LXW_ERROR_MEMORY_MALLOC_FAILED);
    format_set_bold(grassetto);

    for (int c = 1; c < ModelloEsportazione::Colonne; ++c) {
        Verifica(percorso, worksheet_set_column_pixels(foglio, c - 1, c - 1,
                                                       ModelloEsportazione::colonna(c).larghezza, nullptr));
        Verifica(percorso, worksheet_write_string(foglio, 0, c - 1,
                                                  ModelloEsportazione::intestazione(c).toUtf8().constData(),
                                                  grassetto));
    }
    worksheet_freeze_panes(foglio, 1, 0);

    std::array<QByteArrayView, RigheGriglia::Campi> campi;
    QByteArray cella;
    for (int r = 0; r < righe; ++r) {
        modello.byteRiga(r, campi);
        for (int c = 1; c < ModelloEsportazione::Colonne; ++c) {
            if (const QString* modifica = modello.modifica(r, c)) {
                cella = Rifila(*modifica).toUtf8();
            } else {
                cella.resize(3 * campi[c - 1].size());
                cella.resize(ScriviUtf8(cella.data(), campi[c - 1]) - cella.constData());
            }
            EscapeXstring(cella);
            // An empty text is no cell at all, as in the grid.
            if (!cella.isEmpty())
                Verifica(percorso, worksheet_write_string(foglio, r + 1, c - 1, cella.constData(), nullptr));
        }
        const qint64 fatte = r + 1;
        if (avanzamento && fatte % RigheGriglia::RighePerAvanzamento == 0 && !avanzamento(fatte, righe))
            return false;
    }
    if (avanzamento && !avanzamento(righe, righe))
        return false;

    // workbook_close frees the workbook whatever it returns.
    errno = 0;
    const lxw_error chiusura = workbook_close(cartella.release());
    Verifica(percorso, chiusura);
    errno = 0;
    if (!temporaneo.conferma())
        ErroreEsportazione::lancia(QStringLiteral("scrivere"), percorso, errno);
    return true;
}
