/*
 * Tests the search window (TfrmTrovaFumetti) and the missing-issues window
 * (TfrmRiepFumettiMancanti) on collection files built card by card in a fresh Ambiente for each
 * test. Each test opens a window and drives it with clicks, keys or direct signals. It waits for
 * the background work through attendiRicerca or attendiLettura, then checks the summary page, the
 * progress widgets, the card position carried by schedaScelta and the messages Ambiente collected.
 * Progress checks hook the avanzamento signal, so they run while a search or reading is still
 * under way.
 */
#include "core/search/ModelloLacune.h"
#include "core/search/ModelloRiepilogo.h"
#include "core/storage/TSchedaFumetto.h"
#include "gui/search/PaginaLacune.h"
#include "gui/search/PaginaRiepilogo.h"
#include "gui/search/RiepFumettiMancanti.h"
#include "gui/search/TrovaFumetti.h"
#include "gui/ui/CampoTesto.h"
#include "gui/ui/Rettangolo.h"
#include "support/Ambiente.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTimer>

namespace {

// Message expected when the find button is pressed on a summary with no lines; trovaNellElenco and
// mancantiSenzaAccesso both compare against it.
const Messaggio ElencoVuoto =
    Messaggio::semplice("Ricerca non applicabile: la lista non contiene nessuna voce.");

// The four text fields written into one card; any other field of the card stays as a fresh
// TSchedaFumetto leaves it.
struct Albo
{
    QString titolo, autore, numero, mancante;
};

// Writes the cards back to back in list order, each as Dimensione raw bytes, so entry n of the
// list becomes card n counting from 1: doppioClicSegnalaLaSuaScheda relies on this when it expects
// positions 1 and 3. An empty list gives an empty file, and every call in one test writes the same
// Albi.fum.
QString Raccolta(Ambiente& ambiente, const QList<Albo>& albi)
{
    const QString file = ambiente.percorso(QStringLiteral("Albi.fum"));
    QByteArray byte;
    for (const Albo& albo : albi) {
        TSchedaFumetto scheda;
        scheda.impostaTesto(Campo::Titolo, albo.titolo);
        scheda.impostaTesto(Campo::Autore, albo.autore);
        scheda.impostaTesto(Campo::Numero, albo.numero);
        scheda.impostaTesto(Campo::Mancante, albo.mancante);
        byte.append(reinterpret_cast<const char*>(scheda.dati()), TSchedaFumetto::Dimensione);
    }
    ScriviFile(file, byte);
    return file;
}

// Takes the first 55 characters of each summary line, trimmed, as its title, so the expected lists
// in the tests compare titles only.
QStringList Titoli(PaginaRiepilogo* pagina)
{
    QStringList titoli;
    for (const VoceRiepilogo& voce : pagina->modello()->voci())
        titoli << voce.riga.left(55).trimmed();
    return titoli;
}

// Makes the row current and emits activated itself, so the window reacts as it would to a real
// activation without any mouse or key input.
void Attiva(PaginaRiepilogo* pagina, int riga)
{
    QListView* lista = pagina->lista();
    const QModelIndex indice = lista->model()->index(riga, 0);
    lista->setCurrentIndex(indice);
    emit lista->activated(indice);
}

} // namespace

class TstFinestreRicerca : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void anelloEdEvidenziazione();
    void ricerca_data();
    void ricerca();
    void ricercaSenzaAccesso();
    void ricercaFermata_data();
    void ricercaFermata();
    void trovaNellElenco();
    void doppioClicSegnalaLaSuaScheda();
    void soloPerLEditor();
    void mancanti();
    void mancantiSenzaAccesso();
    void letturaDeiMancanti_data();
    void letturaDeiMancanti();

private:
    // A search window on the collection file, opened as the editor opens it.
    static std::unique_ptr<TfrmTrovaFumetti> trova(const QString& file);
    // Cerca clicked, and the search waited for.
    static void cerca(TfrmTrovaFumetti& finestra);

    // Rebuilt before every test by init and dropped by cleanup, so no file or message carries over
    // from one test to the next.
    std::unique_ptr<Ambiente> m_ambiente;
};

void TstFinestreRicerca::init()
{
    m_ambiente = std::make_unique<Ambiente>();
}

void TstFinestreRicerca::cleanup()
{
    // The list windows stand on their own: nothing here builds the editor.
    for (const QWidget* finestra : QApplication::topLevelWidgets())
        QVERIFY(finestra->objectName() != QLatin1String("frmFumetti"));
    // Reset only after the check, so the environment still exists while the top-level windows are
    // inspected.
    m_ambiente.reset();
}

std::unique_ptr<TfrmTrovaFumetti> TstFinestreRicerca::trova(const QString& file)
{
    auto finestra = std::make_unique<TfrmTrovaFumetti>(nullptr, file);
    // The "fumetti" mark is the one under which activating a line emits schedaScelta;
    // soloPerLEditor shows that an empty or different mark closes the window without it.
    finestra->impostaMemoria(QStringLiteral("fumetti"));
    finestra->show();
    return finestra;
}

void TstFinestreRicerca::cerca(TfrmTrovaFumetti& finestra)
{
    QTest::mouseClick(finestra.findChild<QPushButton*>(QStringLiteral("btnCerca")), Qt::LeftButton);
    // Blocks until the search started by the click has finished, so the checks that follow see its
    // final state.
    finestra.attendiRicerca();
}

// Return moves the focus along the ring of ten boxes, and only the highlight rectangle paired with
// the focused box is shown; the rectangles are numbered in a different order from the boxes, so
// the pairing comes only from the two arrays side by side.
void TstFinestreRicerca::anelloEdEvidenziazione()
{
    const auto finestra = trova(Raccolta(*m_ambiente, {}));
    QCOMPARE(finestra->windowTitle(), QStringLiteral(" Trova fumetti in archivio"));
    QCOMPARE(finestra->size(), QSize(862, 560));
    const char* anello[] = {"txtTitolo",      "txtNumero", "txtAutore",    "txtData",       "txtEditore",
                            "txtDisegnatore", "txtStoria", "txtEtichetta", "txtPersonaggi", "txtNote"};
    const char* evidenziazioni[] = {"effCampo01", "effCampo02", "effCampo09", "effCampo10", "effCampo05",
                                    "effCampo06", "effCampo07", "effCampo08", "effCampo03", "effCampo04"};
    QCOMPARE(finestra->focusWidget()->objectName(), QStringLiteral("txtTitolo"));
    // The window must be active before QApplication::focusWidget reports its boxes; before that
    // only the window's own focus widget can be checked.
    finestra->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(finestra.get()));
    for (int i = 0; i < 10; ++i) {
        auto* casella = finestra->findChild<QLineEdit*>(QString::fromLatin1(anello[i]));
        QCOMPARE(QApplication::focusWidget(), casella);
        // For box i, exactly one of the ten rectangles, evidenziazioni[i], is visible.
        for (int j = 0; j < 10; ++j)
            QCOMPARE(finestra->findChild<Rettangolo*>(QString::fromLatin1(evidenziazioni[j]))->isVisible(),
                     i == j);
        QTest::keyClick(casella, Qt::Key_Return);
    }
    // Ten Returns from txtTitolo bring the focus back to txtTitolo, closing the ring.
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtTitolo"));
    QVERIFY(finestra->isVisible()); // Return neither searched nor closed
    QVERIFY(finestra->findChild<QWidget*>(QStringLiteral("panAvvio"))->isVisible());
}

void TstFinestreRicerca::ricerca_data()
{
    // The box name is the text before the first '=', and the filter is everything after it.
    QTest::addColumn<QStringList>("filtri"); // "box=text" pairs
    QTest::addColumn<QStringList>("titoli");
    QTest::newRow("no filter lists every card")
        << QStringList{} << QStringList{"Il ritorno di Tex", "Tex", "Tex Willer", "TEX Willer", "Zagor"};
    QTest::newRow("blank only is no filter")
        << QStringList{"txtNote=   "}
        << QStringList{"Il ritorno di Tex", "Tex", "Tex Willer", "TEX Willer", "Zagor"};
    // "tex" matches anywhere in the title and in any ASCII case, so "Il ritorno di Tex" is found
    // even though its match is at the end.
    QTest::newRow("A-Z folded") << QStringList{"txtTitolo=tex"}
                                << QStringList{"Il ritorno di Tex", "Tex", "Tex Willer", "TEX Willer"};
    // With the blank kept, "Tex " matches only the titles that continue after "Tex"; "Tex" and "Il
    // ritorno di Tex" end there and drop out.
    QTest::newRow("trailing blank takes part")
        << QStringList{"txtTitolo=Tex "} << QStringList{"Tex Willer", "TEX Willer"};
    // Both filters must match: "è Bonelli" contains "bonelli", while the Tex by Galleppini fails
    // the author filter.
    QTest::newRow("two filters") << QStringList{"txtTitolo=tex", "txtAutore=bonelli"}
                                 << QStringList{"Il ritorno di Tex", "Tex Willer"};
    // Upper-case È does not match the lower-case è in "è Bonelli", so folding covers A-Z only.
    QTest::newRow("accents are not folded") << QStringList{"txtAutore=È"} << QStringList{};
}

void TstFinestreRicerca::ricerca()
{
    QFETCH(QStringList, filtri);
    QFETCH(QStringList, titoli);
    // Five cards, numbered 1 to 5 and none missing, with the same word in different cases and
    // positions so that each row above picks out a different set.
    const auto finestra = trova(Raccolta(*m_ambiente, {{"Zagor", "Nolitta", "1", "No"},
                                                       {"Tex Willer", "Gian Luigi Bonelli", "2", "No"},
                                                       {"Tex", "Galleppini", "3", "No"},
                                                       {"Il ritorno di Tex", "è Bonelli", "4", "No"},
                                                       {"TEX Willer", "Sclavi", "5", "No"}}));
    for (const QString& filtro : filtri)
        finestra->findChild<QLineEdit*>(filtro.section(QLatin1Char('='), 0, 0))
            ->setText(filtro.section(QLatin1Char('='), 1));
    cerca(*finestra);

    PaginaRiepilogo* pagina = finestra->risultati();
    QVERIFY(pagina->isVisible());
    QVERIFY(!finestra->findChild<QWidget*>(QStringLiteral("panAvvio"))->isVisible());
    QCOMPARE(Titoli(pagina), titoli);
    QCOMPARE(finestra->findChild<QLabel*>(QStringLiteral("lblTrovate"))->text(),
             QStringLiteral("Il presente riepilogo contiene %1 schede.").arg(titoli.size()));
    // Counts only non-blank filters: "txtNote=   " adds 0, so lblConta shows the number of boxes
    // that actually filter.
    int riempite = 0;
    for (const QString& filtro : filtri)
        riempite += filtro.section(QLatin1Char('='), 1).trimmed().isEmpty() ? 0 : 1;
    QCOMPARE(finestra->findChild<QLabel*>(QStringLiteral("lblConta"))->text(), QString::number(riempite));
    // After a search the focus moves to the summary's find box.
    QCOMPARE(finestra->focusWidget(), pagina->casellaTrova());
    QVERIFY(Ambiente::messaggi().isEmpty());
}

void TstFinestreRicerca::ricercaSenzaAccesso()
{
    // A directory named like a collection file cannot be read as one, so the search fails with
    // AccessoNegato.
    QDir(m_ambiente->percorso(QString())).mkdir(QStringLiteral("Cartella.fum"));
    const auto finestra = trova(m_ambiente->percorso(QStringLiteral("Cartella.fum")));
    auto* attesa = finestra->findChild<QLabel*>(QStringLiteral("lblAttendere"));
    QVERIFY(!attesa->isVisible());
    cerca(*finestra);
    QCOMPARE(Ambiente::messaggi(), QList<Messaggio>{Messaggio::semplice(AccessoNegato)});
    // A failed search leaves the window on its filter panel rather than on the summary.
    QVERIFY(finestra->findChild<QWidget*>(QStringLiteral("panAvvio"))->isVisible());
    QVERIFY(attesa->isVisible()); // shown when the button went down, and still there
    // Closing the window is what finally hides the waiting words.
    finestra->reject();
    QVERIFY(!attesa->isVisible());
}

void TstFinestreRicerca::ricercaFermata_data()
{
    QTest::addColumn<bool>("chiudi"); // Chiudi instead of Esc
    QTest::newRow("Esc") << false;
    QTest::newRow("Chiudi") << true;
}

// A search over 2500 cards is stopped at its first progress report, by Esc or by Annulla depending
// on chiudi. In the Esc case a second search then runs to the end.
void TstFinestreRicerca::ricercaFermata()
{
    QFETCH(bool, chiudi);
    const auto finestra =
        trova(m_ambiente->raccolta(QStringLiteral("Molti"), QStringList(2500, QStringLiteral("Tex"))));
    auto* avvio = finestra->findChild<QWidget*>(QStringLiteral("panAvvio"));
    auto* pulsante = finestra->findChild<QPushButton*>(QStringLiteral("btnCerca"));
    auto* parole = finestra->findChild<QLabel*>(QStringLiteral("lblAttendere"));
    auto* barra = finestra->findChild<QProgressBar*>(QStringLiteral("barAvanzamento"));
    auto* attesa = finestra->findChild<QTimer*>(QStringLiteral("tmrAvanzamento"));
    QList<qint64> passi;
    // Runs at every progress report, while the search is still under way.
    connect(finestra.get(), &TfrmTrovaFumetti::avanzamento, this, [&](qint64 lette, qint64 totale) {
        passi.append(lette);
        QCOMPARE(totale, 2500);
        // One search at a time, and nothing listed before it ends.
        QVERIFY(!pulsante->isEnabled());
        QCOMPARE(finestra->focusWidget(), finestra->casella(0));
        QVERIFY(avvio->isVisible());
        QCOMPARE(finestra->risultati()->modello()->rowCount(), 0);
        // The bar counts in thousandths: at the first report, 1000 of 2500 gives 400.
        QCOMPARE(barra->value(), lette * 1000 / totale);
        // The words and the bar come together once the search has lasted long
        // enough to be noticed; the test makes that moment come rather than
        // wait for it.
        QCOMPARE(attesa->interval(), 300);
        // The timer runs only while the bar is hidden; emitting timeout directly shows the bar and
        // the words at once.
        QCOMPARE(attesa->isActive(), !barra->isVisible());
        QCOMPARE(parole->isVisible(), barra->isVisible());
        if (attesa->isActive())
            QVERIFY(QMetaObject::invokeMethod(attesa, "timeout"));
        QVERIFY(barra->isVisible());
        QVERIFY(parole->isVisible());
        // Only the first report stops the search; the reports of the second search, in the Esc
        // case, are only recorded.
        if (passi.size() > 1)
            return;
        if (chiudi)
            QTest::mouseClick(finestra->findChild<QPushButton*>(QStringLiteral("btnAnnulla")),
                              Qt::LeftButton);
        else
            QTest::keyClick(finestra->casella(0), Qt::Key_Escape);
    });
    // From the keyboard: no button going down shows the words beforehand.
    QTest::keyClick(pulsante, Qt::Key_Space);
    // Returns once the stopped search has wound down.
    finestra->attendiRicerca();

    // Stopped at its first report. A stopped search lists nothing: the cards
    // it had found so far would pass for all those that match.
    QCOMPARE(passi, QList<qint64>{1000});
    QCOMPARE(finestra->risultati()->modello()->rowCount(), 0);
    QVERIFY(!finestra->risultati()->isVisible());
    QVERIFY(!barra->isVisible());
    QVERIFY(!parole->isVisible());
    QVERIFY(!attesa->isActive());
    QVERIFY(Ambiente::messaggi().isEmpty());
    // Annulla closes the window as rejected, which ends this case.
    if (chiudi) {
        QVERIFY(!finestra->isVisible());
        QCOMPARE(finestra->result(), int(QDialog::Rejected));
        return;
    }
    // Esc left the window on its filters, ready for another search, which
    // this time runs to its end.
    QVERIFY(finestra->isVisible());
    QVERIFY(avvio->isVisible());
    QVERIFY(pulsante->isEnabled());
    QCOMPARE(finestra->focusWidget(), finestra->casella(0));
    QTest::keyClick(pulsante, Qt::Key_Space);
    finestra->attendiRicerca();
    // The first 1000 is from the stopped search; the second search reports every 1000 cards and
    // once more at 2500.
    QCOMPARE(passi, (QList<qint64>{1000, 1000, 2000, 2500}));
    QCOMPARE(finestra->risultati()->modello()->rowCount(), 2500);
    QVERIFY(finestra->risultati()->isVisible());
    QVERIFY(Ambiente::messaggi().isEmpty());
}

void TstFinestreRicerca::trovaNellElenco()
{
    // An empty collection gives an empty summary, so the first press of the find button has no
    // line to search.
    const auto finestra = trova(Raccolta(*m_ambiente, {}));
    cerca(*finestra);
    PaginaRiepilogo* pagina = finestra->risultati();
    auto* btnTrova = pagina->findChild<QPushButton*>(QStringLiteral("btnTrova"));
    QTest::mouseClick(btnTrova, Qt::LeftButton);
    QCOMPARE(Ambiente::messaggi(), QList<Messaggio>{ElencoVuoto});

    // Four lines with their card positions; prepara selects row 0.
    pagina->impostaVoci({{"Alfa", 1}, {"Beta Tex", 2}, {"Gamma", 3}, {"Delta tex", 4}});
    pagina->prepara();
    QCOMPARE(pagina->selezionata(), 0);
    // Shadows the static cerca: it sets the find text, presses the button and returns the selected
    // row.
    auto cerca = [&](const QString& testo) {
        pagina->casellaTrova()->setText(testo);
        QTest::mouseClick(btnTrova, Qt::LeftButton);
        return pagina->selezionata();
    };
    // Starting from row 0, the match search begins at the next row and is case-insensitive: "TEX"
    // gives row 1, then row 3, then wraps past the end back to row 1.
    QCOMPARE(cerca(QStringLiteral("TEX")), 1);
    QCOMPARE(cerca(QStringLiteral("TEX")), 3); // again: the next one
    QCOMPARE(cerca(QStringLiteral("TEX")), 1); // and round
    // No match leaves the selection on row 1 and shows no message.
    QCOMPARE(cerca(QStringLiteral("nessuno")), 1);
    QCOMPARE(cerca(QStringLiteral("gamma")), 2);
    // Searching again from row 2 wraps all the way round to row 2, the only line holding "gamma".
    QCOMPARE(cerca(QStringLiteral("gamma")), 2); // only the selected line holds it
    // Empty text leaves the selection where it is.
    QCOMPARE(cerca(QString()), 2);
    QVERIFY(Ambiente::messaggi().isEmpty());
}

void TstFinestreRicerca::doppioClicSegnalaLaSuaScheda()
{
    // Two cards give the same line: each line hands on its own card.
    const QString file = Raccolta(
        *m_ambiente,
        {{"Tex", "Bonelli", "1", "No"}, {"Zagor", "Nolitta", "2", "No"}, {"Tex", "Bonelli", "1", "Sì"}});
    // Filtering on "tex" lists cards 1 and 3, so row 0 must hand on position 1 and row 1 position
    // 3.
    const qint64 posizioni[] = {1, 3};
    for (int riga : {0, 1}) {
        // A fresh window for each row, because activating a line closes the window.
        const auto finestra = trova(file);
        QSignalSpy scelta(finestra.get(), &TfrmTrovaFumetti::schedaScelta);
        finestra->findChild<QLineEdit*>(QStringLiteral("txtTitolo"))->setText(QStringLiteral("tex"));
        cerca(*finestra);
        Attiva(finestra->risultati(), riga);
        QCOMPARE(scelta.size(), 1);
        QCOMPARE(scelta[0][0].value<qint64>(), posizioni[riga]);
        QVERIFY(!finestra->isVisible());
        QCOMPARE(finestra->result(), int(QDialog::Accepted));
        // Closing empties the summary.
        QCOMPARE(finestra->risultati()->modello()->rowCount(), 0); // emptied on closing
    }
    QVERIFY(Ambiente::messaggi().isEmpty());
}

void TstFinestreRicerca::soloPerLEditor()
{
    // Only the editor's mark hands a card on; the window closes all the same.
    const QString file = Raccolta(*m_ambiente, {{"Tex", "Bonelli", "1", "No"}});
    for (const QString& segno : {QString(), QStringLiteral("avvio")}) {
        // Built as trova builds it, except for the mark, which varies.
        TfrmTrovaFumetti finestra(nullptr, file);
        finestra.impostaMemoria(segno);
        QSignalSpy scelta(&finestra, &TfrmTrovaFumetti::schedaScelta);
        finestra.show();
        cerca(finestra);
        Attiva(finestra.risultati(), 0);
        QVERIFY(!finestra.isVisible());
        QVERIFY(scelta.isEmpty());
    }
}

void TstFinestreRicerca::mancanti()
{
    // Only cards 1, 5 and 6 have "Sì" in Mancante; "No", an empty field and lower-case "si" are
    // not listed.
    TfrmRiepFumettiMancanti finestra(nullptr, Raccolta(*m_ambiente, {{"Zagor", "Nolitta", "1", "Sì"},
                                                                     {"Tex", "Bonelli", "1", "No"},
                                                                     {"Mister No", "Nolitta", "2", ""},
                                                                     {"Dylan Dog", "Sclavi", "3", "si"},
                                                                     {"Tex", "Bonelli", "1", "Sì"},
                                                                     {"Alan Ford", "Bunker", "4", "Sì"}}));
    QSignalSpy scelta(&finestra, &TfrmRiepFumettiMancanti::schedaScelta);
    QCOMPARE(finestra.windowTitle(), QStringLiteral(" Riepilogo albi mancanti"));
    finestra.show();
    // Reading starts when the window is shown, and this waits for it to finish.
    finestra.attendiLettura();
    PaginaRiepilogo* pagina = finestra.risultati();
    // The lines are listed by title, not in card order.
    QCOMPARE(Titoli(pagina), (QStringList{"Alan Ford", "Tex", "Zagor"}));
    QCOMPARE(finestra.focusWidget(), pagina->casellaTrova());

    // The missing Tex is card 5, not the owned one with the same line.
    Attiva(pagina, 1);
    QVERIFY(!finestra.isVisible());
    QCOMPARE(scelta.size(), 1);
    // Position 5 is the second Tex, the one marked missing.
    QCOMPARE(scelta[0][0].value<qint64>(), 5);
    QVERIFY(Ambiente::messaggi().isEmpty());
}

void TstFinestreRicerca::mancantiSenzaAccesso()
{
    QDir(m_ambiente->percorso(QString())).mkdir(QStringLiteral("Cartella.fum"));
    // A directory in place of the collection file.
    TfrmRiepFumettiMancanti finestra(nullptr, m_ambiente->percorso(QStringLiteral("Cartella.fum")));
    finestra.show();
    finestra.attendiLettura();
    // Unlike the search window, an unreadable file here shows no message and gives an empty list.
    QCOMPARE(finestra.risultati()->modello()->rowCount(), 0);
    QVERIFY(Ambiente::messaggi().isEmpty());
    QTest::mouseClick(finestra.findChild<QPushButton*>(QStringLiteral("btnTrova")), Qt::LeftButton);
    QCOMPARE(Ambiente::messaggi(), QList<Messaggio>{ElencoVuoto});
}

void TstFinestreRicerca::letturaDeiMancanti_data()
{
    QTest::addColumn<bool>("lacune"); // the gaps are read, once the list is there
    QTest::addColumn<bool>("chiudi"); // Chiudi at the first report
    QTest::newRow("elenco") << false << false;
    QTest::newRow("elenco, chiusura") << false << true;
    QTest::newRow("numeri non catalogati") << true << false;
    QTest::newRow("numeri non catalogati, chiusura") << true << true;
}

// Reads 2500 cards either as the list of missing issues or, once that list is there, as the gaps
// in the numbering. Chiudi at the first report stops either reading.
void TstFinestreRicerca::letturaDeiMancanti()
{
    QFETCH(bool, lacune);
    QFETCH(bool, chiudi);
    // One series numbered 2, 4, …, 5000, so every odd number between is a
    // gap; every tenth card is missing.
    QList<Albo> albi;
    for (int i = 1; i <= 2500; ++i)
        albi.append({"Tex", "Bonelli", QString::number(2 * i), i % 10 == 0 ? "Sì" : "No"});
    TfrmRiepFumettiMancanti finestra(nullptr, Raccolta(*m_ambiente, albi));
    PaginaRiepilogo* elenco = finestra.risultati();
    auto* btnLacune = elenco->findChild<QPushButton*>(QStringLiteral("btnLacune"));
    auto* barra = finestra.findChild<QProgressBar*>(QStringLiteral("barAvanzamento"));
    // For the gaps case the list is read first, before the progress hook is connected, so its
    // reports are not recorded.
    if (lacune) {
        finestra.show();
        finestra.attendiLettura();
    }
    // During the gaps reading the list already holds its 250 lines; during the list reading it is
    // still empty.
    const int elencate = lacune ? 250 : 0;
    QList<qint64> passi;
    connect(&finestra, &TfrmRiepFumettiMancanti::avanzamento, this, [&](qint64 lette, qint64 totale) {
        passi.append(lette);
        QCOMPARE(totale, 2500);
        // What is being read is shown once read, and one reading runs at a time.
        QCOMPARE(elenco->modello()->rowCount(), elencate);
        QVERIFY(!finestra.lacune()->isVisible());
        QVERIFY(!btnLacune->isEnabled());
        QCOMPARE(barra->value(), lette * 1000 / totale);
        if (chiudi && passi.size() == 1)
            QTest::mouseClick(elenco->findChild<QPushButton*>(QStringLiteral("btnChiudi")), Qt::LeftButton);
    });
    // The gaps reading is started by its button; the list reading is started by showing the
    // window.
    if (lacune)
        QTest::mouseClick(btnLacune, Qt::LeftButton);
    else
        finestra.show();
    finestra.attendiLettura();

    QVERIFY(!finestra.findChild<QWidget*>(QStringLiteral("panAvanzamento"))->isVisible());
    QVERIFY(Ambiente::messaggi().isEmpty());
    if (chiudi) {
        // The reading stopped there, and the closed window shows nothing.
        QCOMPARE(passi, QList<qint64>{1000});
        QVERIFY(!finestra.isVisible());
        QCOMPARE(elenco->modello()->rowCount(), 0);
        QCOMPARE(finestra.lacune()->modello()->rowCount(), 0);
        return;
    }
    // Reports come every 1000 cards and once more at 2500.
    QCOMPARE(passi, (QList<qint64>{1000, 2000, 2500}));
    QVERIFY(btnLacune->isEnabled());
    QCOMPARE(elenco->modello()->rowCount(), 250);
    // Whichever reading ran last decides which page is shown.
    QCOMPARE(elenco->isVisible(), !lacune);
    QCOMPARE(finestra.lacune()->isVisible(), lacune);
    if (lacune) {
        // One series gives one row of gaps: the odd numbers from 3 to 4999 number (4999 - 3) / 2 +
        // 1 = 2499, shown as "2.499".
        QCOMPARE(finestra.lacune()->modello()->rowCount(), 1);
        QCOMPARE(finestra.lacune()->modello()->index(0, ModelloLacune::ColonnaMancanti).data().toString(),
                 QStringLiteral("2.499"));
        QCOMPARE(finestra.focusWidget(), finestra.lacune()->tabella());
    } else {
        QCOMPARE(finestra.focusWidget(), elenco->casellaTrova());
    }
}

ALBOGRAFO_GUI_TEST_MAIN(TstFinestreRicerca)
#include "tst_finestre_ricerca.moc"
