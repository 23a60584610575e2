#include "editor/Fumetti.h"
#include "search/ModelloRiepilogo.h"
#include "search/PaginaRiepilogo.h"
#include "search/RiepFumettiMancanti.h"
#include "search/TrovaFumetti.h"
#include "storage/ArchivioSchede.h"
#include "storage/ErroreArchivio.h"
#include "support/Ambiente.h"
#include "ui/CampoTesto.h"
#include "ui/Rettangolo.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>

namespace {

struct Albo
{
    QString titolo, autore, numero, mancante;
};

QString Raccolta(Ambiente& ambiente, const QList<Albo>& albi)
{
    const QString file = ambiente.percorso(QStringLiteral("Albi.fum"));
    QFile::remove(file);
    ArchivioSchede archivio;
    archivio.ApriArchivio(file);
    for (const Albo& albo : albi) {
        TSchedaFumetto scheda;
        scheda.impostaTesto(Campo::Titolo, albo.titolo);
        scheda.impostaTesto(Campo::Autore, albo.autore);
        scheda.impostaTesto(Campo::Numero, albo.numero);
        scheda.impostaTesto(Campo::Mancante, albo.mancante);
        archivio.AccodaScheda(scheda);
    }
    return file;
}

QStringList Titoli(PaginaRiepilogo* pagina)
{
    QStringList titoli;
    for (const VoceRiepilogo& voce : pagina->modello()->voci())
        titoli << voce.riga.left(55).trimmed();
    return titoli;
}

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
    void trovaNellElenco();
    void doppioClicApreLaSuaScheda();
    void soloLEditorRiceveLaScheda();
    void mancanti();
    void mancantiSenzaAccesso();
    void apertiDallEditor();

private:
    std::unique_ptr<TfrmTrovaFumetti> trova();

    std::unique_ptr<Ambiente> m_ambiente;
    TfrmFumetti* m_editor = nullptr;
};

void TstFinestreRicerca::init()
{
    m_ambiente = std::make_unique<Ambiente>();
    m_editor = m_ambiente->finestre().frmFumetti();
}

void TstFinestreRicerca::cleanup()
{
    m_ambiente.reset();
}

std::unique_ptr<TfrmTrovaFumetti> TstFinestreRicerca::trova()
{
    auto finestra = std::make_unique<TfrmTrovaFumetti>(m_editor);
    finestra->impostaMemoria(QStringLiteral("fumetti"));
    finestra->show();
    return finestra;
}

void TstFinestreRicerca::anelloEdEvidenziazione()
{
    m_editor->apriRaccolta(QStringLiteral("Albi"), Raccolta(*m_ambiente, {}));
    const auto finestra = trova();
    QCOMPARE(finestra->windowTitle(), QStringLiteral(" Trova fumetti in archivio"));
    QCOMPARE(finestra->size(), QSize(862, 560));
    const char* anello[] = {"txtTitolo",      "txtNumero", "txtAutore",    "txtData",       "txtEditore",
                            "txtDisegnatore", "txtStoria", "txtEtichetta", "txtPersonaggi", "txtNote"};
    const char* evidenziazioni[] = {"effCampo01", "effCampo02", "effCampo09", "effCampo10", "effCampo05",
                                    "effCampo06", "effCampo07", "effCampo08", "effCampo03", "effCampo04"};
    QCOMPARE(finestra->focusWidget()->objectName(), QStringLiteral("txtTitolo"));
    finestra->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(finestra.get()));
    for (int i = 0; i < 10; ++i) {
        auto* casella = finestra->findChild<QLineEdit*>(QString::fromLatin1(anello[i]));
        QCOMPARE(QApplication::focusWidget(), casella);
        for (int j = 0; j < 10; ++j)
            QCOMPARE(finestra->findChild<Rettangolo*>(QString::fromLatin1(evidenziazioni[j]))->isVisible(),
                     i == j);
        QTest::keyClick(casella, Qt::Key_Return);
    }
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtTitolo"));
    QVERIFY(finestra->isVisible()); // Return neither searched nor closed
    QVERIFY(finestra->findChild<QWidget*>(QStringLiteral("panAvvio"))->isVisible());
}

void TstFinestreRicerca::ricerca_data()
{
    QTest::addColumn<QStringList>("filtri"); // "box=text" pairs
    QTest::addColumn<QStringList>("titoli");
    QTest::newRow("no filter lists every card")
        << QStringList{} << QStringList{"Il ritorno di Tex", "Tex", "Tex Willer", "TEX Willer", "Zagor"};
    QTest::newRow("blank only is no filter")
        << QStringList{"txtNote=   "}
        << QStringList{"Il ritorno di Tex", "Tex", "Tex Willer", "TEX Willer", "Zagor"};
    QTest::newRow("A-Z folded") << QStringList{"txtTitolo=tex"}
                                << QStringList{"Il ritorno di Tex", "Tex", "Tex Willer", "TEX Willer"};
    QTest::newRow("trailing blank takes part")
        << QStringList{"txtTitolo=Tex "} << QStringList{"Tex Willer", "TEX Willer"};
    QTest::newRow("two filters") << QStringList{"txtTitolo=tex", "txtAutore=bonelli"}
                                 << QStringList{"Il ritorno di Tex", "Tex Willer"};
    QTest::newRow("accents are not folded") << QStringList{"txtAutore=È"} << QStringList{};
}

void TstFinestreRicerca::ricerca()
{
    QFETCH(QStringList, filtri);
    QFETCH(QStringList, titoli);
    m_editor->apriRaccolta(QStringLiteral("Albi"),
                           Raccolta(*m_ambiente, {{"Zagor", "Nolitta", "1", "No"},
                                                  {"Tex Willer", "Gian Luigi Bonelli", "2", "No"},
                                                  {"Tex", "Galleppini", "3", "No"},
                                                  {"Il ritorno di Tex", "è Bonelli", "4", "No"},
                                                  {"TEX Willer", "Sclavi", "5", "No"}}));
    const auto finestra = trova();
    for (const QString& filtro : filtri)
        finestra->findChild<QLineEdit*>(filtro.section(QLatin1Char('='), 0, 0))
            ->setText(filtro.section(QLatin1Char('='), 1));
    QTest::mouseClick(finestra->findChild<QPushButton*>(QStringLiteral("btnCerca")), Qt::LeftButton);

    PaginaRiepilogo* pagina = finestra->risultati();
    QVERIFY(pagina->isVisible());
    QVERIFY(!finestra->findChild<QWidget*>(QStringLiteral("panAvvio"))->isVisible());
    QCOMPARE(Titoli(pagina), titoli);
    QCOMPARE(finestra->findChild<QLabel*>(QStringLiteral("lblTrovate"))->text(),
             QStringLiteral("Il presente riepilogo contiene %1 schede.").arg(titoli.size()));
    int riempite = 0;
    for (const QString& filtro : filtri)
        riempite += filtro.section(QLatin1Char('='), 1).trimmed().isEmpty() ? 0 : 1;
    QCOMPARE(finestra->findChild<QLabel*>(QStringLiteral("lblConta"))->text(), QString::number(riempite));
    QCOMPARE(finestra->focusWidget(), pagina->casellaTrova());
    QVERIFY(Ambiente::messaggi().isEmpty());
}

void TstFinestreRicerca::ricercaSenzaAccesso()
{
    QDir(m_ambiente->percorso(QString())).mkdir(QStringLiteral("Cartella.fum"));
    m_editor->apriRaccolta(QStringLiteral("Cartella"), m_ambiente->percorso(QStringLiteral("Cartella.fum")));
    const auto finestra = trova();
    auto* attesa = finestra->findChild<QLabel*>(QStringLiteral("lblAttendere"));
    QVERIFY(!attesa->isVisible());
    QTest::mouseClick(finestra->findChild<QPushButton*>(QStringLiteral("btnCerca")), Qt::LeftButton);
    const QList<Messaggi::Mostrato> mostrati = Messaggi::prendiMostrati();
    QCOMPARE(mostrati.size(), 1);
    QCOMPARE(mostrati[0].tipo, Messaggi::Tipo::Semplice);
    QCOMPARE(mostrati[0].testo, ErroreArchivio::messaggioAccesso());
    QVERIFY(finestra->findChild<QWidget*>(QStringLiteral("panAvvio"))->isVisible());
    QVERIFY(attesa->isVisible()); // shown when the button went down, and still there
    finestra->reject();
    QVERIFY(!attesa->isVisible());
}

void TstFinestreRicerca::trovaNellElenco()
{
    m_editor->apriRaccolta(QStringLiteral("Albi"), Raccolta(*m_ambiente, {}));
    const auto finestra = trova();
    QTest::mouseClick(finestra->findChild<QPushButton*>(QStringLiteral("btnCerca")), Qt::LeftButton);
    PaginaRiepilogo* pagina = finestra->risultati();
    auto* btnTrova = pagina->findChild<QPushButton*>(QStringLiteral("btnTrova"));
    QTest::mouseClick(btnTrova, Qt::LeftButton);
    const QList<Messaggi::Mostrato> mostrati = Messaggi::prendiMostrati();
    QCOMPARE(mostrati.size(), 1);
    QCOMPARE(mostrati[0].tipo, Messaggi::Tipo::Semplice);
    QCOMPARE(mostrati[0].testo,
             QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));

    pagina->impostaVoci({{"Alfa", 1}, {"Beta Tex", 2}, {"Gamma", 3}, {"Delta tex", 4}});
    pagina->prepara();
    QCOMPARE(pagina->selezionata(), 0);
    auto cerca = [&](const QString& testo) {
        pagina->casellaTrova()->setText(testo);
        QTest::mouseClick(btnTrova, Qt::LeftButton);
        return pagina->selezionata();
    };
    QCOMPARE(cerca(QStringLiteral("TEX")), 1);
    QCOMPARE(cerca(QStringLiteral("TEX")), 3); // again: the next one
    QCOMPARE(cerca(QStringLiteral("TEX")), 1); // and round
    QCOMPARE(cerca(QStringLiteral("nessuno")), 1);
    QCOMPARE(cerca(QStringLiteral("gamma")), 2);
    QCOMPARE(cerca(QStringLiteral("gamma")), 2); // only the selected line holds it
    QCOMPARE(cerca(QString()), 2);
    QVERIFY(Ambiente::messaggi().isEmpty());
}

void TstFinestreRicerca::doppioClicApreLaSuaScheda()
{
    // Two cards give the same line: each line opens its own card.
    m_editor->apriRaccolta(QStringLiteral("Albi"), Raccolta(*m_ambiente, {{"Tex", "Bonelli", "1", "No"},
                                                                          {"Zagor", "Nolitta", "2", "No"},
                                                                          {"Tex", "Bonelli", "1", "Sì"}}));
    for (int riga : {0, 1}) {
        const auto finestra = trova();
        finestra->findChild<QLineEdit*>(QStringLiteral("txtTitolo"))->setText(QStringLiteral("tex"));
        QTest::mouseClick(finestra->findChild<QPushButton*>(QStringLiteral("btnCerca")), Qt::LeftButton);
        const qint64 posizione = finestra->risultati()->modello()->posizione(riga);
        Attiva(finestra->risultati(), riga);
        QVERIFY(!finestra->isVisible());
        QCOMPARE(finestra->risultati()->modello()->rowCount(), 0); // emptied on closing
        QCOMPARE(m_editor->PosizioneCorrente(), QString::number(posizione));
        QCOMPARE(m_editor->casella(Campo::Titolo)->text(), QStringLiteral("Tex"));
    }
    QCOMPARE(m_editor->PosizioneCorrente(), QStringLiteral("3"));
}

void TstFinestreRicerca::soloLEditorRiceveLaScheda()
{
    m_editor->apriRaccolta(QStringLiteral("Albi"), Raccolta(*m_ambiente, {{"Tex", "Bonelli", "1", "No"}}));
    TfrmTrovaFumetti finestra(m_editor);
    finestra.show();
    QTest::mouseClick(finestra.findChild<QPushButton*>(QStringLiteral("btnCerca")), Qt::LeftButton);
    Attiva(finestra.risultati(), 0);
    QVERIFY(!finestra.isVisible());
    QVERIFY(m_editor->PosizioneCorrente().isEmpty());
}

void TstFinestreRicerca::mancanti()
{
    m_editor->apriRaccolta(QStringLiteral("Albi"),
                           Raccolta(*m_ambiente, {{"Zagor", "Nolitta", "1", "Sì"},
                                                  {"Tex", "Bonelli", "1", "No"},
                                                  {"Mister No", "Nolitta", "2", ""},
                                                  {"Dylan Dog", "Sclavi", "3", "si"},
                                                  {"Tex", "Bonelli", "1", "Sì"},
                                                  {"Alan Ford", "Bunker", "4", "Sì"}}));
    TfrmRiepFumettiMancanti finestra(m_editor);
    QCOMPARE(finestra.windowTitle(), QStringLiteral(" Riepilogo albi mancanti"));
    finestra.show();
    PaginaRiepilogo* pagina = finestra.risultati();
    QCOMPARE(Titoli(pagina), (QStringList{"Alan Ford", "Tex", "Zagor"}));
    QCOMPARE(finestra.focusWidget(), pagina->casellaTrova());

    // The missing Tex is card 5, not the owned one with the same line.
    Attiva(pagina, 1);
    QVERIFY(!finestra.isVisible());
    QCOMPARE(m_editor->PosizioneCorrente(), QStringLiteral("5"));
    QVERIFY(Ambiente::messaggi().isEmpty());
}

void TstFinestreRicerca::mancantiSenzaAccesso()
{
    QDir(m_ambiente->percorso(QString())).mkdir(QStringLiteral("Cartella.fum"));
    m_editor->apriRaccolta(QStringLiteral("Cartella"), m_ambiente->percorso(QStringLiteral("Cartella.fum")));
    TfrmRiepFumettiMancanti finestra(m_editor);
    finestra.show();
    QCOMPARE(finestra.risultati()->modello()->rowCount(), 0);
    QVERIFY(Ambiente::messaggi().isEmpty());
    QTest::mouseClick(finestra.findChild<QPushButton*>(QStringLiteral("btnTrova")), Qt::LeftButton);
    QCOMPARE(Ambiente::messaggi(),
             QStringList{"Ricerca non applicabile: la lista non contiene nessuna voce."});
}

void TstFinestreRicerca::apertiDallEditor()
{
    m_editor->apriRaccolta(QStringLiteral("Albi"), Raccolta(*m_ambiente, {{"Tex", "Bonelli", "1", "Sì"}}));
    QList<QPointer<QDialog>> aperte;
    const auto pilota = [&](QDialog& finestra) {
        QDialog* dialogo = &finestra;
        aperte << dialogo;
        QCOMPARE(dialogo->parent(), m_editor);
        QVERIFY(dialogo->isModal());
        if (auto* trova = qobject_cast<TfrmTrovaFumetti*>(dialogo)) {
            QCOMPARE(trova->findChild<QLabel*>(QStringLiteral("lblMemory"))->text(),
                     QStringLiteral("fumetti"));
            QTest::mouseClick(trova->findChild<QPushButton*>(QStringLiteral("btnCerca")), Qt::LeftButton);
            Attiva(trova->risultati(), 0);
        } else {
            auto* mancanti = qobject_cast<TfrmRiepFumettiMancanti*>(dialogo);
            QVERIFY(mancanti);
            QCOMPARE(mancanti->risultati()->modello()->rowCount(), 1);
        }
    };
    FinestreModali::impostaPilotaSuccessivo(pilota);
    FinestreModali::impostaPilotaSuccessivo(pilota);
    m_editor->cmdTrovaClick();
    QCOMPARE(m_editor->PosizioneCorrente(), QStringLiteral("1"));
    m_editor->cmdMancantiClick();
    QCOMPARE(aperte.size(), 2);
    QVERIFY(aperte[0].isNull() && aperte[1].isNull());
}

ALBOGRAFO_GUI_TEST_MAIN(TstFinestreRicerca)
#include "tst_finestre_ricerca.moc"
