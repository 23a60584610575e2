/*
 * Writes a PDF 1.4 file straight to a QIODevice while the report is drawn. nuovoOggetto reserves
 * an object number, and writing the object records its byte offset, so objects can be written in
 * any order. The catalogue, page tree and resources are reserved in the constructor but written
 * only in termina, once all pages and fonts are known. Drawing calls append operators to the
 * current page's buffer, and chiudiPagina flushes that buffer as a compressed stream plus a page
 * object. Faces are collected as text is drawn, and each glyph records its character. termina then
 * embeds each face as a subset font, writes the cross-reference table and trailer, and throws if
 * any write failed. It must be the last call.
 */
#include "grafica/output/TelaPdf.h"

#include "grafica/output/ErroreReport.h"
#include "grafica/output/SottoinsiemeTrueType.h"

#include <QBuffer>
#include <QDateTime>
#include <QIODevice>
#include <QImageWriter>
#include <QtEndian>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// 1 mm is about 2.835 pt.
constexpr double PuntiPerMm = 72 / 25.4;
// Fast and still a tenth of the size: a 100,000-line list packs from 32 MB to 1.5 MB.
constexpr int LivelloCompressione = 1;
constexpr int QualitaJpeg = 90;

// Base 10. 24 characters hold any qint64, sign included.
void Intero(QByteArray& byte, qint64 valore)
{
    char cifre[24];
    const auto fine = std::to_chars(cifre, cifre + sizeof cifre, valore).ptr;
    byte.append(cifre, fine - cifre);
}

// Thousandths are far below what any printer resolves.
void Numero(QByteArray& byte, double valore)
{
    // Rounds to thousandths and drops trailing zeros, then adds the separating space: 3.14159
    // gives "3.142 ", 1.05 gives "1.05 ", 2 gives "2 ". Values that round to zero, such as
    // -0.0004, print "0 " without a sign.
    qint64 millesimi = std::llround(valore * 1000);
    if (millesimi < 0) {
        byte.append('-');
        millesimi = -millesimi;
    }
    Intero(byte, millesimi / 1000);
    if (int resto = int(millesimi % 1000)) {
        char cifre[4] = {'.', char('0' + resto / 100), char('0' + resto / 10 % 10), char('0' + resto % 10)};
        int lunghezza = 4;
        while (cifre[lunghezza - 1] == '0')
            --lunghezza;
        byte.append(cifre, lunghezza);
    }
    byte.append(' ');
}

// An indirect reference "n 0 R"; every object here has generation 0.
QByteArray Riferimento(int numero)
{
    QByteArray byte;
    Intero(byte, numero);
    return byte + " 0 R";
}

// A PostScript name: letters and digits of the face's name.
QByteArray NomePostScript(const QRawFont& faccia)
{
    // Drops every character that is neither an ASCII letter or digit nor a hyphen: "Courier New"
    // and "Regular" give "CourierNew-Regular".
    QByteArray nome;
    const QString testo = faccia.familyName() + QLatin1Char('-') + faccia.styleName();
    for (QChar c : testo)
        if (c.isLetterOrNumber() && c.unicode() < 128)
            nome.append(char(c.unicode()));
        else if (c == QLatin1Char('-'))
            nome.append('-');
    return nome;
}

// Gives UTF-16BE with a byte order mark as a hex string, one 4-digit group per UTF-16 unit, so
// surrogate pairs come out as two groups.
QByteArray Utf16Esadecimale(const QString& testo)
{
    QByteArray byte = "<FEFF";
    for (QChar c : testo)
        byte += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return byte + '>';
}

} // namespace

struct TelaPdf::Carattere
{
    CarattereReport report; // its face; sizes vary from line to line
    QByteArray nome;        // in the pages' resources: F1, F2, …
    // The number reserved for the face's Type0 font object. Page resources name it from the start;
    // the object itself is written in termina.
    int oggetto = 0;
    QList<char16_t> caratteri; // by glyph: the character it was drawn for, 0 when unused
    quint32 spazio = 0;        // the blank's glyph
};

TelaPdf::TelaPdf(QIODevice& uscita, const QPageLayout& pagina, const QString& titolo)
    : m_uscita(uscita), m_titolo(titolo)
{
    // Page size in points; m_altezza is also what y() flips against.
    const QSizeF carta = pagina.fullRect(QPageLayout::Point).size();
    m_larghezza = carta.width();
    m_altezza = carta.height();
    // Entry 0 is the free head of the cross-reference table, so real objects are numbered from 1.
    m_posizioni.append(0);
    scrivi("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
    m_catalogo = nuovoOggetto();
    m_alberoPagine = nuovoOggetto();
    m_risorse = nuovoOggetto();
    m_contenuto.reserve(64 * 1024);
}

TelaPdf::~TelaPdf() = default;

int TelaPdf::nuovoOggetto()
{
    // -1 until the object is written and its offset recorded.
    m_posizioni.append(-1);
    return int(m_posizioni.size() - 1);
}

void TelaPdf::scrivi(const QByteArray& byte)
{
    // A short write only sets the flag and counting goes on; termina reports the error after the
    // whole file is out.
    if (m_uscita.write(byte) != byte.size())
        m_errore = true;
    m_scritti += byte.size();
}

void TelaPdf::scriviOggetto(int numero, const QByteArray& corpo)
{
    // The offset must be taken before the header is written, since the table points at "n 0 obj".
    m_posizioni[numero] = m_scritti;
    QByteArray testa;
    Intero(testa, numero);
    scrivi(testa + " 0 obj\n" + corpo + "\nendobj\n");
}

void TelaPdf::scriviFlusso(int numero, const QByteArray& dizionario, const QByteArray& dati, bool comprimi)
{
    // qCompress puts the length in front of a zlib stream, which is FlateDecode.
    const QByteArray compressi =
        comprimi && !dati.isEmpty() ? qCompress(dati, LivelloCompressione).mid(4) : dati;
    QByteArray testa = "<< " + dizionario;
    if (comprimi && !dati.isEmpty())
        testa += " /Filter /FlateDecode";
    testa += " /Length ";
    Intero(testa, compressi.size());
    testa += " >>\nstream\n";
    m_posizioni[numero] = m_scritti;
    QByteArray numeroOggetto;
    Intero(numeroOggetto, numero);
    scrivi(numeroOggetto + " 0 obj\n" + testa);
    scrivi(compressi);
    scrivi("\nendstream\nendobj\n");
}

double TelaPdf::x(double mm) const
{
    return mm * PuntiPerMm;
}

double TelaPdf::y(double mm) const
{
    // PDF's origin is the bottom left, so y is flipped. On A4 portrait (841.89 pt high), 10 mm
    // from the top becomes 841.89 − 28.35 = 813.54.
    return m_altezza - mm * PuntiPerMm;
}

void TelaPdf::numero(double valore)
{
    Numero(m_contenuto, valore);
}

void TelaPdf::colore(const QColor& colore, const char* operatore)
{
    // Fill operators ("rg") start with 'r' and stroke ones ("RG") do not. Only the fill colour is
    // cached, so a repeated fill colour is not written again; stroke colours always are.
    const bool riempimento = operatore[0] == 'r';
    if (riempimento && m_riempimento == colore)
        return;
    numero(colore.redF());
    numero(colore.greenF());
    numero(colore.blueF());
    m_contenuto.append(operatore).append('\n');
    if (riempimento)
        m_riempimento = colore;
}

void TelaPdf::chiudiPagina()
{
    // Closes an open clip's q before the stream ends, so every page's q and Q balance.
    if (m_ritagliato)
        m_contenuto.append("Q\n");
    m_ritagliato = false;
    const int contenuto = nuovoOggetto();
    scriviFlusso(contenuto, QByteArray(), m_contenuto, true);
    const int pagina = nuovoOggetto();
    QByteArray corpo = "<< /Type /Page /Parent " + Riferimento(m_alberoPagine) + " /MediaBox [0 0 ";
    corpo += QByteArray::number(m_larghezza, 'f', 3) + ' ' + QByteArray::number(m_altezza, 'f', 3);
    corpo += "] /Resources " + Riferimento(m_risorse) + " /Contents " + Riferimento(contenuto) + " >>";
    scriviOggetto(pagina, corpo);
    m_pagine.append(pagina);
    m_contenuto.clear();
    // The cache is cleared because the next page's stream starts from the default graphics state.
    m_riempimento = QColor();
}

void TelaPdf::nuovaPagina()
{
    // The next page's content goes on accumulating in the emptied buffer. termina closes the last
    // page, so a file always has at least one page.
    chiudiPagina();
}

void TelaPdf::rettangolo(const QRectF& area, const QColor& riempimento, const QColor& bordo,
                         double spessoreBordo)
{
    // Uses the rectangle's bottom edge because re takes the lower left corner in PDF space.
    auto percorso = [&] {
        numero(x(area.left()));
        numero(y(area.bottom()));
        numero(area.width() * PuntiPerMm);
        numero(area.height() * PuntiPerMm);
        m_contenuto.append("re ");
    };
    if (riempimento.isValid()) {
        colore(riempimento, "rg");
        percorso();
        m_contenuto.append("f\n");
    }
    if (bordo.isValid() && spessoreBordo > 0) {
        colore(bordo, "RG");
        numero(spessoreBordo * PuntiPerMm);
        // The width and a mitred join are written with every outline, since neither is cached.
        m_contenuto.append("w 0 j ");
        percorso();
        m_contenuto.append("S\n");
    }
}

void TelaPdf::immagine(const QRectF& area, const QImage& immagine)
{
    if (immagine.isNull())
        return;
    // Images are keyed by cacheKey, so the same QImage drawn on many pages is embedded once. The
    // reference adds an empty name to the map until the image is written.
    QByteArray& nome = m_immagini[immagine.cacheKey()];
    if (nome.isEmpty()) {
        // Three components whatever the source, as the dictionary says.
        const QImage rgb = immagine.convertToFormat(QImage::Format_RGB32);
        QByteArray jpeg;
        QBuffer dati(&jpeg);
        dati.open(QIODevice::WriteOnly);
        QImageWriter scrittore(&dati, "jpeg");
        scrittore.setQuality(QualitaJpeg);
        if (!scrittore.write(rgb))
            throw ErroreReport(QStringLiteral("impossibile comprimere l'immagine del report: %1.")
                                   .arg(scrittore.errorString()));
        const int oggetto = nuovoOggetto();
        QByteArray dizionario = "/Type /XObject /Subtype /Image /Width ";
        Intero(dizionario, rgb.width());
        dizionario += " /Height ";
        Intero(dizionario, rgb.height());
        dizionario += " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /DCTDecode";
        scriviFlusso(oggetto, dizionario, jpeg, false);
        // Named after it was added to the map, so the first image is Im1, the second Im2.
        nome = "Im" + QByteArray::number(m_immagini.size());
        m_dizionarioImmagini += '/' + nome + ' ' + Riferimento(oggetto) + ' ';
    }
    // cm maps the unit square of the image onto area, and q … Q keeps that matrix to this image.
    m_contenuto.append("q ");
    numero(area.width() * PuntiPerMm);
    m_contenuto.append("0 0 ");
    numero(area.height() * PuntiPerMm);
    numero(x(area.left()));
    numero(y(area.bottom()));
    m_contenuto.append("cm /").append(nome).append(" Do Q\n");
}

TelaPdf::Carattere& TelaPdf::carattere(const CarattereReport& richiesto)
{
    // Faces match by family and boldness only, since the size goes into each line's Tf. m_ultimo
    // skips the search when consecutive lines share a face.
    auto uguale = [&](const Carattere& c) {
        return c.report.grassetto() == richiesto.grassetto() && c.report.famiglia() == richiesto.famiglia();
    };
    if (m_ultimo && uguale(*m_ultimo))
        return *m_ultimo;
    for (const auto& c : m_caratteri)
        if (uguale(*c)) {
            m_ultimo = c.get();
            return *m_ultimo;
        }
    auto nuovo = std::make_unique<Carattere>();
    nuovo->report = richiesto;
    nuovo->nome = "F" + QByteArray::number(qsizetype(m_caratteri.size() + 1));
    nuovo->oggetto = nuovoOggetto();
    const QByteArray maxp = richiesto.faccia().fontTable("maxp");
    // One slot per glyph of the face, with the count taken from maxp offset 4; a face without maxp
    // gets none.
    nuovo->caratteri.resize(maxp.size() >= 6 ? qFromBigEndian<quint16>(maxp.constData() + 4) : 0);
    // A face with no blank glyph gets 0, and the glifo != 0 test below then never treats a glyph
    // as a blank.
    nuovo->spazio = richiesto.glifi(QStringLiteral(" ")).value(0);
    m_caratteri.push_back(std::move(nuovo));
    m_ultimo = m_caratteri.back().get();
    return *m_ultimo;
}

void TelaPdf::testo(const QPointF& lineaDiBase, const CarattereReport& carattere, const QColor& colore,
                    const QString& testo)
{
    if (testo.isEmpty())
        return;
    Carattere& usato = this->carattere(carattere);
    const QList<quint32> glifi = carattere.glifi(testo);
    // Only when there is one glyph per UTF-16 unit does glyph i belong to testo[i]; otherwise
    // every newly recorded glyph maps to U+FFFD.
    const bool unoPerUno = glifi.size() == testo.size();
    this->colore(colore, "rg");
    m_contenuto.append("BT /").append(usato.nome).append(' ');
    numero(carattere.punti());
    m_contenuto.append("Tf ");
    numero(x(lineaDiBase.x()));
    numero(y(lineaDiBase.y()));
    m_contenuto.append("Td [(");
    // Two bytes per glyph (Identity-H), written straight into the page's
    // buffer: a long list is mostly this loop. A run of blanks (the columns
    // of a list line) is a move instead, far shorter than its glyphs.
    constexpr qsizetype BlanchiDaSaltare = 4;
    const qsizetype quanti = glifi.size();
    qsizetype i = 0;
    while (i < quanti) {
        const qsizetype inizio = m_contenuto.size();
        // Reserves the worst case, 4 bytes per glyph with both bytes escaped; the buffer is cut
        // back to what was written after the loop.
        m_contenuto.resize(inizio + 4 * (quanti - i));
        char* scrivi = m_contenuto.data() + inizio;
        qsizetype blanchi = 0;
        for (; i < quanti; ++i) {
            const quint32 glifo = glifi[i];
            // Runs of fewer than 4 blanks are written as glyphs; a longer run breaks out to become
            // a move.
            if (glifo == usato.spazio && glifo != 0) {
                blanchi = 1;
                while (i + blanchi < quanti && glifi[i + blanchi] == usato.spazio)
                    ++blanchi;
                if (blanchi >= BlanchiDaSaltare)
                    break;
                blanchi = 0;
            }
            // The first character drawn with a glyph is the one recorded; a non-zero entry also
            // marks the glyph as used for the subset.
            if (glifo < quint32(usato.caratteri.size()) && usato.caratteri[glifo] == 0)
                usato.caratteri[glifo] = unoPerUno && !testo[i].isSurrogate() ? testo[i].unicode() : 0xFFFD;
            // A literal string escapes its delimiters and the carriage
            // return, which a reader would turn into a line feed.
            for (const char byte : {char(glifo >> 8), char(glifo & 0xFF)}) {
                if (byte == '(' || byte == ')' || byte == '\\') {
                    *scrivi++ = '\\';
                    *scrivi++ = byte;
                } else if (byte == '\r') {
                    *scrivi++ = '\\';
                    *scrivi++ = 'r';
                } else
                    *scrivi++ = byte;
            }
        }
        m_contenuto.resize(scrivi - m_contenuto.constData());
        if (blanchi > 0) {
            // In thousandths of the font size, leftwards positive.
            m_contenuto.append(") ");
            // A blank 1229 units wide in a 2048-unit em, repeated 6 times, gives -6 × 1229 × 1000
            // / 2048 = -3600.586: a move to the right.
            numero(-blanchi * carattere.avanzamento(usato.spazio) * 1000.0 / carattere.unitaPerEm());
            m_contenuto.append('(');
            // Steps past the run just replaced by the move.
            i += blanchi;
        }
    }
    m_contenuto.append(")] TJ ET\n");
}

void TelaPdf::ritaglia(const QRectF& area)
{
    // Only one level of clip is kept: an open clip is popped first, so the new area replaces the
    // old one instead of narrowing it.
    if (m_ritagliato)
        m_contenuto.append("Q ");
    m_contenuto.append("q ");
    numero(x(area.left()));
    numero(y(area.bottom()));
    numero(area.width() * PuntiPerMm);
    numero(area.height() * PuntiPerMm);
    m_contenuto.append("re W n\n");
    m_ritagliato = true;
    m_riempimento = QColor(); // restored with the state at the end of the clip
}

void TelaPdf::liberaRitaglio()
{
    if (!m_ritagliato)
        return;
    m_contenuto.append("Q\n");
    m_ritagliato = false;
    m_riempimento = QColor();
}

void TelaPdf::scriviCarattere(const Carattere& carattere)
{
    const QRawFont& faccia = carattere.report.faccia();
    // A glyph counts as used when a character was recorded for it; glyph 0 is kept by the subset
    // in any case.
    QList<bool> usati(carattere.caratteri.size());
    for (qsizetype g = 0; g < usati.size(); ++g)
        usati[g] = carattere.caratteri[g] != 0;
    const QByteArray programma = SottoinsiemeTrueType::crea(faccia, usati);
    if (programma.isEmpty())
        throw ErroreReport(
            QStringLiteral("il carattere \"%1\" non pu\u00f2 essere incluso nel PDF: non \u00e8 "
                           "un carattere TrueType.")
                .arg(faccia.familyName()));
    const int unitaPerEm = carattere.report.unitaPerEm();
    // Scales font units to the 1000 units per em of PDF glyph space.
    auto mille = [&](double unita) {
        return qint64(std::lround(unita * 1000 / unitaPerEm));
    };

    // A subset's name begins with six capitals of its own.
    QByteArray etichetta = "ALBOG";
    // Five fixed capitals plus one taken from the object number modulo 26: object 7 gives 'H'.
    etichetta.append(char('A' + (carattere.oggetto % 26)));
    const QByteArray nome = etichetta + '+' + NomePostScript(faccia);

    const int file = nuovoOggetto();
    QByteArray dizionarioFile = "/Length1 ";
    Intero(dizionarioFile, programma.size());
    scriviFlusso(file, dizionarioFile, programma, true);

    const QByteArray head = faccia.fontTable("head");
    // Offsets 36 to 42 of head hold xMin, yMin, xMax and yMax as signed 16-bit values.
    auto leggi = [&](int offset) {
        return qint16(qFromBigEndian<quint16>(head.constData() + offset));
    };
    QByteArray descrittore = "<< /Type /FontDescriptor /FontName /" + nome + " /Flags 4 /FontBBox [";
    for (int offset : {36, 38, 40, 42}) {
        Intero(descrittore, mille(leggi(offset)));
        descrittore += ' ';
    }
    descrittore += "] /ItalicAngle 0 /Ascent ";
    Intero(descrittore, mille(faccia.ascent()));
    descrittore += " /Descent ";
    // QRawFont gives the descent as a positive distance below the baseline, while the descriptor
    // wants it negative.
    Intero(descrittore, -mille(faccia.descent()));
    descrittore += " /CapHeight ";
    Intero(descrittore, mille(faccia.ascent()));
    descrittore += " /StemV 80 /FontFile2 " + Riferimento(file) + " >>";
    const int oggettoDescrittore = nuovoOggetto();
    scriviOggetto(oggettoDescrittore, descrittore);

    QByteArray larghezze = "[";
    QList<QByteArray> unicode; // "<glyph> <character>" for the ToUnicode map
    // Widths and map entries go only to used glyphs, each width as "g [w]".
    for (qsizetype g = 0; g < usati.size(); ++g) {
        if (!usati[g])
            continue;
        Intero(larghezze, g);
        larghezze += " [";
        // Exact, so that a viewer places each glyph where the layout did.
        Numero(larghezze, carattere.report.avanzamento(quint32(g)) * 1000.0 / unitaPerEm);
        larghezze += "] ";
        // Glyphs recorded with U+FFFD map to that character here.
        unicode.append('<' + QByteArray::number(int(g), 16).rightJustified(4, '0') + "> <" +
                       QByteArray::number(int(carattere.caratteri[g]), 16).rightJustified(4, '0') + ">\n");
    }
    larghezze += ']';
    const int oggettoCid = nuovoOggetto();
    scriviOggetto(oggettoCid, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + nome +
                                  " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                                  " /FontDescriptor " +
                                  Riferimento(oggettoDescrittore) + " /W " + larghezze +
                                  " /CIDToGIDMap /Identity >>");

    QByteArray cmap = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    // A CMap takes at most 100 entries per block.
    for (qsizetype i = 0; i < unicode.size(); i += 100) {
        // 250 entries give blocks of 100, 100 and 50.
        const qsizetype blocco = std::min<qsizetype>(100, unicode.size() - i);
        Intero(cmap, blocco);
        cmap += " beginbfchar\n";
        for (qsizetype j = i; j < i + blocco; ++j)
            cmap += unicode[j];
        cmap += "endbfchar\n";
    }
    cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    const int oggettoUnicode = nuovoOggetto();
    scriviFlusso(oggettoUnicode, QByteArray(), cmap, true);

    // Written under the number reserved when the face was first used, which the resources below
    // point to.
    scriviOggetto(carattere.oggetto, "<< /Type /Font /Subtype /Type0 /BaseFont /" + nome +
                                         " /Encoding /Identity-H /DescendantFonts [" +
                                         Riferimento(oggettoCid) + "] /ToUnicode " +
                                         Riferimento(oggettoUnicode) + " >>");
}

void TelaPdf::termina()
{
    // Fonts come after the last page, since only then is the set of glyphs in use complete.
    chiudiPagina();
    QByteArray caratteri;
    for (const auto& c : m_caratteri) {
        scriviCarattere(*c);
        caratteri += '/' + c->nome + ' ' + Riferimento(c->oggetto) + ' ';
    }
    // One resources object serves every page, with all fonts and images.
    scriviOggetto(m_risorse, "<< /ProcSet [/PDF /Text /ImageC] /Font << " + caratteri + ">> /XObject << " +
                                 m_dizionarioImmagini + ">> >>");
    QByteArray figli;
    for (int pagina : std::as_const(m_pagine))
        figli += Riferimento(pagina) + ' ';
    QByteArray albero = "<< /Type /Pages /Kids [" + figli + "] /Count ";
    Intero(albero, m_pagine.size());
    scriviOggetto(m_alberoPagine, albero + " >>");
    scriviOggetto(m_catalogo, "<< /Type /Catalog /Pages " + Riferimento(m_alberoPagine) + " >>");
    const int informazioni = nuovoOggetto();
    scriviOggetto(informazioni,
                  "<< /Title " + Utf16Esadecimale(m_titolo) + " /Producer (Albografo) /CreationDate (D:" +
                      QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() +
                      ") >>");

    // startxref must give the offset where the table begins.
    const qint64 indice = m_scritti;
    QByteArray xref = "xref\n0 ";
    Intero(xref, m_posizioni.size());
    // Each entry is exactly 20 bytes: a 10-digit offset, a 5-digit generation and the type letter,
    // with the trailing space before the newline.
    xref += "\n0000000000 65535 f \n";
    for (qsizetype i = 1; i < m_posizioni.size(); ++i)
        xref += QByteArray::number(m_posizioni[i]).rightJustified(10, '0') + " 00000 n \n";
    xref += "trailer\n<< /Size ";
    Intero(xref, m_posizioni.size());
    xref += " /Root " + Riferimento(m_catalogo) + " /Info " + Riferimento(informazioni) + " >>\nstartxref\n";
    Intero(xref, indice);
    xref += "\n%%EOF\n";
    scrivi(xref);
    // Thrown only after the whole file has been attempted, with the device's own error text.
    if (m_errore)
        throw ErroreReport(QStringLiteral("impossibile scrivere il PDF: %1.").arg(m_uscita.errorString()));
}
