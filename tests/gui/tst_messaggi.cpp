#include "gui/app/Applicazione.h"
#include "gui/ui/Messaggi.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include <optional>

namespace {

// What a box showed while it was on screen.
struct Visto
{
    bool modale = false;
    QMessageBox::Icon icona = QMessageBox::NoIcon;
    QMessageBox::StandardButtons pulsanti;
    QString testo;
    // Read as markup, the text would lose its breaks and show tags as styles.
    bool marcato = false;
};

// Answers the next real message box the moment its own event loop runs: it
// notes what the box shows and presses the given button. It needs no timing:
// the box's loop is the only one that runs while the box is open, so the
// zero timer fires there, with the box already shown. Destroyed, it cancels
// the timer, so that nothing is left behind when no box came.
class Risponditore : public QObject
{
public:
    explicit Risponditore(QMessageBox::StandardButton risposta) : m_risposta(risposta)
    {
        QTimer::singleShot(0, this, [this] { rispondi(); });
    }

    const std::optional<Visto>& visto() const { return m_visto; }

private:
    void rispondi()
    {
        QMessageBox* box = nullptr;
        for (QWidget* finestra : QApplication::topLevelWidgets()) {
            if (auto* trovato = qobject_cast<QMessageBox*>(finestra); trovato && trovato->isVisible())
                box = trovato;
        }
        if (!box)
            return;
        Visto visto;
        visto.modale = QApplication::activeModalWidget() == box;
        visto.icona = box->icon();
        visto.pulsanti = box->standardButtons();
        // The words the user reads: the box's label, not the text handed in.
        const auto* etichetta = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (etichetta) {
            visto.testo = etichetta->text();
            visto.marcato = etichetta->textFormat() == Qt::RichText ||
                            (etichetta->textFormat() == Qt::AutoText && Qt::mightBeRichText(visto.testo));
        }
        m_visto = visto;
        if (QAbstractButton* pulsante = box->button(m_risposta))
            pulsante->click();
        else
            box->reject();
    }

    QMessageBox::StandardButton m_risposta;
    std::optional<Visto> m_visto;
};

} // namespace

// The message service with real boxes, as the user sees them: the icon and
// buttons of each kind, the answer of a confirmation, and the line breaks of
// the text.
class TstMessaggi : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tipi_data();
    void tipi();
    void rispostaDellaConferma_data();
    void rispostaDellaConferma();
    void rispostaDellaDomanda_data();
    void rispostaDellaDomanda();
    void interruzioni_data();
    void interruzioni();
    void testoSemplice();
};

void TstMessaggi::init()
{
    Messaggi::modalitaProva(false);
}

void TstMessaggi::cleanup()
{
    // No box may be left open for the next test.
    for (QWidget* finestra : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<QMessageBox*>(finestra) || !finestra->isVisible());
}

using Mostra = void (*)(QWidget*, const QString&);
Q_DECLARE_METATYPE(Mostra)

void TstMessaggi::tipi_data()
{
    QTest::addColumn<Mostra>("mostra");
    QTest::addColumn<QMessageBox::Icon>("icona");
    QTest::addColumn<QMessageBox::StandardButtons>("pulsanti");
    const QMessageBox::StandardButtons okAnnulla = QMessageBox::Ok | QMessageBox::Cancel;
    QTest::newRow("warning") << Mostra(&Messaggi::avviso) << QMessageBox::Warning << okAnnulla;
    QTest::newRow("error") << Mostra(&Messaggi::errore) << QMessageBox::Critical << okAnnulla;
    QTest::newRow("information") << Mostra(&Messaggi::informazione) << QMessageBox::Information << okAnnulla;
    QTest::newRow("confirmation") << Mostra([](QWidget* genitore, const QString& testo) {
        Messaggi::conferma(genitore, testo);
    }) << QMessageBox::Question << (QMessageBox::Yes | QMessageBox::No);
    QTest::newRow("question") << Mostra([](QWidget* genitore, const QString& testo) {
        Messaggi::domanda(genitore, testo);
    }) << QMessageBox::Question
                              << (QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QTest::newRow("plain") << Mostra(&Messaggi::semplice) << QMessageBox::NoIcon
                           << QMessageBox::StandardButtons(QMessageBox::Ok);
}

void TstMessaggi::tipi()
{
    QFETCH(Mostra, mostra);
    QFETCH(QMessageBox::Icon, icona);
    QFETCH(QMessageBox::StandardButtons, pulsanti);
    QWidget finestra;
    finestra.show();
    Risponditore risponditore(QMessageBox::Ok);
    mostra(&finestra, QStringLiteral("Attenzione: prova."));
    QVERIFY(risponditore.visto().has_value());
    const Visto& visto = *risponditore.visto();
    QVERIFY(visto.modale);
    QCOMPARE(visto.icona, icona);
    QCOMPARE(visto.pulsanti, pulsanti);
    QCOMPARE(visto.testo, QStringLiteral("Attenzione: prova."));
    QVERIFY(!visto.marcato);
}

void TstMessaggi::rispostaDellaConferma_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("risposta");
    QTest::addColumn<bool>("confermata");
    QTest::newRow("yes") << QMessageBox::Yes << true;
    QTest::newRow("no") << QMessageBox::No << false;
}

void TstMessaggi::rispostaDellaConferma()
{
    QFETCH(QMessageBox::StandardButton, risposta);
    QFETCH(bool, confermata);
    Risponditore risponditore(risposta);
    QCOMPARE(Messaggi::conferma(nullptr, QStringLiteral("Si vuole procedere?")), confermata);
    QVERIFY(risponditore.visto().has_value());
}

void TstMessaggi::rispostaDellaDomanda_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("pulsante"); // none: the box is closed
    QTest::addColumn<QMessageBox::StandardButton>("risposta");
    QTest::newRow("yes") << QMessageBox::Yes << QMessageBox::Yes;
    QTest::newRow("no") << QMessageBox::No << QMessageBox::No;
    QTest::newRow("cancel") << QMessageBox::Cancel << QMessageBox::Cancel;
    QTest::newRow("closed") << QMessageBox::NoButton << QMessageBox::Cancel;
}

void TstMessaggi::rispostaDellaDomanda()
{
    QFETCH(QMessageBox::StandardButton, pulsante);
    QFETCH(QMessageBox::StandardButton, risposta);
    Risponditore risponditore(pulsante);
    QCOMPARE(Messaggi::domanda(nullptr, QStringLiteral("Si vuole procedere?")), risposta);
    QVERIFY(risponditore.visto().has_value());
}

void TstMessaggi::interruzioni_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("mostrato");
    // The two ways the messages write a break, one break each.
    QTest::newRow("LF CR twice") << QStringLiteral("Attenzione: uno.\n\r\n\rDue.")
                                 << QStringLiteral("Attenzione: uno.\n\nDue.");
    QTest::newRow("CR LF twice") << QStringLiteral("Uno.\r\n\r\nDue?") << QStringLiteral("Uno.\n\nDue?");
    QTest::newRow("LF CR once") << QStringLiteral("Uno.\n\rDue.") << QStringLiteral("Uno.\nDue.");
    QTest::newRow("plain LF kept") << QStringLiteral("Uno.\n\nDue.") << QStringLiteral("Uno.\n\nDue.");
}

void TstMessaggi::interruzioni()
{
    QFETCH(QString, testo);
    QFETCH(QString, mostrato);
    Risponditore risponditore(QMessageBox::Ok);
    Messaggi::avviso(nullptr, testo);
    QVERIFY(risponditore.visto().has_value());
    QCOMPARE(risponditore.visto()->testo, mostrato);
    QVERIFY(!risponditore.visto()->marcato);
}

void TstMessaggi::testoSemplice()
{
    // A name the user chose can hold what looks like markup; the box shows
    // it as written, breaks included.
    const QString testo = QStringLiteral("<b>Rari</b>.fum\n\r\n\rNon eliminata.");
    Risponditore risponditore(QMessageBox::Ok);
    Messaggi::semplice(nullptr, testo);
    QVERIFY(risponditore.visto().has_value());
    QCOMPARE(risponditore.visto()->testo, QStringLiteral("<b>Rari</b>.fum\n\nNon eliminata."));
    QVERIFY(!risponditore.visto()->marcato);
}

int main(int argc, char* argv[])
{
    Applicazione applicazione(argc, argv);
    TstMessaggi prova;
    return QTest::qExec(&prova, argc, argv);
}

#include "tst_messaggi.moc"
