/*
 * Tests the cover gallery dialog TfrmGalleriaFumetti over a collection of five cards that init
 * builds afresh for each test. Most tests open the gallery through apri, which shows it and waits
 * for the read. They then drive it with the mouse, the keys, the title box and the order and show
 * combos. Each checks the model's rows and positions, the count label, the chosen row and the
 * schedaScelta signal. Photos written by foto into Raccolta_Fumetti let the tests check painted
 * thumbnails and their cache files. The last tests open the gallery from the editor and check the
 * editor's status bar buttons.
 */
#include "core/storage/ErroreArchivio.h"
#include "grafica/editor/ModelloGalleria.h"
#include "gui/editor/Fumetti.h"
#include "gui/search/DelegatoGalleria.h"
#include "gui/search/GalleriaFumetti.h"
#include "gui/search/VistaGalleria.h"
#include "gui/ui/CampoTesto.h"
#include "gui/ui/Colori.h"
#include "gui/ui/EtichettaRidotta.h"
#include "gui/ui/Immagine.h"
#include "support/Ambiente.h"

#include <QComboBox>
#include <QDir>
#include <QImageWriter>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QToolTip>

namespace {

// Collection name for the fixture and for the photo files, which foto names
// "<Nome>_Foto_<position>.jpg"; the cached thumbnail names in copertineDisegnate start with it
// too.
const QString Nome = QStringLiteral("Albi rari");

// A solid image of one colour, so a pixel sampled anywhere inside the drawn cover should have that
// colour, give or take JPEG loss.
QImage Tinta(const QColor& colore, const QSize& dimensione = QSize(300, 400))
{
    QImage immagine(dimensione, QImage::Format_RGB32);
    immagine.fill(colore);
    return immagine;
}

// As a mouse does it: press and release, then the second press that makes
// it a double click (QTest::mouseDClick sends only that last one).
void DoppioClic(QWidget* superficie, const QPoint& punto)
{
    QTest::mouseClick(superficie, Qt::LeftButton, {}, punto);
    QTest::mouseDClick(superficie, Qt::LeftButton, {}, punto);
}

// Per-channel tolerance under 40 absorbs JPEG compression and thumbnail scaling: pure red matches
// (230, 20, 10) but not white or blue.
bool Simile(const QColor& a, const QColor& b)
{
    return qAbs(a.red() - b.red()) < 40 && qAbs(a.green() - b.green()) < 40 && qAbs(a.blue() - b.blue()) < 40;
}

} // namespace

class TstGalleriaFumetti : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void aperturaELettura();
    void doppioClicApreLaScheda();
    void invioApreLaScheda();
    void filtroEOrdine();
    void copertineDisegnate();
    void mostraFiltraLaVista();
    void mancanteDisegnato();
    void soloLeRigheVisibili();
    void paginaGiuEPaginaSu();
    void nomeLungoAccorciato();
    void fileMancante();
    void chiusuraDuranteLaLettura();
    void dallEditor_data();
    void dallEditor();
    void pulsantiNellaBarraDiStato();

private:
    // Writes a one-colour JPEG as the photo of the card at posizione; a failed write fails the
    // test, but the caller still goes on to its next line.
    void foto(int posizione, const QColor& colore);
    // The gallery over the fixture, shown and read.
    std::unique_ptr<TfrmGalleriaFumetti> apri();

    // Owns the fixture for one test; cleanup drops it so no files or windows reach the next test.
    std::unique_ptr<Ambiente> m_ambiente;
    // Path of the collection file; tests that build their own collection overwrite it before
    // calling apri.
    QString m_file;
};

void TstGalleriaFumetti::init()
{
    m_ambiente = std::make_unique<Ambiente>();
    // Positions follow this order, 1 to 5: Zagor, Tex Willer, Dylan Dog, tex, Martin Mystère; the
    // tests name cards by these positions, e.g. card 4 is "tex".
    m_file = m_ambiente->raccolta(Nome, {QStringLiteral("Zagor"), QStringLiteral("Tex Willer"),
                                         QStringLiteral("Dylan Dog"), QStringLiteral("tex"),
                                         QStringLiteral("Martin Mystère")});
}

void TstGalleriaFumetti::cleanup()
{
    m_ambiente.reset();
}

void TstGalleriaFumetti::foto(int posizione, const QColor& colore)
{
    // The writer does not create folders, so the photo folder is made first; mkpath also succeeds
    // when it already exists.
    QDir().mkpath(m_ambiente->percorso(QStringLiteral("Raccolta_Fumetti")));
    QVERIFY(QImageWriter(m_ambiente->percorso(
                             QStringLiteral("Raccolta_Fumetti/%1_Foto_%2.jpg").arg(Nome).arg(posizione)),
                         "jpeg")
                .write(Tinta(colore)));
}

std::unique_ptr<TfrmGalleriaFumetti> TstGalleriaFumetti::apri()
{
    // Name and path are padded with spaces; aperturaELettura expects lblNome to show Nome without
    // them and the file to be read, so the gallery must trim both.
    auto galleria = std::make_unique<TfrmGalleriaFumetti>(nullptr, QStringLiteral(" ") + Nome,
                                                          QStringLiteral(" ") + m_file + QStringLiteral(" "));
    Collocazione::mostra(galleria.get());
    // Waits until the cards are in the model, so the checks that follow see all rows.
    galleria->attendiLettura();
    return galleria;
}

void TstGalleriaFumetti::aperturaELettura()
{
    const auto galleria = apri();
    QCOMPARE(galleria->objectName(), QStringLiteral("frmGalleriaFumetti"));
    QCOMPARE(galleria->windowTitle(), QStringLiteral(" Galleria delle copertine"));
    QVERIFY(galleria->windowState() & Qt::WindowMaximized);
    QCOMPARE(galleria->findChild<EtichettaRidotta*>(QStringLiteral("lblNome"))->text(), Nome);
    // All five cards read, in file order with no filter.
    QCOMPARE(galleria->modello()->rowCount(), 5);
    QCOMPARE(galleria->findChild<QLabel*>(QStringLiteral("lblConta"))->text(), QStringLiteral("5 schede"));
    // Ready for the keyboard: the first cover chosen, the grid with the focus.
    QCOMPARE(galleria->vista()->currentIndex().row(), 0);
    QCOMPARE(QApplication::focusWidget(), galleria->vista());
    QVERIFY(galleria->findChild<QWidget*>(QStringLiteral("barAvanzamento"))->isHidden());
    // The grid has the width of the screen, less the window's margins.
    QVERIFY(galleria->vista()->width() > 1800);
    QVERIFY(Ambiente::messaggi().isEmpty());
}

void TstGalleriaFumetti::doppioClicApreLaScheda()
{
    const auto galleria = apri();
    QSignalSpy scelte(galleria.get(), &TfrmGalleriaFumetti::schedaScelta);
    VistaGalleria* vista = galleria->vista();
    // Row 3 in file order is card 4 ("tex"), which is the position the signal must carry, not the
    // row.
    const QRect cella = vista->visualRect(galleria->modello()->index(3));
    DoppioClic(vista->viewport(), cella.center());
    QCOMPARE(scelte.size(), 1);
    QCOMPARE(scelte[0][0].toLongLong(), 4);
    QVERIFY(!galleria->isVisible());
    // Choosing a card closes the dialog as accepted.
    QCOMPARE(galleria->result(), int(QDialog::Accepted));
}

void TstGalleriaFumetti::invioApreLaScheda()
{
    const auto galleria = apri();
    QSignalSpy scelte(galleria.get(), &TfrmGalleriaFumetti::schedaScelta);
    // Order entry 1 sorts by title without regard to case, as the next comment lists.
    galleria->ordine()->setCurrentIndex(1);
    // Dylan Dog, Martin Mystère, tex, Tex Willer, Zagor: the third is card 4.
    QTest::keyClick(galleria->vista(), Qt::Key_Home);
    QTest::keyClick(galleria->vista(), Qt::Key_Right);
    QTest::keyClick(galleria->vista(), Qt::Key_Right);
    // Return on the current cell acts like the double click: signal with card 4 and the dialog
    // hidden.
    QTest::keyClick(galleria->vista(), Qt::Key_Return);
    QCOMPARE(scelte.size(), 1);
    QCOMPARE(scelte[0][0].toLongLong(), 4);
    QVERIFY(!galleria->isVisible());
}

void TstGalleriaFumetti::filtroEOrdine()
{
    const auto galleria = apri();
    ModelloGalleria* modello = galleria->modello();
    auto* conta = galleria->findChild<QLabel*>(QStringLiteral("lblConta"));
    // Martin Mystère chosen, then a filter that keeps it.
    galleria->vista()->setCurrentIndex(modello->index(4));
    // "t" matches titles in any case: Tex Willer, tex and Martin Mystère stay (cards 2, 4, 5);
    // Zagor and Dylan Dog go.
    QTest::keyClicks(galleria->casellaTitolo(), QStringLiteral("t"));
    QCOMPARE(modello->rowCount(), 3);
    QCOMPARE(conta->text(), QStringLiteral("3 schede"));
    // The chosen card 5 survives the filter, so it stays chosen even though its row changed.
    QCOMPARE(modello->posizione(galleria->vista()->currentIndex().row()), 5);
    // The box now reads "tex": only cards 2 and 4 stay, in file order.
    QTest::keyClicks(galleria->casellaTitolo(), QStringLiteral("ex"));
    QCOMPARE(modello->rowCount(), 2);
    QCOMPARE(modello->posizione(0), 2);
    QCOMPARE(modello->posizione(1), 4);
    // The chosen card is gone: the first is chosen.
    QCOMPARE(galleria->vista()->currentIndex().row(), 0);
    galleria->ordine()->setCurrentIndex(1);
    // By title "tex" comes before "Tex Willer", the shorter of two equal starts, so card 4 leads.
    QCOMPARE(modello->posizione(0), 4);
    QCOMPARE(modello->posizione(1), 2);
    // Still chosen after the new order.
    QCOMPARE(modello->posizione(galleria->vista()->currentIndex().row()), 2);
    // "texz" matches nothing, so the count label switches from a count to the empty-result
    // message.
    QTest::keyClicks(galleria->casellaTitolo(), QStringLiteral("z"));
    QCOMPARE(modello->rowCount(), 0);
    QCOMPARE(conta->text(), QStringLiteral("Nessuna scheda contiene nel titolo il testo immesso."));
    galleria->casellaTitolo()->clear();
    QCOMPARE(modello->rowCount(), 5);
    QCOMPARE(conta->text(), QStringLiteral("5 schede"));
}

void TstGalleriaFumetti::copertineDisegnate()
{
    foto(1, Qt::red);
    foto(3, Qt::blue);
    const auto galleria = apri();
    VistaGalleria* vista = galleria->vista();
    // Painting offscreen is what asks for the thumbnails of the cells on screen; attendiMiniature
    // then waits until they are loaded before the second grab.
    vista->grab(); // the first paint asks for the thumbnails on screen
    galleria->modello()->attendiMiniature();
    const QImage schermo = vista->viewport()->grab().toImage();
    const auto colore = [&](int riga) {
        // The middle of the cover area of the row's cell.
        const QRect cella = vista->visualRect(galleria->modello()->index(riga));
        // 120 pixels below the cell's top lies within the cover area, clear of the caption.
        return schermo.pixelColor(cella.center().x(), cella.top() + 120);
    };
    QVERIFY(Simile(colore(0), Qt::red));
    QVERIFY(Simile(colore(2), Qt::blue));
    // A card without a photo shows the placeholder, white around its drawing.
    QVERIFY(!Simile(colore(1), Qt::red) && !Simile(colore(1), Qt::blue));
    // The thumbnails were kept for the next time.
    QCOMPARE(QDir(m_ambiente->percorso(QStringLiteral("Raccolta_Fumetti/.miniature"))).entryList(QDir::Files),
             QStringList({"Albi rari_Foto_1.min", "Albi rari_Foto_3.min"}));
}

void TstGalleriaFumetti::mostraFiltraLaVista()
{
    // Zagor, Tex Willer, Dylan Dog, tex, Martin Mystère: 2 and 4 missing, 1 and 4 with a photo.
    m_file = m_ambiente->raccolta(Nome,
                                  {QStringLiteral("Zagor"), QStringLiteral("Tex Willer"),
                                   QStringLiteral("Dylan Dog"), QStringLiteral("tex"),
                                   QStringLiteral("Martin Mystère")},
                                  {2, 4});
    foto(1, Qt::red);
    foto(4, Qt::blue);
    const auto galleria = apri();
    auto* mostra = galleria->findChild<QComboBox*>(QStringLiteral("cmbMostra"));
    QVERIFY(mostra);
    QCOMPARE(mostra, galleria->mostra());
    QStringList voci;
    for (int i = 0; i < mostra->count(); ++i)
        voci << mostra->itemText(i);
    QCOMPARE(voci, QStringList({"tutte le schede", "solo con copertina", "solo albi mancanti",
                                "solo albi posseduti"}));
    QCOMPARE(mostra->currentIndex(), 0);

    VistaGalleria* vista = galleria->vista();
    auto* conta = galleria->findChild<QLabel*>(QStringLiteral("lblConta"));
    const auto mostrate = [&] {
        QList<qint64> posizioni;
        for (int r = 0; r < vista->model()->rowCount(); ++r)
            posizioni << vista->model()->index(r, 0).data(ModelloGalleria::RuoloPosizione).toLongLong();
        return posizioni;
    };
    mostra->setCurrentIndex(1);
    // Show entry 1 keeps only cards with a photo file.
    QCOMPARE(mostrate(), QList<qint64>({1, 4}));
    QCOMPARE(conta->text(), QStringLiteral("2 schede"));
    mostra->setCurrentIndex(2);
    QCOMPARE(mostrate(), QList<qint64>({2, 4}));
    // With the title box and the order.
    QTest::keyClicks(galleria->casellaTitolo(), QStringLiteral("tex"));
    galleria->ordine()->setCurrentIndex(1);
    // Missing cards whose title contains "tex", sorted by title: "tex" (4) before "Tex Willer"
    // (2).
    QCOMPARE(mostrate(), QList<qint64>({4, 2}));
    // Both "tex" cards are missing, so owned plus "tex" leaves nothing, and the label names both
    // filters.
    mostra->setCurrentIndex(3);
    QCOMPARE(mostrate(), QList<qint64>());
    QCOMPARE(conta->text(),
             QStringLiteral("Nessuna scheda corrisponde alla scelta di titolo e di schede da mostrare."));
    galleria->casellaTitolo()->clear();
    // Owned cards 1, 3, 5 sorted by title: Dylan Dog (3), Martin Mystère (5), Zagor (1).
    QCOMPARE(mostrate(), QList<qint64>({3, 5, 1}));
    // With the chosen card gone, the first row becomes current.
    QCOMPARE(galleria->modello()->posizione(vista->currentIndex().row()), 3);
    mostra->setCurrentIndex(0);
    QCOMPARE(mostrate().size(), 5);
}

void TstGalleriaFumetti::mancanteDisegnato()
{
    // The same cover for an owned issue and a missing one.
    m_file = m_ambiente->raccolta(Nome, {QStringLiteral("Tex"), QStringLiteral("Tex")}, {2});
    foto(1, Qt::red);
    foto(2, Qt::red);
    const auto galleria = apri();
    ModelloGalleria* modello = galleria->modello();
    // Asking each row for its decoration starts the thumbnail loads without painting the view.
    for (int r : {0, 1})
        modello->index(r).data(Qt::DecorationRole);
    modello->attendiMiniature();
    const auto disegna = [&](int riga) {
        // Paints one cell through the view's delegate into an image of the cell's size, not
        // selected and not hovered, so only the cover and its marks give the colours.
        QImage immagine(DelegatoGalleria::Cella, QImage::Format_RGB32);
        immagine.fill(Qt::white);
        QPainter pittore(&immagine);
        QStyleOptionViewItem opzione;
        opzione.initFrom(galleria->vista());
        opzione.rect = immagine.rect();
        opzione.state &= ~(QStyle::State_Selected | QStyle::State_MouseOver);
        galleria->vista()->itemDelegate()->paint(&pittore, opzione, modello->index(riga));
        return immagine;
    };
    const QImage posseduta = disegna(0);
    const QImage mancante = disegna(1);
    // The middle of the cover: red when owned; grey and light when missing.
    const QPoint mezzo(DelegatoGalleria::Cella.width() / 2, 130);
    QVERIFY(Simile(posseduta.pixelColor(mezzo), Qt::red));
    const QColor grigio = mancante.pixelColor(mezzo);
    // A missing issue's cover is drawn greyed: its channels differ by less than 8 and it is
    // lighter than the owned red.
    QVERIFY2(qAbs(grigio.red() - grigio.green()) < 8 && qAbs(grigio.green() - grigio.blue()) < 8,
             qPrintable(grigio.name()));
    QVERIFY(grigio.lightness() > posseduta.pixelColor(mezzo).lightness());
    // The orange badge on the missing one's cover, top right, and on no other.
    const auto arancioni = [](const QImage& immagine) {
        int quanti = 0;
        // Counts exact Colori::Arancio pixels in the top-right quarter of the cell, where the
        // badge is drawn.
        for (int y = 0; y < immagine.height() / 2; ++y)
            for (int x = immagine.width() / 2; x < immagine.width(); ++x)
                quanti += immagine.pixelColor(x, y) == Colori::Arancio;
        return quanti;
    };
    QVERIFY(arancioni(mancante) > 100);
    QCOMPARE(arancioni(posseduta), 0);
}

void TstGalleriaFumetti::soloLeRigheVisibili()
{
    QStringList titoli;
    // 300 cards, many more than fit on one screen, so loading only the visible rows can be seen.
    for (int i = 1; i <= 300; ++i)
        titoli << QStringLiteral("Tex %1").arg(i);
    m_file = m_ambiente->raccolta(Nome, titoli);
    const auto galleria = apri();
    VistaGalleria* vista = galleria->vista();
    vista->grab();
    galleria->modello()->attendiMiniature();
    const QRect schermo = vista->viewport()->rect();
    const auto inVista = [&](int riga) {
        return vista->visualRect(galleria->modello()->index(riga)).intersects(schermo);
    };
    // righeVisibili gives the first and last rows whose cells meet the viewport; at the top the
    // first is row 0.
    const auto [prima, ultima] = vista->righeVisibili();
    QCOMPARE(prima, 0);
    QVERIFY(ultima > 10 && ultima < 299);
    QVERIFY(inVista(ultima));
    QVERIFY(!inVista(ultima + 1));
    // Only the covers on screen were looked for.
    QCOMPARE(galleria->modello()->miniatureInMemoria(), ultima + 1);

    vista->scrollToBottom();
    vista->grab();
    galleria->modello()->attendiMiniature();
    const auto [primaInFondo, ultimaInFondo] = vista->righeVisibili();
    QCOMPARE(ultimaInFondo, 299);
    QVERIFY(primaInFondo > ultima);
    QVERIFY(inVista(primaInFondo));
    QVERIFY(!inVista(primaInFondo - 1));
    // Both screens stay in memory: with e.g. ultima 23 and rows 276 to 299 at the bottom, 24 + 24
    // = 48; the two ranges do not overlap, as primaInFondo > ultima.
    QCOMPARE(galleria->modello()->miniatureInMemoria(), ultima + 1 + ultimaInFondo - primaInFondo + 1);
}

// PageDown goes a screen of covers further in the same column, as it does in
// any list, and PageUp comes back.
void TstGalleriaFumetti::paginaGiuEPaginaSu()
{
    QStringList titoli;
    for (int i = 1; i <= 300; ++i)
        titoli << QStringLiteral("Tex %1").arg(i);
    m_file = m_ambiente->raccolta(Nome, titoli);
    const auto galleria = apri();
    VistaGalleria* vista = galleria->vista();
    // Painting first lays out the grid, so the cell rectangles used to count columns are final.
    vista->grab();
    int colonne = 0;
    // Counts the columns as the cells that share row 0's top edge.
    while (vista->visualRect(galleria->modello()->index(colonne)).top() ==
           vista->visualRect(galleria->modello()->index(0)).top())
        ++colonne;
    const auto [prima, ultima] = vista->righeVisibili();
    QCOMPARE(prima, 0);
    // More than two rows on screen, so that one row and one screen differ.
    QVERIFY2(ultima + 1 > 2 * colonne, qPrintable(QString::number(ultima)));

    QTest::keyClick(vista, Qt::Key_Home);
    QTest::keyClick(vista, Qt::Key_Right);
    QTest::keyClick(vista, Qt::Key_PageDown);
    const int giu = vista->currentIndex().row();
    // PageDown keeps the column: starting at row 1, the new row leaves remainder 1 when divided by
    // the column count.
    QCOMPARE(giu % colonne, 1);
    // It lands within one row of the first cell past the screen.
    QVERIFY2(giu >= ultima + 1 - colonne && giu <= ultima + 1 + colonne, qPrintable(QString::number(giu)));
    vista->grab();
    // The view scrolls so the new current cell is on screen.
    QVERIFY(vista->visualRect(vista->currentIndex()).intersects(vista->viewport()->rect()));
    QTest::keyClick(vista, Qt::Key_PageUp);
    QCOMPARE(vista->currentIndex().row(), 1);
    // At the ends it stops on the last and the first cover of the column's way.
    for (int i = 0; i < 100; ++i)
        QTest::keyClick(vista, Qt::Key_PageDown);
    // Repeated PageDown stops in the last grid row instead of going past the model's end.
    QVERIFY(vista->currentIndex().row() >= 299 - colonne);
    for (int i = 0; i < 100; ++i)
        QTest::keyClick(vista, Qt::Key_PageUp);
    QVERIFY(vista->currentIndex().row() < colonne);
}

// A name longer than its room ends in an ellipsis, and the whole name is in
// the tooltip.
void TstGalleriaFumetti::nomeLungoAccorciato()
{
    const QString lungo =
        QStringLiteral("Collezione Martin Mystère, Dylan Dog e Nathan Never") + QString(120, u'!');
    m_file = m_ambiente->raccolta(lungo, {QStringLiteral("Zagor")});
    auto galleria = std::make_unique<TfrmGalleriaFumetti>(nullptr, lungo, m_file);
    Collocazione::mostra(galleria.get());
    galleria->attendiLettura();
    auto* nome = galleria->findChild<EtichettaRidotta*>(QStringLiteral("lblNome"));
    QVERIFY(nome);
    QCOMPARE(nome->text(), lungo);
    QVERIFY(nome->width() < nome->fontMetrics().horizontalAdvance(lungo));
    const QString mostrato = nome->testoMostrato();
    // The shown text ends with the ellipsis character U+2026, and the rest is the start of the
    // full name.
    QVERIFY2(mostrato.endsWith(QChar(0x2026)), qPrintable(mostrato));
    QVERIFY(lungo.startsWith(mostrato.chopped(1)));
    // What is shown fits within the label's contents rect, not only within its width.
    QVERIFY(nome->fontMetrics().horizontalAdvance(mostrato) <= nome->contentsRect().width());
    const auto chiediAiuto = [nome] {
        // Sends the tooltip help event straight to the label, as the widget would get it when
        // hovered.
        QHelpEvent aiuto(QEvent::ToolTip, QPoint(2, 2), nome->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(nome, &aiuto);
    };
    chiediAiuto();
    // Waits, since the tooltip text may be set only once the event loop runs.
    QTRY_COMPARE(QToolTip::text(), lungo);

    // A name that fits is shown whole, with no tooltip.
    nome->setText(Nome);
    QCOMPARE(nome->testoMostrato(), Nome);
    chiediAiuto();
    // A name that fits sets no tooltip, so the text stays empty.
    QTRY_COMPARE(QToolTip::text(), QString());
}

void TstGalleriaFumetti::fileMancante()
{
    // The collection file is removed before the gallery reads it: no rows, one error message, and
    // the file must not be recreated.
    QVERIFY(QFile::remove(m_file));
    const auto galleria = apri();
    QCOMPARE(galleria->modello()->rowCount(), 0);
    const QList<Messaggi::Mostrato> mostrati = Messaggi::prendiMostrati();
    QCOMPARE(mostrati.size(), 1);
    QCOMPARE(mostrati[0].tipo, Messaggi::Tipo::Errore);
    QCOMPARE(mostrati[0].testo, ErroreArchivio::messaggioAccesso());
    // Looking is no reason to create it.
    QVERIFY(!QFile::exists(m_file));
}

void TstGalleriaFumetti::chiusuraDuranteLaLettura()
{
    // 2500 cards, more than the first batch the gallery inserts.
    m_file = m_ambiente->raccolta(Nome, QStringList(2500, QStringLiteral("Tex")));
    TfrmGalleriaFumetti galleria(nullptr, Nome, m_file);
    // Closed as soon as the first cards are in.
    connect(galleria.modello(), &QAbstractItemModel::rowsInserted, &galleria, &QDialog::reject);
    QSignalSpy scelte(&galleria, &TfrmGalleriaFumetti::schedaScelta);
    Collocazione::mostra(&galleria);
    galleria.attendiLettura();
    QVERIFY(!galleria.isVisible());
    QCOMPARE(galleria.modello()->rowCount(), 1000);
    // A rejected dialog chooses no card and shows no message.
    QVERIFY(scelte.isEmpty());
    QVERIFY(Ambiente::messaggi().isEmpty());
}

void TstGalleriaFumetti::dallEditor_data()
{
    // One run opens the gallery with the editor's button, the other with Ctrl+G.
    QTest::addColumn<bool>("tastiera");
    QTest::newRow("pulsante") << false;
    QTest::newRow("Ctrl+G") << true;
}

void TstGalleriaFumetti::dallEditor()
{
    QFETCH(bool, tastiera);
    TfrmFumetti* editor = m_ambiente->finestre().frmFumetti();
    editor->apriRaccolta(QStringLiteral(" ") + Nome, QStringLiteral(" ") + m_file);
    Collocazione::mostra(editor);
    editor->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(editor));
    QPointer<QDialog> aperta;
    // The pilot runs inside the next modal dialog's opening, so its checks and the double click on
    // card 3 (Dylan Dog) happen while the gallery is open.
    FinestreModali::impostaPilotaSuccessivo([&](QDialog& finestra) {
        aperta = &finestra;
        auto* galleria = qobject_cast<TfrmGalleriaFumetti*>(&finestra);
        QVERIFY(galleria);
        QCOMPARE(galleria->parent(), editor);
        QVERIFY(galleria->isModal());
        galleria->attendiLettura();
        QCOMPARE(galleria->modello()->rowCount(), 5);
        const QRect cella = galleria->vista()->visualRect(galleria->modello()->index(2));
        DoppioClic(galleria->vista()->viewport(), cella.center());
    });
    if (tastiera)
        QTest::keyClick(editor, Qt::Key_G, Qt::ControlModifier);
    else
        QTest::mouseClick(editor->findChild<Immagine*>(QStringLiteral("cmdGalleria")), Qt::LeftButton);
    // Exactly one modal window was opened, and it was the gallery.
    QCOMPARE(FinestreModali::prendiAperte(), QStringList{"frmGalleriaFumetti"});
    // The QPointer is null only if the gallery object was deleted after it closed.
    QVERIFY(aperta.isNull()); // destroyed once closed
    // The card opened is in the editor.
    QCOMPARE(editor->PosizioneCorrente(), QStringLiteral("3"));
    QCOMPARE(editor->casella(Campo::Titolo)->text(), QStringLiteral("Dylan Dog"));
    QCOMPARE(editor->findChild<QLabel*>(QStringLiteral("lblPosizione"))->text(), QStringLiteral("3"));
    QVERIFY(Ambiente::messaggi().isEmpty());
}

void TstGalleriaFumetti::pulsantiNellaBarraDiStato()
{
    TfrmFumetti* editor = m_ambiente->finestre().frmFumetti();
    editor->apriRaccolta(Nome, m_file);
    Collocazione::mostra(editor);
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    auto* info = editor->findChild<QLabel*>(QStringLiteral("panInfo"));
    // Status bar area; each button must lie wholly inside it.
    const QRect barra = editor->findChild<QWidget*>(QStringLiteral("shpInfo"))->geometry();
    struct Pulsante
    {
        const char* nome;
        QRect posto;
        const char* suggerimento;
    };
    // Expected places of the two status bar buttons and the start of the hint each writes into
    // panInfo.
    const Pulsante pulsanti[] = {
        {"cmdGalleria", {914, 645, 26, 26}, "Visualizza le copertine di tutte le schede della raccolta."},
        {"cmdStatistiche", {946, 645, 26, 26}, "Visualizza le statistiche della raccolta."},
    };
    for (const Pulsante& p : pulsanti) {
        auto* pulsante = editor->findChild<Immagine*>(QString::fromLatin1(p.nome));
        QVERIFY(pulsante);
        QCOMPARE(pulsante->geometry(), p.posto);
        QVERIFY(barra.contains(pulsante->geometry()));
        QVERIFY(pulsante->isVisible());
        // The offscreen platform moves the pointer without telling the
        // widgets under it: the button is told the mouse came in.
        QEnterEvent entrata(QPointF(4, 4), pulsante->mapTo(editor, QPointF(4, 4)),
                            pulsante->mapToGlobal(QPointF(4, 4)));
        QApplication::sendEvent(pulsante, &entrata);
        QVERIFY(info->text().startsWith(QString::fromUtf8(p.suggerimento)));
    }
    // The longest hint of the editor ends well before them.
    const QString lunga =
        QStringLiteral("Prepara la schermata per l'inserimento di una nuova scheda duplicando i "
                       "dati correnti. (Ctrl+Maiusc+D)");
    // 914 is the gallery button's left edge: the editor's longest hint must end before it, so the
    // buttons never cover the text.
    QVERIFY(info->x() + info->fontMetrics().horizontalAdvance(lunga) < 914);
}

ALBOGRAFO_GUI_TEST_MAIN(TstGalleriaFumetti)
#include "tst_galleriafumetti.moc"
