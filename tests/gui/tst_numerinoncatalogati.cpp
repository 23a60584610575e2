/*
 * Tests the missing-issues window and its two further pages, the gaps in each series' numbering
 * and the issues catalogued more than once. Each test writes a collection with Raccolta, opens the
 * window through mancanti, which waits for the list to be read, and reaches a page through
 * leggiLacune or leggiDoppioni, which click its button and wait again. The pages' models go
 * through QAbstractItemModelTester, and the tests check the rows, the count line, the focus, the
 * sort, the button geometry, printing, and the warning shown when the collection file has
 * vanished.
 */
#include "core/search/Lacune.h"
#include "core/search/ModelloDoppioni.h"
#include "core/search/ModelloLacune.h"
#include "core/search/ModelloRiepilogo.h"
#include "core/storage/ArchivioSchede.h"
#include "core/storage/ErroreArchivio.h"
#include "gui/search/PaginaDoppioni.h"
#include "gui/search/PaginaLacune.h"
#include "gui/search/PaginaRiepilogo.h"
#include "gui/search/RiepFumettiMancanti.h"
#include "support/Ambiente.h"
#include "support/ParolePdf.h"

#include <QAbstractItemModelTester>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>

namespace {

// A missing or hidden button fails the test before any click; being QVERIFY inside a helper, it
// only returns from Clic, and the calling test goes on but is marked failed.
void Clic(QWidget* finestra, const char* nome)
{
    auto* pulsante = finestra->findChild<QAbstractButton*>(QString::fromLatin1(nome));
    QVERIFY2(pulsante, nome);
    QVERIFY2(pulsante->isVisible(), nome);
    QTest::mouseClick(pulsante, Qt::LeftButton);
}

// One card: title, number, and the text of its Mancante field, "Sì" or "No".
struct Albo
{
    QString titolo, numero, mancante;
};

// Cards are appended in list order, so the first albo is card 1, the second card 2, and so on; the
// doppioni tests rely on these positions, and the file name "Albi" reappears in the printed file's
// suggested name.
QString Raccolta(Ambiente& ambiente, const QList<Albo>& albi)
{
    const QString file = ambiente.percorso(QStringLiteral("Albi.fum"));
    ArchivioSchede archivio;
    archivio.ApriArchivio(file);
    for (const Albo& albo : albi) {
        TSchedaFumetto scheda;
        scheda.impostaTesto(Campo::Titolo, albo.titolo);
        scheda.impostaTesto(Campo::Numero, albo.numero);
        scheda.impostaTesto(Campo::Mancante, albo.mancante);
        archivio.AccodaScheda(scheda);
    }
    return file;
}

// The display text of every row in the given column, top to bottom in the model's current order.
QStringList Colonna(QAbstractItemModel* modello, int colonna)
{
    QStringList testi;
    for (int r = 0; r < modello->rowCount(); ++r)
        testi << modello->index(r, colonna).data().toString();
    return testi;
}

} // namespace

class TstNumeriNonCatalogati : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void lacune();
    void lacuneOrdinate();
    void lacuneStampate();
    void lacuneSenzaAccesso();
    void doppioni();
    void doppioneAperto_data();
    void doppioneAperto();
    void senzaDoppioni();

private:
    // The window on the collection file, its list read.
    std::unique_ptr<TfrmRiepFumettiMancanti> mancanti(const QString& file)
    {
        // Shown so that visibility, focus and geometry can be checked, then held until the reading
        // ends so the lists are complete.
        auto finestra = std::make_unique<TfrmRiepFumettiMancanti>(nullptr, file);
        finestra->show();
        finestra->attendiLettura();
        return finestra;
    }
    // Numeri non catalogati clicked, and its reading waited for.
    static void leggiLacune(TfrmRiepFumettiMancanti& finestra)
    {
        Clic(finestra.risultati(), "btnLacune");
        finestra.attendiLettura();
    }
    static void leggiDoppioni(TfrmRiepFumettiMancanti& finestra)
    {
        Clic(finestra.risultati(), "btnDoppioni");
        finestra.attendiLettura();
    }

    // A fresh environment per test: init makes it and cleanup drops it, so no collection or
    // recorded message carries over.
    std::unique_ptr<Ambiente> m_ambiente;
};
void TstNumeriNonCatalogati::init()
{
    m_ambiente = std::make_unique<Ambiente>();
}

void TstNumeriNonCatalogati::cleanup()
{
    m_ambiente.reset();
}

void TstNumeriNonCatalogati::lacune()
{
    // Worked case: Tex has 1 and 5, so 2–4 are missing, 3 numbers, and the "Sì" on 5 does not stop
    // it counting. Zagor has 2 and 4, so only 3 is missing, since the range starts at the lowest
    // number held, and "speciale" is the one card without an integer number. Mister No has no gap
    // and is left out, which makes 2 of 3 numbered series.
    const QString file = Raccolta(*m_ambiente, {{"Tex", "1", "No"},
                                                {"Tex", "5", "Sì"},
                                                {"Zagor", "2", "No"},
                                                {"Zagor", "4", "No"},
                                                {"Zagor", "speciale", "No"},
                                                {"Mister No", "1", "No"},
                                                {"Mister No", "2", "No"}});
    const auto finestra = mancanti(file);
    PaginaRiepilogo* albi = finestra->risultati();
    PaginaLacune* pagina = finestra->lacune();
    QVERIFY(albi->isVisible());
    QVERIFY(!pagina->isVisible());
    // Between Chiudi and Stampa, which keep their places.
    auto* pulsante = albi->findChild<QPushButton*>(QStringLiteral("btnLacune"));
    QCOMPARE(pulsante->text(), QStringLiteral("Numeri non catalogati"));
    for (const char* nome : {"btnChiudi", "btnStampa", "lstRecords", "txtTrova", "btnTrova"})
        QVERIFY2(!albi->findChild<QWidget*>(QString::fromLatin1(nome))
                      ->geometry()
                      .intersects(pulsante->geometry()),
                 nome);
    // Chiudi and Stampa keep fixed places; the new button must fit between them without
    // overlapping anything.
    QCOMPARE(albi->findChild<QWidget*>(QStringLiteral("btnChiudi"))->geometry(), QRect(16, 476, 130, 36));
    QCOMPARE(albi->findChild<QWidget*>(QStringLiteral("btnStampa"))->geometry(), QRect(687, 476, 130, 36));

    leggiLacune(*finestra);
    QVERIFY(pagina->isVisible());
    QVERIFY(!albi->isVisible());
    // Opening the page puts the focus on its table, with one row already selected.
    QCOMPARE(finestra->focusWidget(), pagina->tabella());
    QAbstractItemModelTester tester(pagina->modello(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(Colonna(pagina->modello(), 0), (QStringList{"Tex", "Zagor"}));
    QCOMPARE(Colonna(pagina->modello(), 1), (QStringList{"3", "1"}));
    QCOMPARE(Colonna(pagina->modello(), 2), (QStringList{"2\u20134", "3"}));
    QCOMPARE(pagina->conteggio()->text(),
             QStringLiteral("2 serie con numeri non catalogati su 3 serie numerate; "
                            "1 scheda senza un numero intero ignorata."));
    QCOMPARE(pagina->tabella()->selectionModel()->selectedRows().size(), 1);
    QVERIFY(Ambiente::messaggi().isEmpty());

    // Back to the missing issues, as they were; and Chiudi on either page closes the window.
    Clic(pagina, "btnAlbiMancanti");
    QVERIFY(albi->isVisible());
    QVERIFY(!pagina->isVisible());
    // The missing-issues list still holds its single row, Tex 5 marked "Sì", so going back does
    // not read it again.
    QCOMPARE(albi->modello()->rowCount(), 1);
    QCOMPARE(finestra->focusWidget(), albi->casellaTrova());
    leggiLacune(*finestra);
    Clic(pagina, "btnChiudi");
    QVERIFY(!finestra->isVisible());
    QCOMPARE(finestra->result(), int(QDialog::Rejected));
    // Closing empties the gaps model as well as hiding the window.
    QCOMPARE(pagina->modello()->rowCount(), 0);
}

void TstNumeriNonCatalogati::lacuneOrdinate()
{
    // Gaps: Alan Ford 1 and 10 gives 8, tex 1 and 5 gives 3, Zagor 1 and 3 gives 1. The first
    // order shows lower-case "tex" between the other two, so titles are compared without regard to
    // case.
    const QString file = Raccolta(*m_ambiente, {{"Zagor", "1", "No"},
                                                {"Zagor", "3", "No"},
                                                {"Alan Ford", "1", "No"},
                                                {"Alan Ford", "10", "No"},
                                                {"tex", "1", "No"},
                                                {"tex", "5", "No"}});
    const auto finestra = mancanti(file);
    leggiLacune(*finestra);
    PaginaLacune* pagina = finestra->lacune();
    QAbstractItemModelTester tester(pagina->modello(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    QHeaderView* intestazioni = pagina->tabella()->horizontalHeader();
    QCOMPARE(Colonna(pagina->modello(), 0), (QStringList{"Alan Ford", "tex", "Zagor"}));
    // A click on a column's title sorts by it; a second one turns the order round.
    const auto clicTitolo = [&](int colonna) {
        // The click lands 10 pixels inside the column's section, at half the header's height.
        QTest::mouseClick(
            intestazioni->viewport(), Qt::LeftButton, {},
            QPoint(intestazioni->sectionViewportPosition(colonna) + 10, intestazioni->height() / 2));
    };
    clicTitolo(ModelloLacune::ColonnaMancanti);
    const QStringList primo = Colonna(pagina->modello(), 0);
    clicTitolo(ModelloLacune::ColonnaMancanti);
    const QStringList secondo = Colonna(pagina->modello(), 0);
    // Either starting direction is accepted; the two clicks only have to give opposite orders, by
    // count 8, 3, 1 or 1, 3, 8.
    QCOMPARE(QSet<QStringList>({primo, secondo}),
             QSet<QStringList>(
                 {QStringList{"Alan Ford", "tex", "Zagor"}, QStringList{"Zagor", "tex", "Alan Ford"}}));
    QCOMPARE(intestazioni->sortIndicatorSection(), int(ModelloLacune::ColonnaMancanti));
    clicTitolo(ModelloLacune::ColonnaSerie);
    QCOMPARE(intestazioni->sortIndicatorSection(), int(ModelloLacune::ColonnaSerie));
    const QStringList perTitolo = Colonna(pagina->modello(), 0);
    QVERIFY(perTitolo == (QStringList{"Alan Ford", "tex", "Zagor"}) ||
            perTitolo == (QStringList{"Zagor", "tex", "Alan Ford"}));

    // Worked out again, the page keeps the order chosen.
    pagina->tabella()->sortByColumn(ModelloLacune::ColonnaMancanti, Qt::DescendingOrder);
    Clic(pagina, "btnAlbiMancanti");
    leggiLacune(*finestra);
    // After going back and reading again, the descending sort by count set above still holds: 8,
    // 3, 1.
    QCOMPARE(Colonna(pagina->modello(), 0), (QStringList{"Alan Ford", "tex", "Zagor"}));
    QCOMPARE(Colonna(pagina->modello(), 1), (QStringList{"8", "3", "1"}));
}

void TstNumeriNonCatalogati::lacuneStampate()
{
    // Tex 1 and 10 gives 2–9, 8 numbers; Zagor 1 and 3 gives 2; "n.d." is the ignored card. Sorted
    // by count descending, Tex prints first.
    const QString file = Raccolta(*m_ambiente, {{"Zagor", "1", "No"},
                                                {"Zagor", "3", "No"},
                                                {"Tex", "1", "No"},
                                                {"Tex", "10", "No"},
                                                {"Tex", "n.d.", "No"}});
    const auto finestra = mancanti(file);
    leggiLacune(*finestra);
    PaginaLacune* pagina = finestra->lacune();
    pagina->tabella()->sortByColumn(ModelloLacune::ColonnaMancanti, Qt::DescendingOrder);
    const QString pdf = m_ambiente->percorso(QStringLiteral("lacune.pdf"));
    Stampe::impostaRispostaSuccessiva(pdf);
    Clic(pagina, "btnStampa");
    // Exactly one print request, and its suggested file name is built from the collection's name
    // "Albi".
    const QList<Stampe::Richiesta> richieste = Stampe::prendiRichieste();
    QCOMPARE(richieste.size(), 1);
    QCOMPARE(richieste[0].documento, QStringLiteral("Riepilogo dati"));
    QCOMPARE(QFileInfo(richieste[0].filePdf).fileName(),
             QStringLiteral("Albi - Riepilogo numeri non catalogati.pdf"));
    // The last text line is the print date, which changes from run to run, so only its start is
    // checked before the other lines are compared.
    QStringList righe = RighePdf(ParolePdf(pdf), 1);
    QVERIFY(righe.takeLast().startsWith(QStringLiteral("Stampa eseguita in data ")));
    // The rows in the order shown, then the count line.
    QCOMPARE(righe,
             (QStringList{"Riepilogo numeri non catalogati", "Tex: 2\u20139", "Zagor: 2",
                          "2 serie con numeri non catalogati su 2 serie numerate; 1 scheda senza un numero "
                          "intero ignorata."}));
    QVERIFY(pagina->isVisible());
    QVERIFY(Ambiente::messaggi().isEmpty());
}

void TstNumeriNonCatalogati::lacuneSenzaAccesso()
{
    // The collection vanished after the list was built.
    const QString file = Raccolta(*m_ambiente, {{"Tex", "1", "Sì"}});
    // The file is removed after the list was read, so only the gaps reading meets the missing
    // file.
    const auto finestra = mancanti(file);
    QVERIFY(QFile::remove(file));
    leggiLacune(*finestra);
    const QList<Messaggi::Mostrato> mostrati = Messaggi::prendiMostrati();
    QCOMPARE(mostrati.size(), 1);
    QCOMPARE(int(mostrati[0].tipo), int(Messaggi::Tipo::Avviso));
    QCOMPARE(mostrati[0].testo, ErroreArchivio::messaggioAccesso());
    QVERIFY(finestra->risultati()->isVisible());
    QVERIFY(!finestra->lacune()->isVisible());
    // The failed reading must not create the file again.
    QVERIFY(!QFile::exists(file));
}

void TstNumeriNonCatalogati::doppioni()
{
    // Worked case: cards 1, 3 and 7 ("Tex 7", "TEX 007", "Tex 7") form one group, since case and
    // leading zeros do not matter; cards 5 and 6 are Alan Ford 3; Zagor 1 and 2 differ. That makes
    // 2 issues over 5 cards, with the issue named only on each group's first row and "Sì" only for
    // card 3.
    const QString file = Raccolta(*m_ambiente, {{"Tex", "7", "No"},
                                                {"Zagor", "1", "No"},
                                                {"TEX", "007", "Sì"},
                                                {"Zagor", "2", "No"},
                                                {"Alan Ford", "3", "No"},
                                                {"Alan Ford", "3", "No"},
                                                {"Tex", "7", "No"}});
    const auto finestra = mancanti(file);
    PaginaRiepilogo* albi = finestra->risultati();
    PaginaDoppioni* pagina = finestra->doppioni();
    QVERIFY(!pagina->isVisible());
    // Beside Numeri non catalogati; nothing else moves.
    auto* pulsante = albi->findChild<QPushButton*>(QStringLiteral("btnDoppioni"));
    QCOMPARE(pulsante->text(), QStringLiteral("Doppioni"));
    for (const char* nome : {"btnChiudi", "btnStampa", "btnLacune", "lstRecords", "txtTrova", "btnTrova"})
        QVERIFY2(!albi->findChild<QWidget*>(QString::fromLatin1(nome))
                      ->geometry()
                      .intersects(pulsante->geometry()),
                 nome);
    // The gaps button now has a fixed place too, and Stampa has not moved.
    QCOMPARE(albi->findChild<QWidget*>(QStringLiteral("btnLacune"))->geometry(), QRect(301, 476, 231, 36));
    QCOMPARE(albi->findChild<QWidget*>(QStringLiteral("btnStampa"))->geometry(), QRect(687, 476, 130, 36));

    leggiDoppioni(*finestra);
    QVERIFY(pagina->isVisible());
    QVERIFY(!albi->isVisible());
    QCOMPARE(pagina->objectName(), QStringLiteral("panDoppioni"));
    QCOMPARE(finestra->focusWidget(), pagina->tabella());
    QAbstractItemModelTester tester(pagina->modello(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(Colonna(pagina->modello(), ModelloDoppioni::ColonnaAlbo),
             (QStringList{"Alan Ford n. 3", "", "Tex n. 7", "", ""}));
    QCOMPARE(Colonna(pagina->modello(), ModelloDoppioni::ColonnaScheda),
             (QStringList{"5", "6", "1", "3", "7"}));
    QCOMPARE(Colonna(pagina->modello(), ModelloDoppioni::ColonnaMancante),
             (QStringList{"", "", "", "Sì", ""}));
    QCOMPARE(pagina->conteggio()->text(), QStringLiteral("2 albi catalogati più volte, in 5 schede."));
    QCOMPARE(pagina->tabella()->selectionModel()->selectedRows().size(), 1);
    QVERIFY(Ambiente::messaggi().isEmpty());

    // Back to the missing issues; Chiudi closes the window and empties the page.
    Clic(pagina, "btnAlbiMancanti");
    QVERIFY(albi->isVisible());
    QVERIFY(!pagina->isVisible());
    QCOMPARE(finestra->focusWidget(), albi->casellaTrova());
    leggiDoppioni(*finestra);
    Clic(pagina, "btnChiudi");
    QVERIFY(!finestra->isVisible());
    QCOMPARE(finestra->result(), int(QDialog::Rejected));
    QCOMPARE(pagina->modello()->rowCount(), 0);
}

void TstNumeriNonCatalogati::doppioneAperto_data()
{
    QTest::addColumn<bool>("invio");
    QTest::newRow("double click") << false;
    QTest::newRow("Return") << true;
}

void TstNumeriNonCatalogati::doppioneAperto()
{
    QFETCH(bool, invio);
    const QString file = Raccolta(
        *m_ambiente, {{"Tex", "1", "No"}, {"Zagor", "4", "No"}, {"Tex", "1", "No"}, {"Tex", "2", "No"}});
    const auto finestra = mancanti(file);
    leggiDoppioni(*finestra);
    QTableView* tabella = finestra->doppioni()->tabella();
    // The spy records the card number sent when a row is opened.
    QSignalSpy scelta(finestra.get(), &TfrmRiepFumettiMancanti::schedaScelta);
    // The second card of the group: its own position, not the first one's.
    const QModelIndex indice = tabella->model()->index(1, ModelloDoppioni::ColonnaTitolo);
    // Row 1 is the group's second card, card 3; the signal must carry 3, not the 1 of the group's
    // first row.
    tabella->setCurrentIndex(indice);
    if (invio) {
        QTest::keyClick(tabella, Qt::Key_Return);
    } else {
        const QPoint punto = tabella->visualRect(indice).center();
        // A single click first, so the row is current before the double click opens it.
        QTest::mouseClick(tabella->viewport(), Qt::LeftButton, {}, punto);
        QTest::mouseDClick(tabella->viewport(), Qt::LeftButton, {}, punto);
    }
    QCOMPARE(scelta.size(), 1);
    QCOMPARE(scelta[0][0].toLongLong(), 3);
    // Opening a card closes the window as accepted, unlike Chiudi, which rejects.
    QVERIFY(!finestra->isVisible());
    QCOMPARE(finestra->result(), int(QDialog::Accepted));
}

void TstNumeriNonCatalogati::senzaDoppioni()
{
    // Two Tex cards with empty numbers are not counted as duplicates, so the page shows no rows
    // and says so.
    const QString file = Raccolta(*m_ambiente, {{"Tex", "1", "No"}, {"Tex", "", "No"}, {"Tex", "", "No"}});
    const auto finestra = mancanti(file);
    leggiDoppioni(*finestra);
    PaginaDoppioni* pagina = finestra->doppioni();
    QVERIFY(pagina->isVisible());
    QCOMPARE(pagina->modello()->rowCount(), 0);
    QCOMPARE(pagina->conteggio()->text(),
             QStringLiteral("Nessun doppione: ogni albo compare una sola volta."));

    // A collection gone since the list was read is told, and the page is not shown.
    Clic(pagina, "btnAlbiMancanti");
    // Removed after the list page was read, so the next duplicates reading meets the missing file.
    QVERIFY(QFile::remove(file));
    leggiDoppioni(*finestra);
    const QList<Messaggi::Mostrato> mostrati = Messaggi::prendiMostrati();
    QCOMPARE(mostrati.size(), 1);
    QCOMPARE(mostrati[0].testo, ErroreArchivio::messaggioAccesso());
    QVERIFY(finestra->risultati()->isVisible());
    // The warning leaves the window on the list page; the duplicates page is not shown.
    QVERIFY(!pagina->isVisible());
}

ALBOGRAFO_GUI_TEST_MAIN(TstNumeriNonCatalogati)
#include "tst_numerinoncatalogati.moc"
