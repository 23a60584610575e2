/*
 * Reads the rows of the program's .xls export, which is an HTML table rather than a binary
 * workbook. prepara rejects a file that starts like Excel's binary format or has no table, bounds
 * the table by its closing tag and reads the charset from the text before it. Each prossima finds
 * the next tr tag, splits it at td and th tags and decodes every cell into m_appoggio as UTF-8.
 * Character references are resolved, and bytes of 0x80 and up are taken as Windows-1252 unless the
 * head says UTF-8. Tags are found by cercaTag, which scans for "<" and compares names in lower
 * case.
 */
#include "core/collections/LettoreXls.h"

#include "core/collections/ErroreImportazione.h"
#include "core/storage/LettereAZ.h"
#include "core/storage/Testo.h"

#include <algorithm>
#include <cstring>

namespace {

// The bytes that may follow a tag's name, so "<tr>", "<tr/" and "<tr class" match "tr" but
// "<track" does not.
bool FineNome(char c)
{
    return c == '>' || c == '/' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The UTF-8 of a code point; what no text may hold becomes U+FFFD.
void AggiungiUtf8(QByteArray& uscita, char32_t c)
{
    if (c == 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = 0xFFFD;
    // For example, 0xE9 takes two bytes: 0xC0|(0xE9>>6) = 0xC3, then 0x80|(0xE9&0x3F) = 0xA9.
    if (c < 0x80) {
        uscita.append(static_cast<char>(c));
    } else if (c < 0x800) {
        uscita.append(static_cast<char>(0xC0 | (c >> 6)));
        uscita.append(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        uscita.append(static_cast<char>(0xE0 | (c >> 12)));
        uscita.append(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        uscita.append(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        uscita.append(static_cast<char>(0xF0 | (c >> 18)));
        uscita.append(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        uscita.append(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        uscita.append(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// The code point of a reference's name ("amp", "#233", "#xE9"), or 0.
char32_t Riferimento(QByteArrayView nome)
{
    if (nome.startsWith('#')) {
        // "#xE9" reads "E9" in base 16, giving 233; more than 8 digits, no digits or a value of 0
        // give 0, so the "&" is kept as text.
        const bool esadecimale = nome.size() > 1 && (nome[1] == 'x' || nome[1] == 'X');
        const QByteArrayView cifre = nome.sliced(esadecimale ? 2 : 1);
        if (cifre.isEmpty() || cifre.size() > 8)
            return 0;
        bool ok = false;
        const uint codice = cifre.toUInt(&ok, esadecimale ? 16 : 10);
        return ok && codice != 0 ? (codice > 0x10FFFF ? 0xFFFD : codice) : 0;
    }
    static const std::pair<QByteArrayView, char32_t> nomi[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", 0xA0},
    };
    for (const auto& [n, c] : nomi) {
        if (nome == n)
            return c;
    }
    // An unknown name gives 0 as well, and the caller keeps the "&".
    return 0;
}

} // namespace

LettoreXls::LettoreXls(const QString& percorso) : m_dati(leggiFile(percorso))
{
    prepara(percorso);
}

LettoreXls::LettoreXls(QByteArray byte, const QString& percorso) : m_dati(std::move(byte))
{
    prepara(percorso);
}

void LettoreXls::prepara(const QString& percorso)
{
    // Excel's own binary workbooks carry the same extension.
    if (m_dati.startsWith("\xD0\xCF\x11\xE0"))
        ErroreImportazione::sorgenteIllegibile(
            percorso,
            QStringLiteral("è una cartella di lavoro di Excel nel vecchio formato binario, che "
                           "il programma non legge; salvarla come .xlsx o .csv e importare quella"));
    const qsizetype tabella = cercaTag({"table"}, 0, m_dati.size());
    if (tabella < 0)
        ErroreImportazione::sorgenteIllegibile(
            percorso, QStringLiteral("non è un foglio di calcolo esportato da Albografo (non contiene "
                                     "una tabella)"));
    // Without a closing tag, rows are read up to the end of the file.
    const qsizetype fine = cercaTag({"/table"}, tabella, m_dati.size());
    m_fineTabella = fine < 0 ? m_dati.size() : fine;
    // The head before the table says in which charset the text is.
    const QByteArray testa = QByteArray(m_dati.constData(), tabella).toLower();
    m_utf8 = testa.contains("charset=utf-8") || testa.contains("charset=\"utf-8\"");
    m_posizione = tabella;
}

// Returns the offset of the "<" of the first tag in [da, fino) whose name is one of nomi (given in
// lower case), storing its index in quale; -1 when there is none. Each "<" is tried once, so a
// scan is linear in its range.
qsizetype LettoreXls::cercaTag(std::initializer_list<QByteArrayView> nomi, qsizetype da, qsizetype fino,
                               int* quale) const
{
    const char* dati = m_dati.constData();
    for (qsizetype i = da; i < fino;) {
        const auto* apertura = static_cast<const char*>(std::memchr(dati + i, '<', fino - i));
        if (!apertura)
            return -1;
        const qsizetype p = apertura - dati;
        int indice = 0;
        for (const QByteArrayView nome : nomi) {
            const qsizetype dopo = p + 1 + nome.size();
            // Also keeps the comparison below inside the range, since every byte it reads lies
            // before dopo.
            if (dopo < fino && FineNome(dati[dopo])) {
                qsizetype k = 0;
                while (k < nome.size() && MinuscolaAZ(dati[p + 1 + k]) == nome[k])
                    ++k;
                if (k == nome.size()) {
                    if (quale)
                        *quale = indice;
                    return p;
                }
            }
            ++indice;
        }
        i = p + 1;
    }
    return -1;
}

void LettoreXls::decodifica(QByteArrayView testo)
{
    // Runs that need nothing done are copied whole.
    qsizetype inizio = 0;
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const char c = testo[i];
        const bool alto = !m_utf8 && static_cast<std::uint8_t>(c) >= 0x80;
        if (c != '&' && !alto)
            continue;
        m_appoggio.append(testo.data() + inizio, i - inizio);
        inizio = i + 1;
        if (alto) {
            AggiungiUtf8(m_appoggio, DaWindows1252(static_cast<std::uint8_t>(c)));
            continue;
        }
        // A reference is short: its ";" is looked for within the next 12
        // bytes only, so a run of "&" takes linear time.
        const QByteArrayView seguito = testo.sliced(i + 1, std::min<qsizetype>(12, testo.size() - i - 1));
        // With no ";" indexOf gives -1, so puntoVirgola equals i, and "&;" gives i+1: neither
        // passes the check below.
        const qsizetype puntoVirgola = seguito.indexOf(';') + i + 1;
        if (puntoVirgola > i + 1) {
            if (const char32_t codice = Riferimento(testo.sliced(i + 1, puntoVirgola - i - 1))) {
                AggiungiUtf8(m_appoggio, codice);
                i = puntoVirgola;
                inizio = i + 1;
                continue;
            }
        }
        // Not a reference after all: the "&" stays.
        m_appoggio.append('&');
    }
    m_appoggio.append(testo.data() + inizio, testo.size() - inizio);
}

bool LettoreXls::prossima(std::vector<QByteArrayView>& celle)
{
    celle.clear();
    const qsizetype riga = cercaTag({"tr"}, m_posizione, m_fineTabella);
    if (riga < 0) {
        // Later calls start at the table's end and return false at once.
        m_posizione = m_fineTabella;
        return false;
    }
    // A row ends at its closing tag, or where the next one opens when that is missing.
    int quale = 0;
    qsizetype fineRiga = cercaTag({"/tr", "tr"}, riga + 1, m_fineTabella, &quale);
    if (fineRiga < 0)
        fineRiga = m_fineTabella;

    m_appoggio.clear();
    m_celle.clear();
    qsizetype i = riga + 1;
    for (;;) {
        // quale says whether the cell opened with td or th, so its own closing tag is looked for.
        const qsizetype cella = cercaTag({"td", "th"}, i, fineRiga, &quale);
        if (cella < 0)
            break;
        // Looked for within the row only: a tag that never closes costs no
        // more than its row.
        const auto* maggiore =
            static_cast<const char*>(std::memchr(m_dati.constData() + cella, '>', fineRiga - cella));
        if (!maggiore)
            break;
        const qsizetype chiusuraTag = maggiore - m_dati.constData();
        // A cell ends at its closing tag, at the next cell's opening tag, or at the row's end.
        qsizetype fineCella = cercaTag(
            {quale == 0 ? QByteArrayView("/td") : QByteArrayView("/th"), "td", "th"}, chiusuraTag, fineRiga);
        if (fineCella < 0)
            fineCella = fineRiga;
        const qsizetype inizio = m_appoggio.size();
        decodifica(QByteArrayView(m_dati).sliced(chiusuraTag + 1, fineCella - chiusuraTag - 1));
        // Offsets, not views, are kept while cells are added: appending to m_appoggio may move its
        // bytes, so the views are made only once the row is whole.
        m_celle.emplace_back(inizio, m_appoggio.size() - inizio);
        i = fineCella;
    }
    for (const auto& [inizio, lunghezza] : m_celle)
        celle.emplace_back(m_appoggio.constData() + inizio, lunghezza);
    // When the row had no "</tr", fineRiga is the next row's "<tr", which the next call finds
    // right at m_posizione.
    m_posizione = fineRiga;
    return true;
}
