/*
 * Exercises the card and summary reports, and the engine that prepares, paginates, draws and
 * writes them as PDF. Most tests fill a report and prepare it for one fixed day, so the footer
 * text is known in advance. They then either replay the drawing into TelaRegistro, which records
 * every text, shape and image with its page and clip, or write a PDF and read its words back with
 * ParolePdf to check positions in millimetres. Other tests build a ModelloReport by hand to check
 * band splitting, compare the PDF writer with QPdfWriter driven through a QPainter, or check glyph
 * choice against the font's own cmap table. The only state the tests share is the temporary
 * directory that holds every written file.
 */
#include "core/app/ImpostazioniFormato.h"
#include "core/storage/TSchedaFumetto.h"
#include "grafica/editor/Foto.h"
#include "grafica/output/CarattereReport.h"
#include "grafica/output/ErroreReport.h"
#include "grafica/output/ReportRiepilogo.h"
#include "grafica/output/ReportScheda.h"
#include "grafica/output/Tela.h"
#include "support/FileProva.h"
#include "support/ParolePdf.h"

#include <QPainter>
#include <QPdfWriter>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {

// The fixed day passed to every prepara call, so the footer's expanded date text is the same on
// every run.
const QDate Oggi(2026, 12, 14);
// Fill and outline expected for the card's title bar and every caption bar.
const QColor BluReale(0x41, 0x69, 0xE1);
// Background expected for the summary's title and footer memos.
const QColor GrigioArdesia(0x70, 0x80, 0x90);
// Margin in mm on every side in these tests; positions read back from the paper add it to the
// model's coordinates, which are relative to the printable area.
constexpr double Margine = 10;
// 12.822 units of 1/96 inch converted to mm: 12.822 × 25.4 / 96 ≈ 3.392 mm between the centres of
// consecutive summary lines.
constexpr double MmPerRiga = 12.822 * 25.4 / 96; // 3.39 mm

// A canvas that remembers what it was asked to draw.
class TelaRegistro : public Tela
{
public:
    // One drawn string, with the page it fell on, its baseline origin, its font and colour, and
    // the clip in force when it was drawn (an empty rectangle when none was set).
    struct Testo
    {
        int pagina;
        QPointF base;
        CarattereReport carattere;
        QColor colore;
        QString testo;
        QRectF ritaglio;
    };
    // One drawn rectangle or image; images leave both colours invalid and record only their pixel
    // size, which is how tests pick the photo out of the list.
    struct Figura
    {
        int pagina;
        QRectF area;
        QColor riempimento;
        QColor bordo;
        QSize immagine; // empty for a rectangle
    };

    // Pages count from 0 and only page breaks are announced, so nothing is called for the first
    // page.
    void nuovaPagina() override { ++m_pagina; }
    // The border width is dropped; no test checks it through the canvas.
    void rettangolo(const QRectF& area, const QColor& riempimento, const QColor& bordo, double) override
    {
        figure.append({m_pagina, area, riempimento, bordo, QSize()});
    }
    void immagine(const QRectF& area, const QImage& immagine) override
    {
        figure.append({m_pagina, area, QColor(), QColor(), immagine.size()});
    }
    void testo(const QPointF& base, const CarattereReport& carattere, const QColor& colore,
               const QString& testo) override
    {
        // Stores a copy of the current clip, so each string keeps the clip that applied when it
        // was drawn, even after liberaRitaglio resets it.
        testi.append({m_pagina, base, carattere, colore, testo, m_ritaglio});
    }
    void ritaglia(const QRectF& area) override { m_ritaglio = area; }
    void liberaRitaglio() override { m_ritaglio = QRectF(); }

    // One more than the breaks seen, because drawing starts on page 0 without a call; a report
    // that never breaks still counts one page.
    int pagine() const { return m_pagina + 1; }
    QList<Testo> testi;
    QList<Figura> figure;

private:
    int m_pagina = 0;
    // An empty rectangle means no clip is active.
    QRectF m_ritaglio;
};

// Replays a prepared report into a fresh recording canvas and returns what was recorded.
TelaRegistro Registra(const ReportPreparato& report)
{
    TelaRegistro tela;
    report.disegna(tela);
    return tela;
}

// Pads the given texts with empty strings up to the card's field count, the size riempi accepts;
// for example {"X"} becomes "X" followed by CampiTesto − 1 empty strings. A list that is already
// long enough is returned as it is.
QStringList Testi(const QStringList& testi = {})
{
    QStringList tutti = testi;
    while (tutti.size() < TSchedaFumetto::CampiTesto)
        tutti << QString();
    return tutti;
}

// A solid image of the given size, enough to test where the photo goes and how it is scaled,
// whatever its content.
QImage Tinta(const QSize& dimensione, const QColor& colore)
{
    QImage immagine(dimensione, QImage::Format_RGB32);
    immagine.fill(colore);
    return immagine;
}

// The value memo of each card field: its field and its place in the
// printable area, from the card report's table.
struct Valore
{
    const char* memo;
    Campo campo;
    // Millimetres from the printable area's corner.
    QRectF area;
};

// Each area equals the value memo generated in oggettiScheda_data: block left + 1, block width − 2
// (185.9 for the notes), the value top, and a height of 4.
const Valore Valori[] = {
    {"txtAutore", Campo::Autore, {2, 131, 91, 4}},
    {"txtNazione", Campo::Nazione, {97, 131, 91, 4}},
    {"txtData", Campo::Data, {2, 145.4, 42, 4}},
    {"txtNumero", Campo::Numero, {48, 145.4, 45, 4}},
    {"txtEditore", Campo::Editore, {97, 145.4, 91, 4}},
    {"txtCitta", Campo::Citta, {2, 159.4, 91, 4}},
    {"txtGenere", Campo::Genere, {97, 159.4, 91, 4}},
    {"txtDirettore", Campo::Direttore, {2, 173.4, 91, 4}},
    {"txtLingua", Campo::Lingua, {97, 173.4, 91, 4}},
    {"txtDisegnatore", Campo::Disegnatore, {2, 187.4, 91, 4}},
    {"txtContenuti", Campo::Contenuti, {97, 187.4, 91, 4}},
    {"txtStato", Campo::Stato, {2, 201, 91, 4}},
    {"txtFormato", Campo::Formato, {97, 201, 91, 4}},
    {"txtPosizione", Campo::Posizione, {2, 215.4, 91, 4}},
    {"txtEtichetta", Campo::Etichetta, {97, 215.4, 91, 4}},
    {"txtStoria", Campo::Storia, {2, 229.4, 186, 4}},
    {"txtPersonaggi", Campo::Personaggi, {2, 243.4, 186, 4}},
    {"txtPrezzo", Campo::Prezzo, {2, 257.4, 42, 4}},
    {"txtPagine", Campo::Pagine, {48, 257.4, 45, 4}},
    {"txtGiudizio", Campo::Giudizio, {97, 257.4, 91, 4}},
    {"txtNote", Campo::Note, {2, 271, 185.9, 4}},
};

// Reads a big-endian 16-bit word at a byte offset, as font tables store them. An offset outside
// the table gives 0, so a short or damaged table yields zeros instead of a read past its end.
quint16 Cmap16(const QByteArray& tabella, qsizetype offset)
{
    if (offset < 0 || offset + 2 > tabella.size())
        return 0;
    return qFromBigEndian<quint16>(tabella.constData() + offset);
}

// The glyph of a character by the font's own character map (its Unicode
// format-4 subtable), read here straight from the table's bytes; -1 when
// the font has no such subtable.
int GlifoDaCmap(const QByteArray& cmap, char16_t carattere)
{
    // Count of encoding records, stored right after the 16-bit table version; an empty table gives
    // 0, and the function then returns -1.
    const int tabelle = Cmap16(cmap, 2);
    for (int t = 0; t < tabelle; ++t) {
        // Encoding records are 8 bytes each after the 4-byte header: platform, encoding, then a
        // 32-bit offset from the start of cmap, joined below from its two 16-bit halves.
        const qsizetype record = 4 + 8 * t;
        const quint16 piattaforma = Cmap16(cmap, record);
        const quint16 codifica = Cmap16(cmap, record + 2);
        const qsizetype inizio = qsizetype(Cmap16(cmap, record + 4)) << 16 | Cmap16(cmap, record + 6);
        // Only a Windows Unicode BMP record (platform 3, encoding 1) or a Unicode-platform record
        // (platform 0) whose subtable is format 4 qualifies; the first one found decides the
        // answer.
        if (!((piattaforma == 3 && codifica == 1) || piattaforma == 0) || Cmap16(cmap, inizio) != 4)
            continue;
        // Format 4 stores twice the segment count at offset 6. The endCode array follows at 14,
        // then a 2-byte pad, then the startCode, idDelta and idRangeOffset arrays, each one word
        // per segment; the offsets below follow this layout.
        const int segmenti = Cmap16(cmap, inizio + 6) / 2;
        const qsizetype fini = inizio + 14;
        const qsizetype inizi = fini + 2 * segmenti + 2;
        const qsizetype delta = inizi + 2 * segmenti;
        const qsizetype scarti = delta + 2 * segmenti;
        for (int s = 0; s < segmenti; ++s) {
            // Segments are sorted by end code, so the first one whose end reaches the character is
            // the only one that can hold it.
            if (Cmap16(cmap, fini + 2 * s) < carattere)
                continue;
            const quint16 primo = Cmap16(cmap, inizi + 2 * s);
            // The character falls in the gap before that segment, so it has no glyph.
            if (primo > carattere)
                return 0;
            const quint16 spostamento = Cmap16(cmap, delta + 2 * s);
            const quint16 scarto = Cmap16(cmap, scarti + 2 * s);
            // With no range offset the glyph is the character plus idDelta modulo 65536, which the
            // quint16 cast keeps; for example 0x41 with a delta of 0xFFE3 gives 0x10024, which
            // wraps to 0x24.
            if (scarto == 0)
                return quint16(carattere + spostamento);
            // A nonzero idRangeOffset counts in bytes from the idRangeOffset word itself, so the
            // glyph index lies at that word's position, plus the offset, plus two bytes for each
            // character past the segment start.
            const quint16 glifo = Cmap16(cmap, scarti + 2 * s + scarto + 2 * (carattere - primo));
            // A 0 read from the glyph array stays 0 (no glyph); any other value gets idDelta added
            // modulo 65536.
            return glifo == 0 ? 0 : quint16(glifo + spostamento);
        }
        // A qualifying subtable where no segment reaches the character means no glyph; later
        // encoding records are not tried.
        return 0;
    }
    // No Unicode format-4 subtable was found.
    return -1;
}

} // namespace

// Each _data slot supplies the rows for the slot of the same name, and QTest runs the private
// slots in declaration order.
class TstReport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void oggettiScheda_data();
    void oggettiScheda();
    void ordineScheda();
    void riempiScheda();
    void valoriNelPdf();
    void valoreTroppoLungo();
    void foto_data();
    void foto();
    void oggettiRiepilogo_data();
    void oggettiRiepilogo();
    void altezze_data();
    void altezze();
    void impaginazione_data();
    void impaginazione();
    void bandaDivisa();
    void titoloQuasiPagina_data();
    void titoloQuasiPagina();
    void marginiSenzaPagina();
    void riepilogoNelPdf();
    void riepilogoVuoto();
    void pdfComeQt();
    void caratteriDiControllo();
    void glifiLatini_data();
    void glifiLatini();
    void errori();

private:
    // Holds every PDF and file the tests write; QTemporaryDir removes it, with its contents, when
    // the test object is destroyed.
    QTemporaryDir m_cartella;
};

void TstReport::initTestCase()
{
    // Checked once before any test, since every PDF test writes into this directory.
    QVERIFY(m_cartella.isValid());
    ImpostazioniFormato::applica();
}

// One row per card object: the name, title bar, title and logo written out by hand, then four rows
// for each of the 21 field blocks built from the table below, 88 in all, the count ordineScheda
// checks.
void TstReport::oggettiScheda_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QRectF>("area"); // mm in the printable area
    QTest::addColumn<QString>("famiglia");
    QTest::addColumn<double>("punti");
    QTest::addColumn<bool>("grassetto");
    QTest::addColumn<QColor>("colore"); // of the text, or the fill of a shape
    QTest::addColumn<QColor>("bordo");
    QTest::addColumn<bool>("centrato");
    QTest::addColumn<QString>("testo"); // design text

    const int memo = int(OggettoReport::Tipo::Memo);
    const int forma = int(OggettoReport::Tipo::Forma);
    const QString arial = QStringLiteral("Arial");
    // Adds a row named after the object and repeats the name as the first column, so the test can
    // look the object up by it.
    auto riga = [&](const char* nome, int tipo, QRectF area, QString famiglia, double punti, bool grassetto,
                    QColor colore, QColor bordo, bool centrato, QString testo) {
        QTest::newRow(nome) << QString::fromLatin1(nome) << tipo << area << famiglia << punti << grassetto
                            << colore << bordo << centrato << testo;
    };
    riga("txtNome", memo, {1, 0.5, 188, 4}, arial, 7, false, Qt::black, QColor(), false, "NOME ARCHIVIO");
    riga("shpTitolo", forma, {1, 5, 188, 8}, {}, 0, false, BluReale, BluReale, false, {});
    riga("txtTitolo", memo, {2, 6.2, 186, 6}, arial, 12, false, Qt::white, QColor(), true, "TITOLO");
    riga("imgLogo", int(OggettoReport::Tipo::Immagine), {1, 16, 188, 106}, {}, 0, false, QColor(), QColor(),
         false, {});

    // The field blocks as the card report's table lists them: caption, value
    // memo, left, width, top, caption top, value top, bar, caption memo, box.
    struct Blocco
    {
        const char* didascalia;
        const char* valore;
        double sinistra, larghezza, cima, cimaDidascalia, cimaValore;
        const char *barra, *memoDidascalia, *riquadro;
    };
    const Blocco blocchi[] = {
        {"AUTORE", "txtAutore", 1, 93, 125, 125.6, 131, "Shape39", "Memo28", "Shape40"},
        {"NAZIONE", "txtNazione", 96, 93, 125, 125.6, 131, "Shape41", "Memo30", "Shape42"},
        {"DATA PUBBLICAZIONE", "txtData", 1, 44, 139, 140, 145.4, "Shape37", "Memo26", "Shape38"},
        {"NUMERO ALBO", "txtNumero", 47, 47, 139, 140, 145.4, "Shape43", "Memo11", "Shape44"},
        {"CASA EDITRICE", "txtEditore", 96, 93, 139, 140, 145.4, "Shape35", "Memo24", "Shape36"},
        {"CITTA' PUBBLICAZIONE", "txtCitta", 1, 93, 153, 154, 159.4, "Shape33", "Memo22", "Shape34"},
        {"GENERE", "txtGenere", 96, 93, 153, 154, 159.4, "Shape31", "Memo20", "Shape32"},
        {"DIRETTORE", "txtDirettore", 1, 93, 167, 168, 173.4, "Shape29", "Memo18", "Shape30"},
        {"LINGUA", "txtLingua", 96, 93, 167, 168, 173.4, "Shape27", "Memo16", "Shape28"},
        {"DISEGNATORE", "txtDisegnatore", 1, 93, 181, 182, 187.4, "Shape25", "Memo14", "Shape26"},
        {"CONTENUTI EXTRA", "txtContenuti", 96, 93, 181, 182, 187.4, "Shape23", "Memo12", "Shape24"},
        {"STATO CONSERVAZIONE", "txtStato", 1, 93, 195, 195.6, 201, "Shape19", "Memo8", "Shape20"},
        {"FORMATO", "txtFormato", 96, 93, 195, 195.6, 201, "Shape21", "Memo10", "Shape22"},
        {"POSIZIONE SU SCAFFALE", "txtPosizione", 1, 93, 209, 210, 215.4, "Shape17", "Memo9", "Shape18"},
        {"CODICE SU ETICHETTA", "txtEtichetta", 96, 93, 209, 210, 215.4, "Shape13", "Memo6", "Shape14"},
        {"STORIA NARRATA", "txtStoria", 1, 188, 223, 224, 229.4, "Shape11", "Memo7", "Shape12"},
        {"PERSONAGGI", "txtPersonaggi", 1, 188, 237, 238, 243.4, "Shape7", "Memo5", "Shape8"},
        {"PREZZO", "txtPrezzo", 1, 44, 251, 252, 257.4, "Shape3", "Memo2", "Shape4"},
        {"PAGINE", "txtPagine", 47, 47, 251, 252, 257.4, "Shape5", "Memo3", "Shape6"},
        {"GIUDIZIO", "txtGiudizio", 96, 93, 251, 252, 257.4, "Shape1", "Memo1", "Shape2"},
        {"NOTE", "txtNote", 1, 188, 265, 265.6, 271, "Shape15", "titRaccomandazioni", "Shape16"},
    };
    // Each block yields four objects. Its bar is 4.8 mm high at the block top. Its caption is 3.6
    // mm high, inset 1 mm and 2 mm narrower. Its box is 6 mm high, starting 5 mm below the top.
    // Its value is 4 mm high and inset like the caption. For AUTORE this gives bar {1,125,93,4.8},
    // caption {2,125.6,91,3.6}, box {1,130,93,6} and value {2,131,91,4}.
    for (const Blocco& b : blocchi) {
        // The notes block does not follow the width − 2 rule: its caption is 185.8 wide and its
        // value 185.9, instead of 186.
        const bool note = QByteArray(b.didascalia) == "NOTE";
        riga(b.barra, forma, {b.sinistra, b.cima, b.larghezza, 4.8}, {}, 0, false, BluReale, BluReale, false,
             {});
        riga(b.memoDidascalia, memo, {b.sinistra + 1, b.cimaDidascalia, note ? 185.8 : b.larghezza - 2, 3.6},
             arial, 8, true, Qt::white, QColor(), false, QString::fromLatin1(b.didascalia));
        riga(b.riquadro, forma, {b.sinistra, b.cima + 5, b.larghezza, 6}, {}, 0, false, QColor(), Qt::black,
             false, {});
        riga(b.valore, memo, {b.sinistra + 1, b.cimaValore, note ? 185.9 : b.larghezza - 2, 4}, arial, 8,
             false, Qt::black, QColor(), false, QString());
    }
}

// Checks the card's page setup, then the object of the current row; memo and shape properties are
// compared only for those kinds, so the image row checks its area alone.
void TstReport::oggettiScheda()
{
    QFETCH(QString, nome);
    QFETCH(int, tipo);
    QFETCH(QRectF, area);
    QFETCH(QString, famiglia);
    QFETCH(double, punti);
    QFETCH(bool, grassetto);
    QFETCH(QColor, colore);
    QFETCH(QColor, bordo);
    QFETCH(bool, centrato);
    QFETCH(QString, testo);

    const ReportScheda report;
    const ModelloReport& modello = report.modello();
    QCOMPARE(modello.nome(), QStringLiteral("Scheda Fumetto"));
    QCOMPARE(modello.pagina().pageSize().id(), QPageSize::A4);
    QCOMPARE(modello.pagina().orientation(), QPageLayout::Portrait);
    // A4 is 210 × 297 mm; 10 mm margins leave 190 × 277 mm starting at 10,10.
    QCOMPARE(modello.areaStampabile(), QRectF(10, 10, 190, 277));
    // The card has no bands: every object sits directly on its single page.
    QVERIFY(modello.bande().isEmpty());

    const OggettoReport& oggetto = modello.oggetto(nome);
    QCOMPARE(int(oggetto.tipo()), tipo);
    // Compared within 1e-9 mm, so positions such as 145.4 need not match bit for bit; the message
    // prints the rectangle actually found.
    QVERIFY2(qAbs(oggetto.area().left() - area.left()) < 1e-9 &&
                 qAbs(oggetto.area().top() - area.top()) < 1e-9 &&
                 qAbs(oggetto.area().width() - area.width()) < 1e-9 &&
                 qAbs(oggetto.area().height() - area.height()) < 1e-9,
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(oggetto.area().left())
                            .arg(oggetto.area().top())
                            .arg(oggetto.area().width())
                            .arg(oggetto.area().height())));
    // Every object must stay inside the 190 × 277 mm printable area.
    QVERIFY(QRectF(0, 0, 190, 277).contains(oggetto.area()));
    if (oggetto.tipo() == OggettoReport::Tipo::Memo) {
        QCOMPARE(oggetto.carattere().famiglia(), famiglia);
        QCOMPARE(oggetto.carattere().punti(), punti);
        QCOMPARE(oggetto.carattere().grassetto(), grassetto);
        QCOMPARE(oggetto.colore(), colore);
        QCOMPARE(bool(oggetto.allineamento() & Qt::AlignHCenter), centrato);
        // Card memos have no background, no extra line spacing and no expression expansion, which
        // is why riempiScheda sees "[DATE]" printed unchanged.
        QVERIFY(!oggetto.sfondo().isValid());
        QCOMPARE(oggetto.interlinea(), 0.0);
        QVERIFY(!oggetto.espressioni());
        QCOMPARE(oggetto.testo(), testo);
    } else if (oggetto.tipo() == OggettoReport::Tipo::Forma) {
        QCOMPARE(oggetto.riempimento(), colore);
        QCOMPARE(oggetto.bordo(), bordo);
        // One 1/96 inch in mm, 25.4 / 96 ≈ 0.265 mm, for every shape outline.
        QCOMPARE(oggetto.spessoreBordo(), 25.4 / 96);
    }
}

// Objects are drawn in list order, so a memo must come after every shape that contains it, or the
// shape's fill would cover it.
void TstReport::ordineScheda()
{
    const ReportScheda report;
    const QList<OggettoReport>& oggetti = report.modello().oggetti();
    // The 4 header objects plus four objects for each of the 21 field blocks: 88.
    QCOMPARE(oggetti.size(), 4 + 21 * 4);
    QSet<QString> nomi;
    for (const OggettoReport& o : oggetti)
        nomi.insert(o.nome());
    // The set would be smaller than the list if two objects shared a name, and lookup by name
    // relies on names being unique.
    QCOMPARE(nomi.size(), oggetti.size());
    // Every memo is drawn after each shape it lies in, on top of its bar or box.
    int dentro = 0;
    for (qsizetype m = 0; m < oggetti.size(); ++m) {
        if (oggetti[m].tipo() != OggettoReport::Tipo::Memo)
            continue;
        for (qsizetype f = 0; f < oggetti.size(); ++f)
            if (oggetti[f].tipo() == OggettoReport::Tipo::Forma &&
                oggetti[f].area().contains(oggetti[m].area())) {
                QVERIFY2(f < m, qPrintable(oggetti[f].nome() + " after " + oggetti[m].nome()));
                ++dentro;
            }
    }
    // 43 memo-in-shape pairs: the title in its bar, each of the 21 captions in its bar and each of
    // the 21 values in its box. txtNome lies in no shape, and a memo lying in two shapes would
    // raise the count.
    QCOMPARE(dentro, 1 + 21 * 2); // the title and every caption and value
}

// Checks that riempi trims texts, resets the page, and replaces every earlier filling instead of
// adding to it.
void TstReport::riempiScheda()
{
    ReportScheda report;
    QStringList testi = Testi();
    // A title of blanks alone becomes an empty text; the author's surrounding blanks and line
    // ending are trimmed, while the inner brackets stay.
    testi[int(Campo::Titolo)] = QStringLiteral(" \t");
    testi[int(Campo::Autore)] = QStringLiteral("  Bonelli [G. L.]\r\n");
    testi[int(Campo::Note)] = QStringLiteral("[DATE]");
    // An orientation set before riempi does not survive it: the card goes back to portrait.
    report.modello().impostaOrientamento(QPageLayout::Landscape);
    report.riempi(QStringLiteral(" Raccolta "), testi, Foto());
    const ModelloReport& modello = report.modello();
    QCOMPARE(modello.pagina().orientation(), QPageLayout::Portrait);
    QCOMPARE(modello.oggetto("txtTitolo").testo(), QString());
    QCOMPARE(modello.oggetto("txtNome").testo(), QStringLiteral("Raccolta"));
    QCOMPARE(modello.oggetto("txtAutore").testo(), QStringLiteral("Bonelli [G. L.]"));
    // An empty Foto leaves the logo without an image.
    QVERIFY(modello.oggetto("imgLogo").figura().isNull());
    // Nothing of an earlier filling stays.
    report.riempi(QStringLiteral("Altra"), Testi(), Foto(Tinta(QSize(4, 3), Qt::red)));
    QCOMPARE(report.modello().oggetto("txtAutore").testo(), QString());
    QCOMPARE(report.modello().oggetto("imgLogo").figura().size(), QSize(4, 3));

    // "[DATE]" and brackets print as typed; an empty title leaves an empty bar.
    const TelaRegistro tela = Registra(ReportScheda().prepara(Oggi));
    // Prepared from a new card that never got riempi, so its design texts are what print.
    QVERIFY(std::any_of(tela.testi.cbegin(), tela.testi.cend(),
                        [](const auto& t) { return t.testo == QStringLiteral("TITOLO"); }));
    // A second card filled with the texts above, to see what actually reaches the canvas.
    ReportScheda riempita;
    riempita.riempi(QStringLiteral("Raccolta"), testi, Foto());
    QStringList stampati;
    for (const TelaRegistro::Testo& t : Registra(riempita.prepara(Oggi)).testi)
        stampati << t.testo;
    QVERIFY(stampati.contains(QStringLiteral("[DATE]")));
    QVERIFY(stampati.contains(QStringLiteral("Bonelli [G. L.]")));
    // Once filled, the blank title prints nothing, not the "TITOLO" design text.
    QVERIFY(!stampati.contains(QStringLiteral("TITOLO")));

    // A list with fewer texts than the card's fields is rejected with ErroreReport.
    QVERIFY_THROWS_EXCEPTION(ErroreReport, report.riempi(QStringLiteral("R"), QStringList{"Tex"}, Foto()));
}

// Writes a filled card to PDF and checks where each word lands on paper, so the layout is checked
// in the final output and not only in the model.
void TstReport::valoriNelPdf()
{
    QStringList testi = Testi();
    testi[int(Campo::Titolo)] = QStringLiteral("Titolone");
    // Each value is "v" followed by the memo name without its first three letters, for example
    // "txtAutore" gives "vAutore", so every value is a distinct single word.
    for (const Valore& v : Valori)
        testi[int(v.campo)] = QStringLiteral("v") + QLatin1String(v.memo).mid(3);
    ReportScheda report;
    report.riempi(QStringLiteral("Archivio"), testi, Foto());
    const QString pdf = m_cartella.filePath(QStringLiteral("scheda.pdf"));
    QVERIFY(report.prepara(Oggi).scriviPdf(pdf));
    const QList<ParolaPdf> parole = ParolePdf(pdf);

    // First word with exactly this text, or a default-constructed word when there is none.
    auto trova = [&](const QString& testo) {
        for (const ParolaPdf& p : parole)
            if (p.testo == testo)
                return p;
        return ParolaPdf();
    };
    // Each value from its memo's left edge, centred on its middle line.
    for (const Valore& v : Valori) {
        // The value memo's left edge plus the margin, e.g. vAutore at 10 + 2 = 12 mm, with its
        // centre at 10 + 131 + 2 = 143 mm.
        const ParolaPdf p = trova(testi[int(v.campo)]);
        QVERIFY2(p.pagina == 1, v.memo);
        QVERIFY2(qAbs(p.sinistra - (Margine + v.area.left())) < 0.3, v.memo);
        QVERIFY2(qAbs(p.centroY() - (Margine + v.area.center().y())) < 0.4,
                 qPrintable(QString::number(p.centroY())));
    }
    const ParolaPdf nome = trova(QStringLiteral("Archivio"));
    // The name memo {1,0.5,188,4}: left edge 10 + 1 = 11 mm, centre 10 + 0.5 + 2 = 12.5 mm.
    QVERIFY(qAbs(nome.sinistra - 11) < 0.3 && qAbs(nome.centroY() - 12.5) < 0.4);
    const ParolaPdf titolo = trova(QStringLiteral("Titolone"));
    // The title is centred: 10 + 2 + 186 / 2 = 105 mm across, and 10 + 6.2 + 6 / 2 = 19.2 mm down.
    QVERIFY(qAbs((titolo.sinistra + titolo.destra) / 2 - 105) < 0.3);
    QVERIFY(qAbs(titolo.centroY() - 19.2) < 0.4);
    // Character heights: 12 pt title, 8 pt values, 7 pt name, within what
    // the fonts add above and below.
    QVERIFY(titolo.fondo - titolo.cima > 4.2 && titolo.fondo - titolo.cima < 5.2);
    // The 8 pt value glyph box stays between 2.8 and 3.5 mm high.
    const ParolaPdf autore = trova(QStringLiteral("vAutore"));
    QVERIFY(autore.fondo - autore.cima > 2.8 && autore.fondo - autore.cima < 3.5);
    QVERIFY(nome.fondo - nome.cima > 2.4 && nome.fondo - nome.cima < 3.1);
    const ParolaPdf didascalia = trova(QStringLiteral("AUTORE"));
    // The AUTORE caption memo {2,125.6,91,3.6}: left edge 12 mm, centre 10 + 125.6 + 1.8 = 137.4
    // mm.
    QVERIFY(qAbs(didascalia.sinistra - 12) < 0.3 && qAbs(didascalia.centroY() - 137.4) < 0.4);
    // A two-word caption is read back as separate words; its second word must still be on page 1.
    QCOMPARE(trova(QStringLiteral("PUBBLICAZIONE")).pagina, 1);
}

// A value far wider than its memo must stay on one line and be cut at the memo's edge, both in the
// PDF text and in the rendered pixels.
void TstReport::valoreTroppoLungo()
{
    // 250 characters, far wider than the 186 mm of the memo.
    QStringList testi = Testi();
    // The story memo is the full-width one, {2,229.4,186,4}; the next field is filled too, so its
    // word can be told apart from the story's.
    testi[int(Campo::Storia)] = QString(250, QLatin1Char('W'));
    testi[int(Campo::Personaggi)] = QStringLiteral("Fine");
    ReportScheda report;
    report.riempi(QStringLiteral("R"), testi, Foto());
    const ReportPreparato preparato = report.prepara(Oggi);
    const QString pdf = m_cartella.filePath(QStringLiteral("lungo.pdf"));
    QVERIFY(preparato.scriviPdf(pdf));
    const QList<ParolaPdf> parole = ParolePdf(pdf);
    const auto storia = std::find_if(parole.cbegin(), parole.cend(),
                                     [](const ParolaPdf& p) { return p.testo.startsWith(QLatin1Char('W')); });
    QVERIFY(storia != parole.cend());
    // One line, from the memo's left edge to its right edge (198 mm), with
    // no ellipsis; only the glyph across the edge is there in part.
    QCOMPARE(storia->testo, QString(storia->testo.size(), QLatin1Char('W')));
    // More than 60 characters reach the edge but fewer than the 250 given, so the text was cut.
    QVERIFY2(storia->testo.size() > 60 && storia->testo.size() < 250, qPrintable(storia->testo));
    QVERIFY(qAbs(storia->sinistra - 12) < 0.3);
    // The right end lies past 197 mm but at most 2.7 mm beyond the 198 mm edge, room for one glyph
    // crossing it.
    QVERIFY2(storia->destra > 197 && storia->destra < 198 + 2.7, qPrintable(QString::number(storia->destra)));
    // No other word shares the story's line.
    QCOMPARE(std::count_if(parole.cbegin(), parole.cend(),
                           [&](const ParolaPdf& p) { return qAbs(p.centroY() - storia->centroY()) < 0.5; }),
             1);

    // On paper nothing passes the edge: the strip between the memo's right
    // edge and the box's outline is white, and the text reaches the edge.
    const QImage pagina = preparato.immaginePagina(0, 600);
    const double pixelPerMm = 600 / 25.4;
    // Counts pixels darker than mid-grey between da and a mm across, in the strip 239.6–243.2 mm
    // down. The strip lies inside both the value memo (239.4–243.4 mm) and the box (238–244 mm),
    // clear of the box's top and bottom outline.
    auto inchiostro = [&](double da, double a) {
        int scuri = 0;
        for (int y = qRound((Margine + 229.6) * pixelPerMm); y < qRound((Margine + 233.2) * pixelPerMm); ++y)
            for (int x = qRound(da * pixelPerMm); x < qRound(a * pixelPerMm); ++x)
                scuri += qGray(pagina.pixel(x, y)) < 128;
        return scuri;
    };
    // 198.05–198.8 mm lies right of the memo's edge at 198 mm and left of the box outline at 10 +
    // 1 + 188 = 199 mm, so it must hold no ink.
    QCOMPARE(inchiostro(198.05, 198.8), 0);
    // Just left of the edge the cut text must still leave ink.
    QVERIFY(inchiostro(197.2, 197.95) > 0);
}

void TstReport::foto_data()
{
    QTest::addColumn<QSize>("dimensione");
    QTest::addColumn<QRectF>("area");    // where it is drawn, mm from the paper's corner
    QTest::addColumn<QSize>("stampata"); // the pixels it keeps

    // The photo area is 188 x 106 mm at 11, 26.
    QTest::newRow("wide, enlarged") << QSize(400, 100) << QRectF(11, 26 + 29.5, 188, 47) << QSize(400, 100);
    // Fitted to 106 mm high, 100 × 400 is 26.5 mm wide, centred with (188 − 26.5) / 2 = 80.75 mm
    // on its left.
    QTest::newRow("tall, enlarged") << QSize(100, 400) << QRectF(11 + 80.75, 26, 26.5, 106)
                                    << QSize(100, 400);
    // An image with the area's ratio fills it exactly and keeps its pixels.
    QTest::newRow("area's own shape") << QSize(188, 106) << QRectF(11, 26, 188, 106) << QSize(188, 106);
    // 188 mm at 300 dpi are 2220 pixels: more are not kept.
    QTest::newRow("large, reduced") << QSize(4000, 1000) << QRectF(11, 26 + 29.5, 188, 47)
                                    << QSize(2220, 555);
}

// Fills the card with a solid photo and checks, from the recorded drawing, the pixel size kept,
// the place it is drawn and the order it is drawn in.
void TstReport::foto()
{
    QFETCH(QSize, dimensione);
    QFETCH(QRectF, area);
    QFETCH(QSize, stampata);
    ReportScheda report;
    report.riempi(QStringLiteral("R"), Testi(), Foto(Tinta(dimensione, Qt::red)));
    const TelaRegistro tela = Registra(report.prepara(Oggi));
    // The photo is the only figure with a pixel size; rectangles record an empty one.
    const auto figura = std::find_if(tela.figure.cbegin(), tela.figure.cend(),
                                     [](const TelaRegistro::Figura& f) { return !f.immagine.isEmpty(); });
    QVERIFY(figura != tela.figure.cend());
    QCOMPARE(figura->immagine, stampata);
    QVERIFY2(qAbs(figura->area.left() - area.left()) < 0.01 && qAbs(figura->area.top() - area.top()) < 0.01 &&
                 qAbs(figura->area.width() - area.width()) < 0.01 &&
                 qAbs(figura->area.height() - area.height()) < 0.01,
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(figura->area.left())
                            .arg(figura->area.top())
                            .arg(figura->area.width())
                            .arg(figura->area.height())));
    // Drawn after the title bar and before the first field block.
    const auto indice = figura - tela.figure.cbegin();
    // shpTitolo {1,5,188,8} shifted by the 10 mm margin.
    QCOMPARE(tela.figure[indice - 1].area, QRectF(11, 15, 188, 8));
    // Shape39, the AUTORE bar {1,125,93,4.8}, shifted the same way.
    QCOMPARE(tela.figure[indice + 1].area, QRectF(11, 135, 93, 4.8));
}

void TstReport::oggettiRiepilogo_data()
{
    QTest::addColumn<QString>("banda");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QRectF>("area"); // mm in the band
    QTest::addColumn<QString>("famiglia");
    QTest::addColumn<double>("punti");
    QTest::addColumn<bool>("grassetto");
    QTest::addColumn<QColor>("colore");
    QTest::addColumn<QColor>("sfondo");
    QTest::addColumn<bool>("centrato");
    QTest::addColumn<QString>("testo");

    // Every summary memo sits in a band and is placed in mm from the band's corner.
    QTest::newRow("txtTitolo") << "ReportTitle"
                               << "txtTitolo" << QRectF(2, 1, 273, 5) << "Verdana" << 9.0 << true
                               << QColor(Qt::white) << GrigioArdesia << true << "Riepilogo";
    QTest::newRow("txtRiepilogo") << "MasterData"
                                  << "txtRiepilogo" << QRectF(3, 0, 273, 27) << "Courier New" << 8.0 << false
                                  << QColor(Qt::black) << QColor() << false << "";
    QTest::newRow("txtPagina") << "Footer"
                               << "txtPagina" << QRectF(3, 2, 272, 5) << "Verdana" << 8.0 << true
                               << QColor(Qt::white) << GrigioArdesia << true
                               << "Stampa eseguita in data [DATE]";
}

// Checks the summary's page setup and its three bands, then the row's memo and that it belongs to
// the band named in the row.
void TstReport::oggettiRiepilogo()
{
    QFETCH(QString, banda);
    QFETCH(QString, nome);
    QFETCH(QRectF, area);
    QFETCH(QString, famiglia);
    QFETCH(double, punti);
    QFETCH(bool, grassetto);
    QFETCH(QColor, colore);
    QFETCH(QColor, sfondo);
    QFETCH(bool, centrato);
    QFETCH(QString, testo);

    ReportRiepilogo report;
    ModelloReport& modello = report.modello();
    QCOMPARE(modello.nome(), QStringLiteral("Riepilogo dati"));
    QCOMPARE(modello.pagina().pageSize().id(), QPageSize::A4);
    QCOMPARE(modello.pagina().orientation(), QPageLayout::Landscape);
    // Landscape A4 leaves 277 × 190 mm between 10 mm margins.
    QCOMPARE(modello.areaStampabile(), QRectF(10, 10, 277, 190));
    // Summary objects live only in bands; the page-level list is empty.
    QVERIFY(modello.oggetti().isEmpty());
    QCOMPARE(modello.bande().size(), 3);
    QCOMPARE(int(modello.bande()[0].tipo), int(BandaReport::Tipo::Titolo));
    QCOMPARE(modello.bande()[0].altezza, 8.0);
    QCOMPARE(modello.bande()[1].nome, QStringLiteral("MasterData"));
    QCOMPARE(int(modello.bande()[1].tipo), int(BandaReport::Tipo::DatiPrincipali));
    QCOMPARE(modello.bande()[1].altezza, 28.0);
    // Only the data band may split across pages; the title and footer move whole.
    QVERIFY(modello.bande()[1].divisibile && !modello.bande()[0].divisibile &&
            !modello.bande()[2].divisibile);
    QCOMPARE(int(modello.bande()[2].tipo), int(BandaReport::Tipo::PiePagina));
    QCOMPARE(modello.bande()[2].altezza, 8.0);

    // oggetto also finds memos inside bands, while banda(...).oggetti confirms which band holds
    // this one.
    const OggettoReport& oggetto = modello.oggetto(nome);
    const QList<OggettoReport>& oggetti = modello.banda(banda).oggetti;
    QVERIFY(std::any_of(oggetti.cbegin(), oggetti.cend(),
                        [&](const OggettoReport& o) { return o.nome() == nome; }));
    QCOMPARE(oggetto.area(), area);
    QCOMPARE(oggetto.carattere().famiglia(), famiglia);
    QCOMPARE(oggetto.carattere().punti(), punti);
    QCOMPARE(oggetto.carattere().grassetto(), grassetto);
    QCOMPARE(oggetto.colore(), colore);
    QCOMPARE(oggetto.sfondo(), sfondo);
    QCOMPARE(bool(oggetto.allineamento() & Qt::AlignHCenter), centrato);
    QCOMPARE(oggetto.testo(), testo);
}

void TstReport::altezze_data()
{
    QTest::addColumn<int>("righe");
    QTest::addColumn<double>("memo"); // in 1/96 inch
    QTest::addColumn<double>("banda");

    // The memo is 12.822 units of 1/96 inch per line and the band is 10 units taller; no lines
    // gives a 0 memo in a 10-unit band.
    QTest::newRow("none") << 0 << 0.0 << 10.0;
    QTest::newRow("one") << 1 << 12.822 << 22.822;
    QTest::newRow("two") << 2 << 25.644 << 35.644;
    // 1000 × 12.822 = 12822: the height grows linearly, with no cap.
    QTest::newRow("a thousand") << 1000 << 12822.0 << 12832.0;
}

void TstReport::altezze()
{
    QFETCH(int, righe);
    QFETCH(double, memo);
    QFETCH(double, banda);
    ReportRiepilogo report;
    // A first filling with 100 lines, replaced below, shows that texts, title and heights follow
    // the latest list only.
    report.riempi(QStringLiteral("Titolo"), QStringList(100, QStringLiteral("prima")));
    QStringList elenco;
    for (int i = 0; i < righe; ++i)
        elenco << QString::number(i);
    report.riempi(ReportRiepilogo::TitoloMancanti, elenco);
    QCOMPARE(report.modello().oggetto("txtRiepilogo").righe(), elenco);
    QCOMPARE(report.modello().oggetto("txtTitolo").testo(), QStringLiteral("Riepilogo albi mancanti"));
    // Compared in 1/96 inch units through unitaDaMm, so the table can hold exact per-line numbers.
    QVERIFY(qAbs(ModelloReport::unitaDaMm(report.modello().oggetto("txtRiepilogo").area().height()) - memo) <
            1e-9);
    QVERIFY(qAbs(ModelloReport::unitaDaMm(report.modello().banda("MasterData").altezza) - banda) < 1e-9);
}

void TstReport::impaginazione_data()
{
    QTest::addColumn<int>("righe");
    QTest::addColumn<QList<int>>("perPagina"); // list lines on each page
    QTest::addColumn<int>("piede");            // the page of the footer, from 0

    // 190 mm a page, 8 of them for the title on the first: 53 lines there,
    // 56 on the others; the band ends 2.65 mm below its last line, and the
    // 8 mm footer then goes where it fits.
    QTest::newRow("empty") << 0 << QList<int>{0} << 0;
    QTest::newRow("one line") << 1 << QList<int>{1} << 0;
    // 50 lines end at 8 + 50 × 3.392 + 2.65 ≈ 180.3 mm; the 8 mm footer reaches ≈ 188.3 ≤ 190, so
    // one page is enough.
    QTest::newRow("footer still fits") << 50 << QList<int>{50} << 0;
    // 51 lines end at ≈ 183.7 mm; the footer would reach ≈ 191.7 > 190, so it gets a page without
    // lines.
    QTest::newRow("footer on its own page") << 51 << QList<int>{51, 0} << 1;
    // (190 − 8) / 3.392 ≈ 53.6, so the first page holds 53 lines.
    QTest::newRow("first page full") << 53 << QList<int>{53, 0} << 1;
    QTest::newRow("one line over") << 54 << QList<int>{53, 1} << 1;
    // 52 lines on the second page end at 52 × 3.392 + 2.65 ≈ 179.0 mm, and the footer fits below
    // them.
    QTest::newRow("footer below") << 105 << QList<int>{53, 52} << 1;
    // 56 × 3.392 ≈ 189.97 mm fills a page, leaving no room for the band's end or the footer, which
    // moves to a third page.
    QTest::newRow("second page full") << 109 << QList<int>{53, 56, 0} << 2;
    QList<int> molte{53};
    for (int i = 0; i < 16; ++i)
        molte << 56;
    // The first 17 pages hold 53 + 16 × 56 = 949 lines; the last 51 end at ≈ 175.7 mm on page
    // index 17, where the footer still fits.
    QTest::newRow("many pages") << 1000 << (molte << 1000 - 53 - 16 * 56) << 17;
}

// Lists numbered lines and checks the page count from prepara and from drawing, every line's
// vertical step and left edge, and that the title and footer each appear once, on their pages.
void TstReport::impaginazione()
{
    QFETCH(int, righe);
    QFETCH(QList<int>, perPagina);
    QFETCH(int, piede);
    QStringList elenco;
    // Zero-padded numbers keep every line distinct, so the final comparison also proves their
    // order.
    for (int i = 0; i < righe; ++i)
        elenco << QStringLiteral("Riga %1").arg(i, 4, 10, QLatin1Char('0'));
    ReportRiepilogo report;
    report.riempi(ReportRiepilogo::TitoloRicerca, elenco);
    const ReportPreparato preparato = report.prepara(Oggi);
    QCOMPARE(preparato.numeroPagine(), perPagina.size());
    const TelaRegistro tela = Registra(preparato);
    QCOMPARE(tela.pagine(), perPagina.size());

    // Lines counted per page; a count of 0 marks the next line as the first on its page.
    QList<int> contate(perPagina.size(), 0);
    QStringList stampate;
    int titoli = 0;
    int piedi = 0;
    double precedente = 0;
    for (const TelaRegistro::Testo& t : tela.testi) {
        if (t.testo == ReportRiepilogo::TitoloRicerca) {
            ++titoli;
            QCOMPARE(t.pagina, 0);
        } else if (t.testo == QStringLiteral("Stampa eseguita in data 14/12/2026")) {
            ++piedi;
            QCOMPARE(t.pagina, piede);
        } else {
            // A line on its page at 3.39 mm from the one before, the first
            // ones below the title or at the top of the printable area.
            const double attesa = contate[t.pagina] > 0 ? precedente + MmPerRiga
                                  : t.pagina == 0       ? Margine + 8 + MmPerRiga / 2
                                                        : Margine + MmPerRiga / 2;
            // Centre of the glyph box: the baseline minus the ascent gives its top, plus half of
            // ascent + descent. The first line on page 0 is expected at 10 + 8 + 3.392 / 2 ≈ 19.70
            // mm.
            const double centro = t.base.y() - t.carattere.ascendente() +
                                  (t.carattere.ascendente() + t.carattere.discendente()) / 2;
            QVERIFY2(qAbs(centro - attesa) < 1e-6, qPrintable(t.testo));
            // Every line starts at the list memo's left, 3 mm inside the margin.
            QCOMPARE(t.base.x(), Margine + 3);
            precedente = centro;
            ++contate[t.pagina];
            stampate << t.testo;
        }
    }
    QCOMPARE(titoli, 1);
    QCOMPARE(piedi, 1);
    QCOMPARE(contate, perPagina);
    QCOMPARE(stampate, elenco);
}

void TstReport::bandaDivisa()
{
    // On 277 mm pages: a shape across the end of a page moves whole to the
    // next one; one taller than a page starts a page and is cut there; blank
    // space left over starts no page. The bands come in their kinds' order.
    ModelloReport modello(QStringLiteral("Prova"), QPageSize::A4, QPageLayout::Portrait, 10);
    // 10 mm margins on portrait A4 give 277 mm of printable height per page. The bands are added
    // footer first and title last, to show that layout orders them by kind.
    BandaReport piede{BandaReport::Tipo::PiePagina, QStringLiteral("Piede"), 5, false, {}};
    piede.oggetti << OggettoReport::forma(QStringLiteral("Fine"), QRectF(0, 0, 10, 5), Qt::red, QColor(), 0);
    modello.aggiungiBanda(piede);
    BandaReport dati{BandaReport::Tipo::DatiPrincipali, QStringLiteral("Dati"), 800, true, {}};
    // Uno spans 0–100, Due 250–300 and Tre 310–710, inside an 800 mm band that may split.
    dati.oggetti << OggettoReport::forma(QStringLiteral("Uno"), QRectF(0, 0, 10, 100), Qt::red, QColor(), 0)
                 << OggettoReport::forma(QStringLiteral("Due"), QRectF(0, 250, 10, 50), Qt::red, QColor(), 0)
                 << OggettoReport::forma(QStringLiteral("Tre"), QRectF(0, 310, 10, 400), Qt::red, QColor(),
                                         0);
    modello.aggiungiBanda(dati);
    BandaReport titolo{BandaReport::Tipo::Titolo, QStringLiteral("Titolo"), 20, false, {}};
    titolo.oggetti << OggettoReport::forma(QStringLiteral("Testa"), QRectF(0, 0, 10, 20), Qt::red, QColor(),
                                           0);
    modello.aggiungiBanda(titolo);

    const TelaRegistro tela = Registra(ReportPreparato(modello, Oggi));
    QList<std::pair<int, QRectF>> figure;
    for (const TelaRegistro::Figura& f : tela.figure)
        figure.append({f.pagina, f.area});
    // The 20 mm title takes 10–30, so Uno follows at 30. Due would span 280–330, past the page
    // bottom at 287, so it moves to the top of page 1. Tre is 400 mm, more than a page, so it
    // starts page 2 and is recorded once at full height. The footer comes on page 3.
    QCOMPARE(figure, (QList<std::pair<int, QRectF>>{{0, QRectF(10, 10, 10, 20)},
                                                    {0, QRectF(10, 30, 10, 100)},
                                                    {1, QRectF(10, 10, 10, 50)},
                                                    {2, QRectF(10, 10, 10, 400)},
                                                    {3, QRectF(10, 10, 10, 5)}}));
    QCOMPARE(tela.pagine(), 4);
}

void TstReport::titoloQuasiPagina_data()
{
    QTest::addColumn<double>("titolo"); // mm of the 277 mm page
    QTest::addColumn<int>("forme");     // 10 mm shapes one under another in the data band
    QTest::addColumn<int>("pagine");

    // The title leaves too little of the first page for a shape: the data
    // go on the next page, and from there on as they would on any other.
    QTest::newRow("title and a sliver") << 270.0 << 10 << 2;
    // A title of exactly 277 mm leaves nothing, and the data again start on page 1.
    QTest::newRow("title fills the page") << 277.0 << 10 << 2;
    // 27 shapes on each page: 270 mm, 540 mm, and the last 60 mm with the footer.
    QTest::newRow("data over three pages") << 276.0 << 60 << 4;
}

void TstReport::titoloQuasiPagina()
{
    QFETCH(double, titolo);
    QFETCH(int, forme);
    QFETCH(int, pagine);
    ModelloReport modello(QStringLiteral("Prova"), QPageSize::A4, QPageLayout::Portrait, Margine);
    // The title band is exactly as tall as its single shape.
    BandaReport testa{BandaReport::Tipo::Titolo, QStringLiteral("Titolo"), titolo, false, {}};
    testa.oggetti << OggettoReport::forma(QStringLiteral("Testa"), QRectF(0, 0, 10, titolo), Qt::red,
                                          QColor(), 0);
    modello.aggiungiBanda(testa);
    // The data band is 10 mm per shape, with the shapes stacked without gaps.
    BandaReport dati{BandaReport::Tipo::DatiPrincipali, QStringLiteral("Dati"), 10.0 * forme, true, {}};
    for (int i = 0; i < forme; ++i)
        dati.oggetti << OggettoReport::forma(QStringLiteral("F%1").arg(i), QRectF(0, 10 * i, 10, 10), Qt::red,
                                             QColor(), 0);
    modello.aggiungiBanda(dati);
    BandaReport piede{BandaReport::Tipo::PiePagina, QStringLiteral("Piede"), 5, false, {}};
    piede.oggetti << OggettoReport::forma(QStringLiteral("Fine"), QRectF(0, 0, 10, 5), Qt::red, QColor(), 0);
    modello.aggiungiBanda(piede);

    const ReportPreparato preparato(modello, Oggi);
    // For the first two rows: 10 shapes take 100 mm of page 1, and the 5 mm footer fits after
    // them.
    QCOMPARE(preparato.numeroPagine(), pagine);
    const TelaRegistro tela = Registra(preparato);
    // Each shape once: the title on the first page alone, the data from the second.
    QCOMPARE(tela.figure.size(), forme + 2);
    QCOMPARE(tela.figure.first().pagina, 0);
    for (qsizetype i = 1; i < tela.figure.size(); ++i)
        QVERIFY(tela.figure[i].pagina > 0);
}

void TstReport::marginiSenzaPagina()
{
    // Margins that leave no room to print: an error, not pages without end
    // each holding nothing.
    ModelloReport modello(QStringLiteral("Prova"), QPageSize::A4, QPageLayout::Portrait, 150);
    // 150 mm margins on a 297 mm page leave 297 − 300 = −3 mm of height.
    QVERIFY(modello.areaStampabile().height() <= 0);
    BandaReport dati{BandaReport::Tipo::DatiPrincipali, QStringLiteral("Dati"), 10, true, {}};
    dati.oggetti << OggettoReport::forma(QStringLiteral("F"), QRectF(0, 0, 10, 10), Qt::red, QColor(), 0);
    modello.aggiungiBanda(dati);
    // Building a ReportPreparato lays the report out, so the constructor itself must throw;
    // reaching QFAIL means it returned.
    try {
        ReportPreparato preparato(modello, Oggi);
        QFAIL("laid out without room");
    } catch (const ErroreReport& e) {
        QCOMPARE(e.messaggio(),
                 QStringLiteral("il report \"Prova\" non ha spazio da stampare tra i margini."));
    }
}

// 200 lines: 53 + 56 + 56 = 165 on the first three pages, and 35 with the footer on the fourth.
void TstReport::riepilogoNelPdf()
{
    QStringList elenco;
    for (int i = 1; i <= 200; ++i)
        elenco << QStringLiteral("Titolo%1  Autore: Nome%1").arg(i, 3, 10, QLatin1Char('0'));
    ReportRiepilogo report;
    report.riempi(ReportRiepilogo::TitoloMancanti, elenco);
    const QString pdf = m_cartella.filePath(QStringLiteral("lista.pdf"));
    QVERIFY(report.prepara(Oggi).scriviPdf(pdf));
    const QList<ParolaPdf> parole = ParolePdf(pdf);
    QVERIFY(!parole.isEmpty());
    // PDF pages count from 1 here, so the fourth page is 4.
    QCOMPARE(parole.last().pagina, 4);

    const QStringList primaPagina = RighePdf(parole, 1);
    QCOMPARE(primaPagina.first(), QStringLiteral("Riepilogo albi mancanti"));
    QStringList lette;
    for (int p = 1; p <= 4; ++p)
        for (const QString& riga : RighePdf(parole, p))
            if (riga.startsWith(QLatin1String("Titolo")))
                lette << riga;
    // Words are read back with one blank between them.
    elenco.replaceInStrings(QStringLiteral("  "), QStringLiteral(" "));
    QCOMPARE(lette, elenco);
    QCOMPARE(RighePdf(parole, 4).last(), QStringLiteral("Stampa eseguita in data 14/12/2026"));
    int titoli = 0;
    int piedi = 0;
    double precedente = -1;
    int pagina = 0;
    QList<ParolaPdf> dallAlto = parole;
    // Sorted by page, then by height, so that each line word can be compared with the one just
    // above it.
    std::sort(dallAlto.begin(), dallAlto.end(), [](const ParolaPdf& a, const ParolaPdf& b) {
        return std::pair(a.pagina, a.centroY()) < std::pair(b.pagina, b.centroY());
    });
    for (const ParolaPdf& p : std::as_const(dallAlto)) {
        titoli += p.testo == QStringLiteral("mancanti");
        piedi += p.testo == QStringLiteral("eseguita");
        if (!p.testo.startsWith(QLatin1String("Titolo")))
            continue;
        // The words of each line in 8-point Courier, 3.39 mm apart.
        QVERIFY(qAbs(p.sinistra - 13) < 0.05);
        // Every line word starts at 10 + 3 = 13 mm. On the same page consecutive lines are one
        // line apart. On pages after the first, the first line sits half a line below the margin.
        // The first line of page 1 follows the title and is not checked here.
        if (p.pagina == pagina)
            QVERIFY2(qAbs(p.centroY() - precedente - MmPerRiga) < 0.02, qPrintable(p.testo));
        else if (p.pagina > 1)
            QVERIFY2(qAbs(p.centroY() - (Margine + MmPerRiga / 2)) < 0.3, qPrintable(p.testo));
        pagina = p.pagina;
        precedente = p.centroY();
    }
    QCOMPARE(titoli, 1);
    QCOMPARE(piedi, 1);
    // The title band at the top of the first page, across the printable width.
    const ParolaPdf& riepilogo = parole.first();
    // The title memo {2,1,273,5} is centred at 10 + 1 + 2.5 = 13.5 mm, taking parole.first() as
    // the title's first word.
    QVERIFY(qAbs(riepilogo.centroY() - (Margine + 1 + 2.5)) < 0.4);
}

void TstReport::riepilogoVuoto()
{
    ReportRiepilogo report;
    report.riempi(ReportRiepilogo::TitoloRicerca, QStringList());
    const QString pdf = m_cartella.filePath(QStringLiteral("vuoto.pdf"));
    QVERIFY(report.prepara(Oggi).scriviPdf(pdf));
    const QList<ParolaPdf> parole = ParolePdf(pdf);
    QCOMPARE(RighePdf(parole, 1),
             QStringList({"Riepilogo fumetti in archivio", "Stampa eseguita in data 14/12/2026"}));
    // Everything fits on one page. 2.6458 mm is the empty band's 10 units of 1/96 inch: 10 × 25.4
    // / 96.
    QCOMPARE(parole.last().pagina, 1);
    // The footer follows a band of 2.65 mm: 10 + 8 + 2.65 + 2 mm to its memo, 5 mm high.
    QVERIFY2(qAbs(parole.last().centroY() - (Margine + 8 + 2.6458 + 2 + 2.5)) < 0.4,
             qPrintable(QString::number(parole.last().centroY())));
}

// The same prepared reports are written by their own PDF writer and by QPdfWriter through
// disegnaPagina; the word boxes of the two files must agree within 0.05 mm.
void TstReport::pdfComeQt()
{
    // Our PDF and Qt's own engine, drawing through a painter as a printer
    // and the preview do, put every word in the same place.
    QStringList testi = Testi({QStringLiteral("Tex Willer")});
    testi[int(Campo::Storia)] = QStringLiteral("La storia di Tex, ranger e capo dei Navajos");
    // Accented letters, guillemets and the euro sign exercise characters outside ASCII.
    testi[int(Campo::Note)] = QStringLiteral("Nota è già «vista» a € 3,50");
    ReportScheda scheda;
    scheda.riempi(QStringLiteral("Raccolta"), testi, Foto());
    ReportRiepilogo riepilogo;
    // 70 lines, more than the 53 the first page holds, so the summary spans two pages.
    riepilogo.riempi(ReportRiepilogo::TitoloRicerca,
                     QStringList(70, QStringLiteral("Zagor   Autore: Nolitta")));
    // The file names are reused, so the second report overwrites the files of the first.
    for (const ReportPreparato& report : {scheda.prepara(Oggi), riepilogo.prepara(Oggi)}) {
        const QString nostro = m_cartella.filePath(QStringLiteral("nostro.pdf"));
        QVERIFY(report.scriviPdf(nostro));
        const QString qt = m_cartella.filePath(QStringLiteral("qt.pdf"));
        {
            // The block destroys the painter before the writer, ending the PDF before it is read
            // back.
            QPdfWriter scrittore(qt);
            // The same page layout as the prepared report, so both files share millimetre
            // coordinates.
            scrittore.setPageLayout(report.pagina());
            QPainter pittore(&scrittore);
            for (int i = 0; i < report.numeroPagine(); ++i) {
                // The writer begins on a page of its own; only later pages need newPage.
                if (i > 0)
                    scrittore.newPage();
                report.disegnaPagina(pittore, i);
            }
        }
        const QList<ParolaPdf> a = ParolePdf(nostro);
        const QList<ParolaPdf> b = ParolePdf(qt);
        // The same number of words in the same order, so the files can be compared word by word.
        QCOMPARE(a.size(), b.size());
        // More than 40 words, so the comparison covers real content.
        QVERIFY(a.size() > 40);
        for (qsizetype i = 0; i < a.size(); ++i) {
            QCOMPARE(a[i].testo, b[i].testo);
            QCOMPARE(a[i].pagina, b[i].pagina);
            QVERIFY2(qAbs(a[i].sinistra - b[i].sinistra) < 0.05 && qAbs(a[i].destra - b[i].destra) < 0.05 &&
                         qAbs(a[i].cima - b[i].cima) < 0.05 && qAbs(a[i].fondo - b[i].fondo) < 0.05,
                     qPrintable(QStringLiteral("%1: %2 %3 %4 %5 / %6 %7 %8 %9")
                                    .arg(a[i].testo)
                                    .arg(a[i].sinistra)
                                    .arg(a[i].cima)
                                    .arg(a[i].destra)
                                    .arg(a[i].fondo)
                                    .arg(b[i].sinistra)
                                    .arg(b[i].cima)
                                    .arg(b[i].destra)
                                    .arg(b[i].fondo)));
        }
    }
}

void TstReport::caratteriDiControllo()
{
    QStringList testi = Testi();
    testi[int(Campo::Autore)] = QStringLiteral("Gian\tLuigi\nBonelli");
    ReportScheda report;
    report.riempi(QStringLiteral("R"), testi, Foto());
    QStringList stampati;
    for (const TelaRegistro::Testo& t : Registra(report.prepara(Oggi)).testi)
        stampati << t.testo;
    // A tab and a newline in a value both print as single blanks, keeping the value on one line.
    QVERIFY(stampati.contains(QStringLiteral("Gian Luigi Bonelli")));
}

void TstReport::glifiLatini_data()
{
    QTest::addColumn<QString>("famiglia");
    QTest::addColumn<bool>("grassetto");
    // The faces the reports print with.
    QTest::newRow("Arial") << "Arial" << false;
    QTest::newRow("Arial bold") << "Arial" << true;
    QTest::newRow("Courier New") << "Courier New" << false;
    QTest::newRow("Verdana bold") << "Verdana" << true;
}

// The glyphs our PDF names for the characters a card can hold are those the
// font's own character map gives: a glyph taken for a neighbour's ("é" for
// "è") would print the wrong letter while the text copied from the file,
// which names the character, still read right.
void TstReport::glifiLatini()
{
    QFETCH(QString, famiglia);
    QFETCH(bool, grassetto);
    // The face at 9 pt, plain or bold as the row asks.
    const CarattereReport carattere(famiglia, 9, grassetto);
    // The cmap of the face actually used, so the expected glyph comes from the same font data.
    const QByteArray cmap = carattere.faccia().fontTable("cmap");
    QString tutti;
    // Every character from U+0020 to U+00FF, the control range included, in one string.
    for (char16_t c = 0x20; c <= 0xFF; ++c)
        tutti += QChar(c);
    // One glyph id per character, so the ids can be matched with the characters by index.
    const QList<quint32> riga = carattere.glifi(tutti);
    QCOMPARE(riga.size(), tutti.size());
    for (qsizetype i = 0; i < tutti.size(); ++i) {
        const char16_t c = tutti[i].unicode();
        const int atteso = GlifoDaCmap(cmap, c);
        // Even for the control characters skipped below, the font must carry a Unicode format-4
        // map.
        QVERIFY2(atteso >= 0, "no Unicode character map");
        // Control characters print as blanks and never reach the font.
        if (c == 0x7F || (c >= 0x80 && c <= 0x9F))
            continue;
        const QString codice = QStringLiteral("U+%1").arg(int(c), 4, 16, QLatin1Char('0'));
        // Every printable character in the range must have a glyph in the font.
        QVERIFY2(atteso > 0, qPrintable(codice + QStringLiteral(" missing")));
        QVERIFY2(riga[i] == quint32(atteso),
                 qPrintable(codice + QStringLiteral(": glyph %1 instead of %2").arg(riga[i]).arg(atteso)));
        // A character looked up alone gets the same glyph as inside the string, so the choice does
        // not depend on its neighbours.
        QCOMPARE(carattere.glifi(QString(QChar(c))), QList<quint32>{quint32(atteso)});
    }
}

void TstReport::errori()
{
    ReportScheda scheda;
    // An object name the card lacks.
    QVERIFY_THROWS_EXCEPTION(ErroreReport, scheda.modello().oggetto(QStringLiteral("txtColore")));
    // memo asked for an image object.
    QVERIFY_THROWS_EXCEPTION(ErroreReport, scheda.modello().memo(QStringLiteral("imgLogo")));
    // immagine asked for a memo.
    QVERIFY_THROWS_EXCEPTION(ErroreReport, scheda.modello().immagine(QStringLiteral("txtTitolo")));
    // Text set on a shape.
    QVERIFY_THROWS_EXCEPTION(ErroreReport,
                             scheda.modello().oggetto(QStringLiteral("Shape1")).impostaTesto("x"));
    ReportRiepilogo riepilogo;
    // A band name the summary lacks.
    QVERIFY_THROWS_EXCEPTION(ErroreReport, riepilogo.modello().banda(QStringLiteral("PageFooter")));

    const ReportPreparato preparato = scheda.prepara(Oggi);
    TelaRegistro tela;
    // The card has a single page, index 0, so index 1 is out of range.
    QVERIFY_THROWS_EXCEPTION(ErroreReport, preparato.disegnaPagina(tela, 1));

    // A file that cannot be written: a message that names it, nothing written.
    const QString senzaCartella = m_cartella.filePath(QStringLiteral("manca/scheda.pdf"));
    // The path's missing subdirectory makes the file impossible to open.
    try {
        preparato.scriviPdf(senzaCartella);
        QFAIL("no error");
    } catch (const ErroreReport& e) {
        QVERIFY2(e.messaggio().contains(senzaCartella), qPrintable(e.messaggio()));
    }
    // A failed write leaves no partial file behind.
    QVERIFY(!QFile::exists(senzaCartella));

    // Writing stopped halfway leaves the file that was there.
    const QString esistente = m_cartella.filePath(QStringLiteral("esistente.pdf"));
    // Five bytes of earlier content that a stopped write must leave in place.
    QVERIFY(ScriviFile(esistente, "prima"));
    riepilogo.riempi(ReportRiepilogo::TitoloRicerca, QStringList(500, QStringLiteral("riga")));
    QList<int> viste;
    const ReportPreparato lungo = riepilogo.prepara(Oggi);
    // 500 lines: 53 on page 0 and 56 on each of the next eight give room for 501. The ninth page
    // then ends its 55 lines at ≈ 186.6 + 2.65 mm, so the 8 mm footer goes on a tenth page.
    QCOMPARE(lungo.numeroPagine(), 10);
    // The callback runs after each page and returning false stops the writing: it returns true for
    // pages 1 and 2 and false at 3, so exactly three calls are seen.
    const bool scritto = lungo.scriviPdf(esistente, {}, [&](int fatte, int totale) {
        viste << fatte;
        return fatte < 3 && totale == 10;
    });
    // A stopped write reports false instead of throwing.
    QVERIFY(!scritto);
    QCOMPARE(viste, QList<int>({1, 2, 3}));
    // The target still holds its earlier bytes after the stopped write.
    QCOMPARE(LeggiFile(esistente), QByteArray("prima"));
}

// QTEST_MAIN creates the application object and runs the test slots of TstReport.
QTEST_MAIN(TstReport)
#include "tst_report.moc"
