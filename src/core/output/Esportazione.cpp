#include "core/output/Esportazione.h"

#include "core/output/ErroreEsportazione.h"
#include "core/output/FormuleCsv.h"
#include "core/output/ModelloEsportazione.h"
#include "core/output/ScrittoreXlsx.h"
#include "core/storage/CartellaProgramma.h"
#include "core/storage/FileAtomico.h"
#include "core/storage/Testo.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>

namespace {

// The head of the Xls file, through the opening of the header row.
constexpr char TestaXls[] =
    "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
    "xmlns:x=\"urn:schemas-microsoft-com:office:excel\" xmlns=\"http://www.w3.org/TR/REC-html40\">"
    "<head>"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
    "<!--[if gte mso 9]><xml>"
    "<x:ExcelWorkbook>"
    "<x:ExcelWorksheets>"
    "<x:ExcelWorksheet>"
    "<x:Name>Zevodudu Ruviroz</x:Name>"
    "<x:WorksheetOptions>"
    "<x:Selected/>"
    "<x:Panes>"
    "<x:Pane>"
    "<x:Number>1</x:Number>"
    "<x:ActiveRow>3</x:ActiveRow>"
    "</x:Pane>"
    "</x:Panes>"
    "<x:ProtectContents>False</x:ProtectContents>"
    "<x:ProtectObjects>False</x:ProtectObjects>"
    "<x:ProtectScenarios>False</x:ProtectScenarios>"
    "</x:WorksheetOptions>"
    "</x:ExcelWorksheet>"
    "</x:ExcelWorksheets>"
    "</x:ExcelWorkbook>"
    "</xml><![endif]-->"
    "</head>"
    "<body>"
    "<table x:str>"
    "<tr>";
constexpr char CodaXls[] = "</table></body></html>";

// Bytes gathered in a buffer and handed to the device in large writes. Rows
// are written straight into the buffer through a cursor, after asking for as
// much room as the row can take at most.
class Uscita
{
public:
    explicit Uscita(QIODevice& dispositivo)
        : m_dispositivo(dispositivo), m_buffer(std::make_unique_for_overwrite<char[]>(Capienza))
    {}

    // Where the next n bytes (n ≤ Capienza) go; the buffer is emptied first when they do not fit.
    char* spazio(qsizetype n)
    {
        if (m_usati + n > Capienza)
            svuota();
        return m_buffer.get() + m_usati;
    }
    // What was written at the cursor ends at fine.
    void avanza(const char* fine) { m_usati = fine - m_buffer.get(); }
    void aggiungi(QByteArrayView byte)
    {
        // An empty edit has no data at all to copy from.
        if (byte.isEmpty())
            return;
        if (byte.size() > Capienza) {
            svuota();
            scrivi(byte);
            return;
        }
        avanza(Copia(spazio(byte.size()), byte));
    }
    void svuota()
    {
        scrivi(QByteArrayView(m_buffer.get(), m_usati));
        m_usati = 0;
    }

    static char* Copia(char* cursore, QByteArrayView byte)
    {
        std::memcpy(cursore, byte.data(), byte.size());
        return cursore + byte.size();
    }

private:
    static constexpr qsizetype Capienza = qsizetype(1) << 20;

    void scrivi(QByteArrayView byte)
    {
        errno = 0;
        if (m_dispositivo.write(byte.data(), byte.size()) != byte.size()) {
            const auto* file = qobject_cast<QFileDevice*>(&m_dispositivo);
            ErroreEsportazione::lancia(QStringLiteral("scrivere"), file ? file->fileName() : QString(),
                                       errno);
        }
    }

    QIODevice& m_dispositivo;
    std::unique_ptr<char[]> m_buffer;
    qsizetype m_usati = 0;
};

constexpr QByteArrayView ApriRigaXls = "<tr>";
constexpr QByteArrayView ChiudiRigaXls = "</tr>";
// Every data cell is marked as text for both suites, each in the attribute its
// own HTML export writes: Excel's number format "@" in the style, Calc's in
// sdnum. Without them "007" opens as 7, "1E5" as 100000 and "=1+1" runs as a
// formula, whatever the x:str of the table says.
constexpr QByteArrayView ApriCellaXls =
    "<td style=\"text-align: left; mso-number-format:'\\@';\" sdnum=\"1040;0;@\">";
constexpr QByteArrayView ChiudiCellaXls = "</td>";

qsizetype Testo(const std::array<QByteArrayView, RigheGriglia::Campi>& campi)
{
    qsizetype byte = 0;
    for (const QByteArrayView campo : campi)
        byte += campo.size();
    return byte;
}

// The most a row of card texts can take: "&amp;", the longest escape, is five
// bytes for one.
qsizetype RigaMassimaXls(const std::array<QByteArrayView, RigheGriglia::Campi>& campi)
{
    return ApriRigaXls.size() + ChiudiRigaXls.size() +
           RigheGriglia::Campi * (ApriCellaXls.size() + ChiudiCellaXls.size()) + 5 * Testo(campi);
}

// Three UTF-8 bytes for one, or two for a doubled quote; per cell its quotes,
// the apostrophe before a formula and the separator; CR LF.
qsizetype RigaMassimaCsv(const std::array<QByteArrayView, RigheGriglia::Campi>& campi)
{
    return 3 * Testo(campi) + RigheGriglia::Campi * 4 + 2;
}

char* EscapeXls(char* cursore, char c)
{
    switch (c) {
    case '&':
        return Uscita::Copia(cursore, "&amp;");
    case '<':
        return Uscita::Copia(cursore, "&lt;");
    case '>':
        return Uscita::Copia(cursore, "&gt;");
    default:
        *cursore = c;
        return cursore + 1;
    }
}

// A card's text, already Windows-1252 and trimmed.
char* CellaXls(char* cursore, QByteArrayView testo)
{
    for (const char c : testo)
        cursore = EscapeXls(cursore, c);
    return cursore;
}

// Nearly no card holds "&", "<" or ">": the 23 texts of a row, which lie back
// to back, are searched for them at once, and a row without any is copied
// field by field, not looked at byte by byte.
bool DaEscapeXls(const std::array<QByteArrayView, RigheGriglia::Campi>& campi)
{
    const char* inizio = campi.front().data();
    const auto byte = static_cast<std::size_t>(campi.back().data() + campi.back().size() - inizio);
    return std::memchr(inizio, '&', byte) || std::memchr(inizio, '<', byte) || std::memchr(inizio, '>', byte);
}

// An edit: any character at all, so one the code page lacks becomes a
// reference to its code point (a lone surrogate to U+FFFD's).
QByteArray CellaXls(const QString& testo)
{
    QByteArray byte;
    char escape[5];
    for (qsizetype i = 0; i < testo.size(); ++i) {
        char32_t c = testo[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < testo.size() && testo[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(testo[i], testo[i + 1]);
            ++i;
        } else if (QChar::isSurrogate(c)) {
            c = QChar::ReplacementCharacter;
        }
        if (const std::optional<char> carattere = ByteWindows1252(c))
            byte.append(escape, EscapeXls(escape, *carattere) - escape);
        else
            byte.append("&#").append(QByteArray::number(static_cast<uint>(c))).append(';');
    }
    return byte;
}

bool SpecialeCsv(char c)
{
    return c == ';' || c == '"' || c == '\r' || c == '\n';
}

// A cell with a separator, a quote or a line break goes between quotes, its
// quotes doubled; a text a spreadsheet would run as a formula goes after an
// apostrophe. ASCII is the same in Windows-1252 and UTF-8, so a card's text is
// looked at before it is converted.
char* CellaCsv(char* cursore, QByteArrayView windows1252)
{
    const bool formula = FormuleCsv::daProteggere(windows1252);
    if (std::none_of(windows1252.begin(), windows1252.end(), SpecialeCsv)) {
        if (formula)
            *cursore++ = '\'';
        return ScriviUtf8(cursore, windows1252);
    }
    *cursore++ = '"';
    if (formula)
        *cursore++ = '\'';
    qsizetype inizio = 0;
    for (qsizetype i = 0; i < windows1252.size(); ++i) {
        if (windows1252[i] == '"') {
            cursore = ScriviUtf8(cursore, windows1252.sliced(inizio, i + 1 - inizio));
            *cursore++ = '"';
            inizio = i + 1;
        }
    }
    cursore = ScriviUtf8(cursore, windows1252.sliced(inizio));
    *cursore++ = '"';
    return cursore;
}

QByteArray CellaCsv(const QString& testo)
{
    QByteArray utf8 = testo.toUtf8();
    if (FormuleCsv::daProteggere(utf8))
        utf8.prepend('\'');
    if (std::none_of(utf8.begin(), utf8.end(), SpecialeCsv))
        return utf8;
    return '"' + QByteArray(utf8).replace('"', "\"\"") + '"';
}

// Writes the rows through scriviRiga, telling avanzamento as it goes.
bool ScriviRighe(qint64 righe, const Esportazione::Avanzamento& avanzamento,
                 const std::function<void(int)>& scriviRiga)
{
    for (int r = 0; r < righe; ++r) {
        scriviRiga(r);
        const qint64 fatte = r + 1;
        if (avanzamento && fatte % RigheGriglia::RighePerAvanzamento == 0 && !avanzamento(fatte, righe))
            return false;
    }
    return !avanzamento || avanzamento(righe, righe);
}

} // namespace

QString Esportazione::percorsoPredefinito()
{
    return CartellaProgramma::file(QStringLiteral("Raccolta_Fumetti.xls"));
}

std::optional<Esportazione::Formato> Esportazione::formato(const QString& percorso)
{
    const QString estensione = QFileInfo(percorso).suffix().toLower();
    if (estensione == QLatin1String("xls"))
        return Formato::Xls;
    if (estensione == QLatin1String("xlsx"))
        return Formato::Xlsx;
    if (estensione == QLatin1String("csv"))
        return Formato::Csv;
    return std::nullopt;
}

QString Esportazione::domandaConferma()
{
    return QStringLiteral("L'esportazione dei dati in Excel pu\u00f2 richiedere diversi minuti a seconda del "
                          "numero di schede presenti in archivio.\r\n\r\nSi vuole esportare i dati adesso?");
}

QString Esportazione::domandaApertura()
{
    return QStringLiteral(
        "Le schede in archivio sono state esportate con successo.\r\n\r\nSi vuole aprire il file di Excel?");
}

QString Esportazione::domandaChiusura()
{
    return QStringLiteral("Le modifiche apportate alla griglia non sono state esportate.\r\n\r\nSi vuole "
                          "esportarle prima di chiudere?");
}

QString Esportazione::nomeFoglio()
{
    return QStringLiteral("Zevodudu Ruviroz");
}

bool Esportazione::scriviXls(const ModelloEsportazione& modello, QIODevice& dispositivo,
                             const Avanzamento& avanzamento)
{
    Uscita uscita(dispositivo);
    uscita.aggiungi(TestaXls);
    for (int c = 1; c < ModelloEsportazione::Colonne; ++c) {
        uscita.aggiungi("<td style=\"text-align: left; font-weight: bold;\" width=");
        uscita.aggiungi(QByteArray::number(ModelloEsportazione::colonna(c).larghezzaFile));
        uscita.aggiungi(">");
        uscita.aggiungi(InWindows1252(ModelloEsportazione::intestazione(c)));
        uscita.aggiungi(ChiudiCellaXls);
    }
    uscita.aggiungi(ChiudiRigaXls);
    std::array<QByteArrayView, RigheGriglia::Campi> campi;
    const bool finita = ScriviRighe(modello.rowCount(), avanzamento, [&](int r) {
        modello.byteRiga(r, campi);
        const qsizetype massimo = RigaMassimaXls(campi);
        const bool escape = DaEscapeXls(campi);
        char* cursore = Uscita::Copia(uscita.spazio(massimo), ApriRigaXls);
        for (int c = 1; c < ModelloEsportazione::Colonne; ++c) {
            cursore = Uscita::Copia(cursore, ApriCellaXls);
            if (const QString* modifica = modello.modifica(r, c)) {
                uscita.avanza(cursore);
                uscita.aggiungi(CellaXls(Rifila(*modifica)));
                cursore = uscita.spazio(massimo);
            } else {
                cursore = escape ? CellaXls(cursore, campi[c - 1]) : Uscita::Copia(cursore, campi[c - 1]);
            }
            cursore = Uscita::Copia(cursore, ChiudiCellaXls);
        }
        uscita.avanza(Uscita::Copia(cursore, ChiudiRigaXls));
    });
    if (!finita)
        return false;
    uscita.aggiungi(CodaXls);
    uscita.svuota();
    return true;
}

bool Esportazione::scriviCsv(const ModelloEsportazione& modello, QIODevice& dispositivo,
                             const Avanzamento& avanzamento)
{
    Uscita uscita(dispositivo);
    uscita.aggiungi("\xEF\xBB\xBF");
    for (int c = 1; c < ModelloEsportazione::Colonne; ++c) {
        if (c > 1)
            uscita.aggiungi(";");
        uscita.aggiungi(CellaCsv(ModelloEsportazione::intestazione(c)));
    }
    uscita.aggiungi("\r\n");
    std::array<QByteArrayView, RigheGriglia::Campi> campi;
    const bool finita = ScriviRighe(modello.rowCount(), avanzamento, [&](int r) {
        modello.byteRiga(r, campi);
        const qsizetype massimo = RigaMassimaCsv(campi);
        char* cursore = uscita.spazio(massimo);
        for (int c = 1; c < ModelloEsportazione::Colonne; ++c) {
            if (c > 1)
                *cursore++ = ';';
            if (const QString* modifica = modello.modifica(r, c)) {
                uscita.avanza(cursore);
                uscita.aggiungi(CellaCsv(Rifila(*modifica)));
                cursore = uscita.spazio(massimo);
            } else {
                cursore = CellaCsv(cursore, campi[c - 1]);
            }
        }
        *cursore++ = '\r';
        *cursore++ = '\n';
        uscita.avanza(cursore);
    });
    if (!finita)
        return false;
    uscita.svuota();
    return true;
}

bool Esportazione::esporta(const ModelloEsportazione& modello, const QString& percorso, Formato formato,
                           const Avanzamento& avanzamento)
{
    if (formato == Formato::Xlsx)
        return ScrittoreXlsx::scrivi(modello, percorso, avanzamento);

    // Written beside the target and renamed only once synced: until then the
    // earlier file stays whole, and it is never written in place, not even
    // when the folder refuses a new file.
    FileAtomico file(percorso);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        ErroreEsportazione::lancia(QStringLiteral("creare"), percorso, errno);
    const bool finita = formato == Formato::Xls ? scriviXls(modello, file, avanzamento)
                                                : scriviCsv(modello, file, avanzamento);
    if (!finita) {
        file.annulla();
        return false;
    }
    errno = 0;
    if (!file.conferma())
        ErroreEsportazione::lancia(QStringLiteral("scrivere"), percorso, errno);
    return true;
}
