/*
 * Reads the first sheet of an .xlsx workbook one row at a time and hands each cell on as the UTF-8
 * text the sheet shows. The constructor works in a fixed order: it finds the sheet through
 * workbook.xml and its relationships (also learning the 1904 date system), reads the styles into
 * m_stili and m_formati, and packs the shared strings into one UTF-8 buffer with offsets. Only
 * then does it open the sheet, which replaces the shared strings as m_flusso. prossima walks the
 * <row> elements, and leggiCella turns each <c> into text at its column. verifica checks every
 * part once its reading ends.
 */
#include "core/collections/LettoreXlsx.h"

#include "core/collections/ErroreImportazione.h"
#include "core/collections/FormatoNumero.h"

#include <QDate>
#include <QHash>

#include <cmath>

namespace {

// Excel's last column, XFD: a reference past it is no cell of a sheet.
constexpr int ColonneMassime = 16384;

// Undoes the escape with which the format writes characters XML cannot hold
// (_x000D_ for a carriage return).
QString SenzaEscape(QString testo)
{
    // An escape takes seven characters: "_x", four hex digits and "_". For example, "a_x000D_b"
    // finds i=1, reads "000D" as 13 and sees '_' at index 7, so it becomes "a", a carriage return,
    // then "b".
    qsizetype i = testo.indexOf(QLatin1String("_x"));
    while (i >= 0 && i + 7 <= testo.size()) {
        bool ok = false;
        const uint codice = QStringView(testo).sliced(i + 2, 4).toUInt(&ok, 16);
        if (ok && testo[i + 6] == u'_') {
            testo.replace(i, 7, QChar(static_cast<char16_t>(codice)));
            // The search starts after the inserted character, so the escaped underscore "_x005F_"
            // can open no new escape. "_x005F_x000D_" becomes "_x000D_" and stays literal, since
            // the search from index 1 finds no "_x".
            i = testo.indexOf(QLatin1String("_x"), i + 1);
        } else {
            // Not an escape: the search resumes past this "_x", leaving it as written.
            i = testo.indexOf(QLatin1String("_x"), i + 2);
        }
    }
    return testo;
}

// The 0-based column of a reference such as "AB12", or -1.
int Colonna(QStringView riferimento)
{
    // Only capital letters count, and the first other character ends the letters. For example,
    // "AB12" gives A → 1, then 1*26+2 = 28, so it returns 27. "XFD" gives 24, 630, then 16384,
    // which returns 16383.
    int colonna = 0;
    qsizetype i = 0;
    for (; i < riferimento.size() && riferimento[i] >= u'A' && riferimento[i] <= u'Z'; ++i) {
        colonna = colonna * 26 + (riferimento[i].unicode() - u'A' + 1);
        // Stopping as soon as the count passes the last column also keeps a long run of letters
        // from overflowing the int.
        if (colonna > ColonneMassime)
            return -1;
    }
    // A reference with no leading letter, such as "12" or "ab1", gives -1.
    return i == 0 ? -1 : colonna - 1;
}

// Appends a piece of a cell's text, keeping no more than TestoCella
// characters; blanks before the text, which a field never holds, are dropped
// once it is that long.
void Accoda(QString& testo, QStringView pezzo, bool& tagliato)
{
    testo += pezzo;
    if (testo.size() <= LettoreXlsx::TestoCella)
        return;
    qsizetype bianchi = 0;
    // Every character up to 0x20 counts as a blank, control characters included. Blanks are
    // trimmed only once the text is too long, so a short text keeps its leading blanks.
    while (bianchi < testo.size() && testo[bianchi].unicode() <= 0x20)
        ++bianchi;
    testo.remove(0, bianchi);
    // The text counts as cut only if it is still too long after the trim. A text of 1000 spaces
    // followed by 30 letters just shrinks to those 30 letters.
    if (testo.size() > LettoreXlsx::TestoCella) {
        testo.truncate(LettoreXlsx::TestoCella);
        tagliato = true;
    }
}

} // namespace

// nonValido is [[noreturn]], so a zip that is not valid stops construction here. m_totale is the
// size of the sheet part alone, so progress covers only the sheet, not the shared strings read
// before it.
LettoreXlsx::LettoreXlsx(const QString& percorso) : m_percorso(percorso), m_zip(percorso)
{
    if (!m_zip.valido())
        nonValido(m_zip.errore());
    const QString foglio = percorsoFoglio();
    leggiStili();
    leggiTestiCondivisi();
    apriParte(foglio);
    m_totale = m_flusso->parte->dimensione();
}

LettoreXlsx::~LettoreXlsx() = default;

void LettoreXlsx::nonValido(const QString& dettaglio) const
{
    ErroreImportazione::sorgenteIllegibile(
        m_percorso, dettaglio.isEmpty()
                        ? QStringLiteral("non è una cartella di lavoro .xlsx valida")
                        : QStringLiteral("non è una cartella di lavoro .xlsx valida (%1)").arg(dettaglio));
}

// A missing part returns nullptr only when it is optional; a missing required part throws. The XML
// is read through the guard, which wraps the part, so every unpacked byte passes the guard. The
// Flusso members are destroyed in reverse order: reader, then guard, then part.
std::unique_ptr<LettoreXlsx::Flusso> LettoreXlsx::apriFlusso(const QString& nome, bool facoltativa)
{
    if (!m_zip.contiene(nome)) {
        if (facoltativa)
            return nullptr;
        nonValido(QStringLiteral("manca %1").arg(nome));
    }
    auto flusso = std::make_unique<Flusso>();
    flusso->nome = nome;
    flusso->parte = m_zip.apri(nome);
    if (!flusso->parte)
        nonValido(m_zip.errore());
    flusso->guardia = std::make_unique<GuardiaXml>(flusso->parte.get());
    flusso->xml.setDevice(flusso->guardia.get());
    return flusso;
}

void LettoreXlsx::apriParte(const QString& nome)
{
    // The old part is destroyed before the next one opens, so only one is unpacked at a time.
    m_flusso.reset();
    m_flusso = apriFlusso(nome, false);
}

QString LettoreXlsx::percorsoFoglio()
{
    // The first sheet of the workbook, through its relationship.
    QString relazione;
    // Without workbook.xml, relazione stays empty, the relationships loop never runs and
    // sheet1.xml is used.
    if (const std::unique_ptr<Flusso> flusso = apriFlusso(QStringLiteral("xl/workbook.xml"), true)) {
        QXmlStreamReader& cartella = flusso->xml;
        while (!cartella.atEnd()) {
            if (cartella.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (cartella.name() == QLatin1String("workbookPr")) {
                const QStringView valore = cartella.attributes().value(QLatin1String("date1904"));
                m_dal1904 = valore == QLatin1String("1") || valore == QLatin1String("true");
            } else if (cartella.name() == QLatin1String("sheet") && relazione.isEmpty()) {
                // The id is matched by its local name, so the namespaced r:id attribute is found.
                // Only the first <sheet> sets relazione.
                for (const QXmlStreamAttribute& attributo : cartella.attributes()) {
                    if (attributo.name() == QLatin1String("id"))
                        relazione = attributo.value().toString();
                }
            }
        }
        // Called with conXml false: bad XML in these parts is tolerated, and only a damaged or
        // guarded part throws.
        verifica(*flusso, false);
    }
    const std::unique_ptr<Flusso> flusso = apriFlusso(QStringLiteral("xl/_rels/workbook.xml.rels"), true);
    QString foglio;
    while (flusso && !relazione.isEmpty() && foglio.isEmpty() && !flusso->xml.atEnd()) {
        QXmlStreamReader& relazioni = flusso->xml;
        if (relazioni.readNext() == QXmlStreamReader::StartElement &&
            relazioni.name() == QLatin1String("Relationship") &&
            relazioni.attributes().value(QLatin1String("Id")) == relazione) {
            const QString destinazione = relazioni.attributes().value(QLatin1String("Target")).toString();
            // A relative Target sits under xl/, so "worksheets/sheet2.xml" becomes
            // "xl/worksheets/sheet2.xml". A leading '/' means the zip root, so "/xl/s.xml" becomes
            // "xl/s.xml".
            foglio =
                destinazione.startsWith(u'/') ? destinazione.mid(1) : QStringLiteral("xl/") + destinazione;
        }
    }
    if (flusso)
        verifica(*flusso, false);
    // Or the name every writer gives the first sheet.
    return foglio.isEmpty() ? QStringLiteral("xl/worksheets/sheet1.xml") : foglio;
}

bool LettoreXlsx::formatoData(int numero, const QString& codice)
{
    // The built-in date and date-and-time formats.
    if ((numero >= 14 && numero <= 17) || numero == 22)
        return true;
    if (codice.isEmpty())
        return false;
    // Quoted text, escaped characters and [colour] or [$-locale] parts say
    // nothing; what remains shows a date when it has a day or a year in it.
    bool virgolette = false;
    bool parentesi = false;
    // For example, "[Red]0" is no date because the 'd' is inside brackets; "dd/mm/yyyy" is one.
    // "mm:ss" has no d or y, so a format showing only a time is not taken as a date.
    for (qsizetype i = 0; i < codice.size(); ++i) {
        const QChar c = codice[i];
        if (c == u'"') {
            virgolette = !virgolette;
        } else if (virgolette) {
            continue;
        } else if (c == u'\\') {
            // The character after a backslash is skipped, so "0\d" is no date.
            ++i;
        } else if (c == u'[') {
            parentesi = true;
        } else if (c == u']') {
            parentesi = false;
        } else if (!parentesi && (c == u'd' || c == u'D' || c == u'y' || c == u'Y')) {
            return true;
        }
    }
    return false;
}

void LettoreXlsx::leggiStili()
{
    const std::unique_ptr<Flusso> flusso = apriFlusso(QStringLiteral("xl/styles.xml"), true);
    if (!flusso)
        return;
    // Custom codes are collected from numFmt elements; a number with no custom code falls back to
    // the built-in code FormatoNumero knows for it.
    QHash<int, QString> codici;
    QHash<int, int> formati; // by number, the index in m_formati or -1
    QXmlStreamReader& xml = flusso->xml;
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("cellXfs"))
            inCellXfs = false;
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("numFmt")) {
            codici.insert(xml.attributes().value(QLatin1String("numFmtId")).toInt(),
                          xml.attributes().value(QLatin1String("formatCode")).toString());
        } else if (xml.name() == QLatin1String("cellXfs")) {
            inCellXfs = true;
        } else if (inCellXfs && xml.name() == QLatin1String("xf")) {
            const int numero = xml.attributes().value(QLatin1String("numFmtId")).toInt();
            const QString codice = codici.value(numero, FormatoNumero::codiceIncorporato(numero));
            Stile stile;
            stile.data = formatoData(numero, codice);
            if (!stile.data) {
                // Each format read once, however many styles use it.
                auto trovato = formati.constFind(numero);
                if (trovato == formati.cend()) {
                    std::optional<FormatoNumero> formato = FormatoNumero::leggi(codice);
                    // A code FormatoNumero cannot read is stored as -1, meaning plain figures. The
                    // -1 is cached too, so the code is not parsed again for the next style.
                    int indice = -1;
                    if (formato) {
                        indice = static_cast<int>(m_formati.size());
                        m_formati.push_back(std::move(*formato));
                    }
                    trovato = formati.insert(numero, indice);
                }
                stile.formato = *trovato;
            }
            m_stili.push_back(stile);
        }
    }
    verifica(*flusso, false);
}

QString LettoreXlsx::testoElemento(bool& tagliato)
{
    // As QXmlStreamReader::readElementText, but keeping what a field can hold.
    QString testo;
    while (!xml().atEnd()) {
        switch (xml().readNext()) {
        // Unlike readElementText, this joins the text through Accoda, so the kept text never grows
        // past TestoCella.
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference:
            Accoda(testo, xml().text(), tagliato);
            break;
        case QXmlStreamReader::ProcessingInstruction:
            // A processing instruction whose target is GuardiaXml::Taglio marks the text as cut
            // even when Accoda itself cut nothing.
            tagliato |= xml().processingInstructionTarget() == GuardiaXml::Taglio;
            break;
        case QXmlStreamReader::EndElement:
            return testo;
        case QXmlStreamReader::StartElement:
            // A nested element is an XML error, and verificaParte throws on it later.
            xml().raiseError(QStringLiteral("Expected character data."));
            return testo;
        default:
            break;
        }
    }
    return testo;
}

QString LettoreXlsx::testoRicco(bool& tagliato)
{
    // At the start of <si> or <is>; ends at its end.
    QString testo;
    // Counts the depth of phonetic <rPh> runs, so that a <t> inside one is left out.
    int fonetico = 0;
    while (!xml().atEnd()) {
        const QXmlStreamReader::TokenType token = xml().readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (xml().name() == QLatin1String("rPh"))
                ++fonetico;
            else if (xml().name() == QLatin1String("t") && fonetico == 0)
                Accoda(testo, testoElemento(tagliato), tagliato);
        } else if (token == QXmlStreamReader::EndElement) {
            if (xml().name() == QLatin1String("rPh"))
                --fonetico;
            else if (xml().name() == QLatin1String("si") || xml().name() == QLatin1String("is"))
                break;
        }
    }
    // The escapes are undone on the joined text, so an escape split across two runs is still
    // resolved.
    return SenzaEscape(testo);
}

void LettoreXlsx::leggiTestiCondivisi()
{
    // The leading 0 lets text i run from m_inizi[i] to m_inizi[i+1]. For example, the texts "ab"
    // and "c" give the buffer "abc" and the offsets {0,2,3}. With no shared strings the size stays
    // 1, so every "s" index fails the check in leggiCella.
    m_inizi.push_back(0);
    if (!m_zip.contiene(QStringLiteral("xl/sharedStrings.xml")))
        return;
    apriParte(QStringLiteral("xl/sharedStrings.xml"));
    while (!xml().atEnd()) {
        if (xml().readNext() == QXmlStreamReader::StartElement && xml().name() == QLatin1String("si")) {
            // The check runs before each text is added, so at most TestiCondivisiMassimi texts are
            // stored.
            if (static_cast<qsizetype>(m_condivisiTagliati.size()) == TestiCondivisiMassimi)
                nonValido(
                    QStringLiteral("xl/sharedStrings.xml ha più di %1 testi").arg(TestiCondivisiMassimi));
            bool tagliato = false;
            // No longer than the part: the offsets fit.
            m_testiCondivisi += testoRicco(tagliato).toUtf8();
            m_inizi.push_back(static_cast<quint32>(m_testiCondivisi.size()));
            m_condivisiTagliati.push_back(tagliato);
        }
    }
    verificaParte();
}

void LettoreXlsx::verifica(Flusso& flusso, bool conXml)
{
    // The XML may end before the part does: the rest is read too, a piece at
    // a time, so that the part's size and CRC-32 are checked.
    if (!flusso.xml.hasError() || !conXml) {
        // The rest is drained only when the XML is sound or its errors are ignored. Otherwise the
        // XML error below throws anyway, after the damage and guard checks.
        char resto[64 * 1024];
        while (flusso.parte->read(resto, sizeof resto) > 0) {
        }
    }
    if (flusso.parte->danneggiata())
        nonValido(flusso.parte->errorString());
    if (!flusso.guardia->errore().isEmpty())
        nonValido(QStringLiteral("%1 %2").arg(flusso.nome, flusso.guardia->errore()));
    if (conXml && flusso.xml.hasError())
        nonValido(flusso.xml.errorString());
    if (!flusso.parte->integra())
        nonValido();
}

QString LettoreXlsx::testoNumero(QStringView valore)
{
    bool ok = false;
    // Text that is not a finite number comes back as written.
    const double numero = valore.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(numero))
        return valore.toString();
    // Whole numbers as figures alone, however the sheet stored them ("12", "1.2E1").
    if (numero == std::floor(numero) && std::abs(numero) < 1e15)
        return QString::number(static_cast<qint64>(numero));
    // Fifteen digits, as the spreadsheet shows: 0.1 + 0.2 is 0,3.
    return QString::number(numero, 'g', 15).replace(u'.', u',');
}

QString LettoreXlsx::testoData(double seriale, bool dal1904)
{
    // A serial out of range gives an empty text, and leggiCella then shows the plain number
    // instead.
    if (!std::isfinite(seriale) || seriale < 0 || seriale > 2958465) // 31/12/9999
        return {};
    const QDate inizio = dal1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    // The fraction, which is the time of day, is dropped. With the 1900 system, 2.75 gives
    // 30/12/1899 plus 2 days, which is 01/01/1900.
    return inizio.addDays(static_cast<qint64>(std::floor(seriale))).toString(QStringLiteral("dd/MM/yyyy"));
}

void LettoreXlsx::leggiCella(int& colonna)
{
    const QXmlStreamAttributes attributi = xml().attributes();
    const QStringView riferimento = attributi.value(QLatin1String("r"));
    // A cell with no r attribute takes the next column; since prossima starts at -1, the first
    // such cell is column 0. A malformed r gives -1, so the cell is read but dropped below.
    colonna = riferimento.isEmpty() ? colonna + 1 : Colonna(riferimento);
    const QString tipo = attributi.value(QLatin1String("t")).toString();
    // Without an s attribute, toInt gives style 0.
    const int stile = attributi.value(QLatin1String("s")).toInt();

    QString valore;
    bool inLinea = false;
    bool tagliato = false;
    while (!xml().atEnd()) {
        const QXmlStreamReader::TokenType token = xml().readNext();
        if (token == QXmlStreamReader::EndElement && xml().name() == QLatin1String("c"))
            break;
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (xml().name() == QLatin1String("v")) {
            valore = testoElemento(tagliato);
        } else if (xml().name() == QLatin1String("is")) {
            valore = testoRicco(tagliato);
            inLinea = true;
        } else {
            // A formula, or whatever else a writer adds: only the value counts.
            xml().skipCurrentElement();
        }
    }
    // The whole <c> has been read even when its column is dropped, so the reader stands at the
    // next sibling.
    if (colonna < 0 || colonna >= ColonneMassime)
        return;

    QByteArray utf8;
    if (tipo == QLatin1String("s")) {
        bool ok = false;
        const qsizetype indice = valore.toLongLong(&ok);
        // A non-numeric or out-of-range index leaves the cell empty and not marked as cut.
        if (ok && indice >= 0 && indice + 1 < static_cast<qsizetype>(m_inizi.size())) {
            const auto i = static_cast<std::size_t>(indice);
            utf8 = QByteArray(m_testiCondivisi.constData() + m_inizi[i], m_inizi[i + 1] - m_inizi[i]);
            tagliato = m_condivisiTagliati[i];
        } else {
            tagliato = false;
        }
    } else if (inLinea) {
        utf8 = valore.toUtf8();
    } else if (tipo == QLatin1String("str") || tipo == QLatin1String("e")) {
        // Formula strings and error values carry the escapes; inline text had them undone in
        // testoRicco.
        utf8 = SenzaEscape(valore).toUtf8();
    } else if (tipo == QLatin1String("b")) {
        utf8 = valore.trimmed() == QLatin1String("1") ? "TRUE" : "FALSE";
    } else if (tipo == QLatin1String("d")) {
        // An ISO date-time keeps only its date part, and a value that cannot be read is kept as
        // written.
        const QDate data = QDate::fromString(valore.left(10), Qt::ISODate);
        utf8 = (data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : valore).toUtf8();
    } else if (!valore.isEmpty()) {
        QString testo;
        if (stile >= 0 && static_cast<std::size_t>(stile) < m_stili.size()) {
            const Stile& s = m_stili[static_cast<std::size_t>(stile)];
            if (s.data) {
                testo = testoData(valore.toDouble(), m_dal1904);
            } else if (s.formato >= 0) {
                bool ok = false;
                const double numero = valore.toDouble(&ok);
                if (ok && std::isfinite(numero))
                    testo = m_formati[static_cast<std::size_t>(s.formato)].testo(numero);
            }
        }
        // An empty result from a style, or no usable style, falls back to the plain figures.
        utf8 = (testo.isEmpty() ? testoNumero(valore) : testo).toUtf8();
    }

    const auto indice = static_cast<std::size_t>(colonna);
    if (m_celle.size() <= indice) {
        m_celle.resize(indice + 1);
        m_tagliate.resize(indice + 1);
    }
    // Columns between the last filled one and this cell are cleared, so a gap reads as empty
    // cells. For example, cells A and C give m_usate 1 and then 3, with index 1 emptied.
    for (; m_usate <= indice; ++m_usate) {
        m_celle[m_usate].clear();
        m_tagliate[m_usate] = false;
    }
    // m_celle never shrinks, so its buffers are reused from row to row.
    m_celle[indice] = std::move(utf8);
    m_tagliate[indice] = tagliato;
}

// The views point into m_celle and last only until the next call. The rows' own numbers are not
// read, so rows missing from the sheet produce no blank rows.
bool LettoreXlsx::prossima(std::vector<QByteArrayView>& celle)
{
    celle.clear();
    if (m_fine)
        return false;
    while (!xml().atEnd()) {
        if (xml().readNext() != QXmlStreamReader::StartElement || xml().name() != QLatin1String("row"))
            continue;
        m_usate = 0;
        int colonna = -1;
        while (!xml().atEnd()) {
            const QXmlStreamReader::TokenType token = xml().readNext();
            if (token == QXmlStreamReader::EndElement && xml().name() == QLatin1String("row"))
                break;
            if (token == QXmlStreamReader::StartElement) {
                if (xml().name() == QLatin1String("c"))
                    leggiCella(colonna);
                else
                    xml().skipCurrentElement();
            }
        }
        // An XML error inside a row throws here, rather than handing on a half-read row.
        if (xml().hasError())
            verificaParte();
        for (std::size_t i = 0; i < m_usate; ++i)
            celle.emplace_back(m_celle[i]);
        return true;
    }
    // At the end of the sheet the whole part is checked before the end is reported. m_fine makes
    // later calls return false without touching the reader.
    verificaParte();
    m_fine = true;
    return false;
}

qint64 LettoreXlsx::letti() const
{
    // The bytes unpacked so far from the current part. Once construction is done this is the
    // sheet, matching m_totale.
    return m_flusso ? m_flusso->parte->prodotti() : 0;
}
