/*
 * Drives the login window and the password-change window through their widgets, each test in a
 * fresh Ambiente whose store init writes in the older enciphered form, holding "FUMETTI". Most
 * tests call avvia to show the main window, which is the login window itself. They then act
 * through entra or apriCambio and check visibility, box contents, focus, the messages reported by
 * Ambiente::messaggi or Messaggi::prendiMostrati, and whether the store file's bytes changed. Each
 * _data method feeds rows to the method of the same name, which reads them with QFETCH. The
 * helpers find controls by object name and type as a user would.
 */
#include "core/access/ArchivioPassword.h"
#include "core/access/Crypt.h"
#include "core/access/EsitoPassword.h"
#include "gui/access/CambiaPassword.h"
#include "gui/access/Password.h"
#include "gui/app/Avvio.h"
#include "gui/ui/Rettangolo.h"
#include "support/Ambiente.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

namespace {

// The one message each rejected login must produce; the tests compare whole message lists against
// it, so a second message or none fails them.
const Messaggio Errata = Messaggio::semplice("Attenzione: password errata.");

// A store as older installations wrote it: the password enciphered, which
// is read at once, with no verifier to compute.
void ScriviArchivio(const Ambiente& ambiente, const QString& password)
{
    // Truncate replaces whatever the environment already held under that name, so the store holds
    // exactly the line written below.
    QFile file(ambiente.percorso(ArchivioPassword::NomeFile));
    // QVERIFY in a void helper returns only from the helper; the failure is still recorded against
    // the running test.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // CRLF line endings and the key Valore under [Accesso]; the enciphered text is turned to
    // Latin-1 bytes because QFile::write takes bytes.
    file.write("[Accesso]\r\nValore=" + Crypt::CifraPassword(password).toLatin1() + "\r\n");
}

// findChild searches every descendant, not only direct children, and gives null when no QLineEdit
// has that object name.
QLineEdit* Casella(QWidget* finestra, const char* nome)
{
    return finestra->findChild<QLineEdit*>(QString::fromLatin1(nome));
}

// Same search as Casella, for buttons.
QPushButton* Pulsante(QWidget* finestra, const char* nome)
{
    return finestra->findChild<QPushButton*>(QString::fromLatin1(nome));
}

// Focus is only reported within the active window.
bool Attiva(QWidget* finestra)
{
    // A window that is shown is not yet active; focus checks such as hasFocus only hold once it
    // is.
    finestra->activateWindow();
    // Waits up to QTest's default timeout and returns false if the window never becomes active.
    return QTest::qWaitForWindowActive(finestra);
}

// Focus goes to the box first, and clear empties it so the typed text replaces anything left
// there. keyClicks sends a press and release per character, so the text passes through the
// widget's key handling as a user's would, unlike setText. An empty testo only clears.
void Digita(QLineEdit* casella, const QString& testo)
{
    casella->setFocus();
    casella->clear();
    QTest::keyClicks(casella, testo);
}

} // namespace

// Each slot is one test or its data table; QtTest runs init before and cleanup after every slot,
// and once per data row for data-driven slots.
class TstAccesso : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void disposizione_data();
    void disposizione();
    void primaFinestra();
    void login_data();
    void login();
    void okSoloConTesto_data();
    void okSoloConTesto();
    void invioNellaCasellaVuota();
    void archivioIlleggibile();
    void evidenziazioni_data();
    void evidenziazioni();
    void cambio();
    void cambioRifiutato_data();
    void cambioRifiutato();
    void anelloDelleCaselle();
    void chiusuraDelCambio_data();
    void chiusuraDelCambio();
    void attesaDopoErroriRipetuti();
    void uscita();

private:
    // Both accessors ask Finestre each time rather than keeping a pointer, so they follow whatever
    // instance the current environment holds.
    TfrmPassword* accesso() { return m_ambiente->finestre().frmPassword(); }
    TfrmCambiaPassword* cambia() { return m_ambiente->finestre().frmCambiaPassword(); }
    // The login window as the program opens on it.
    TfrmPassword* avvia();
    // Types into the login box and presses OK.
    void entra(const QString& password);
    void apriCambio();

    // Rebuilt by init for every test, so no window, message or store content carries over from one
    // test to the next.
    std::unique_ptr<Ambiente> m_ambiente;
};

void TstAccesso::init()
{
    m_ambiente = std::make_unique<Ambiente>();
    // Every test starts from this password; login_data shows it opens in lower, upper or mixed
    // case.
    ScriviArchivio(*m_ambiente, QStringLiteral("FUMETTI"));
}

void TstAccesso::cleanup()
{
    // Destroys the environment and its windows before the next init builds new ones.
    m_ambiente.reset();
}

TfrmPassword* TstAccesso::avvia()
{
    // The main window is the login window (see primaFinestra), so showing it shows the login.
    QWidget* principale = m_ambiente->finestre().principale();
    Collocazione::mostra(principale);
    // Only a warning, so tests that do not check focus still go on when the platform will not
    // activate the window.
    if (!Attiva(principale))
        qWarning("the login window is not active");
    return accesso();
}

void TstAccesso::entra(const QString& password)
{
    // Digita empties the box first, so the click tries exactly this text.
    Digita(Casella(accesso(), "txtPassword"), password);
    // A click on a disabled button does nothing, and OK is enabled only while the box holds
    // non-blank text, so a blank password is never submitted.
    Pulsante(accesso(), "cmdOK")->click();
}

void TstAccesso::apriCambio()
{
    // avvia runs first, so this works whether or not the login window is already showing.
    Pulsante(avvia(), "btnCambiaPassword")->click();
    if (!Attiva(cambia()))
        qWarning("the change window is not active");
}

void TstAccesso::disposizione_data()
{
    // true picks the login window, false the change window; rows prefixed "cambio" name controls
    // that both windows have.
    QTest::addColumn<bool>("login");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QRect>("posto");
    QTest::addColumn<QString>("testo");
    // A zero-size rectangle means only the position is checked, here (36, 200), since a label is
    // as large as its text.
    QTest::newRow("lblRigo05") << true << "lblRigo05" << QRect(36, 200, 0, 0)
                               << "Immetti la password e premi OK.";
    QTest::newRow("effPassword") << true << "effPassword" << QRect(32, 218, 238, 30) << "";
    QTest::newRow("txtPassword") << true << "txtPassword" << QRect(36, 222, 230, 22) << "";
    QTest::newRow("cmdOK") << true << "cmdOK" << QRect(280, 216, 49, 33) << "OK";
    QTest::newRow("cmdEsci") << true << "cmdEsci" << QRect(8, 338, 146, 32) << "Esci";
    QTest::newRow("btnCambiaPassword")
        << true << "btnCambiaPassword" << QRect(205, 338, 146, 32) << "Cambia password";
    QTest::newRow("imgLogo") << true << "imgLogo" << QRect(16, 16, 328, 160) << "";
    QTest::newRow("cambio lblRigo05") << false << "lblRigo05" << QRect(16, 172, 0, 0) << "Vecchia password:";
    QTest::newRow("effPasswordOld") << false << "effPasswordOld" << QRect(12, 189, 361, 30) << "";
    QTest::newRow("txtPasswordOld") << false << "txtPasswordOld" << QRect(16, 193, 353, 22) << "";
    QTest::newRow("lblRigo06") << false << "lblRigo06" << QRect(16, 228, 0, 0) << "Nuova password:";
    QTest::newRow("effPasswordNew") << false << "effPasswordNew" << QRect(12, 245, 361, 30) << "";
    QTest::newRow("txtPasswordNew") << false << "txtPasswordNew" << QRect(16, 249, 353, 22) << "";
    QTest::newRow("lblRigo07") << false << "lblRigo07" << QRect(16, 284, 0, 0) << "Conferma nuova password:";
    QTest::newRow("effConferma") << false << "effConferma" << QRect(12, 301, 361, 30) << "";
    QTest::newRow("txtConferma") << false << "txtConferma" << QRect(16, 305, 353, 22) << "";
    QTest::newRow("cambio cmdEsci") << false << "cmdEsci" << QRect(8, 350, 146, 32) << "Chiudi";
    QTest::newRow("cambio cmdOK") << false << "cmdOK" << QRect(232, 350, 146, 32) << "OK";
    QTest::newRow("cambio imgLogo") << false << "imgLogo" << QRect(16, 16, 353, 148) << "";
}

void TstAccesso::disposizione()
{
    QFETCH(bool, login);
    QFETCH(QString, nome);
    QFETCH(QRect, posto);
    QFETCH(QString, testo);
    // The cast gives both branches of the conditional the same pointer type.
    QWidget* finestra = login ? static_cast<QWidget*>(accesso()) : cambia();
    QCOMPARE(finestra->objectName(), login ? "frmPassword" : "frmCambiaPassword");
    QCOMPARE(finestra->windowTitle(), login ? " Albografo - Autenticazione" : " Cambia password");
    QCOMPARE(finestra->size(), login ? QSize(388, 405) : QSize(411, 418));
    // Neither window offers close, minimise or maximise buttons in its title bar.
    QVERIFY(!(finestra->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)));

    auto* controllo = finestra->findChild<QWidget*>(nome);
    QVERIFY(controllo);
    // The controls' parent has a fixed size smaller than the window, e.g. 360 by 378 inside 388 by
    // 405.
    QCOMPARE(controllo->parentWidget()->size(), login ? QSize(360, 378) : QSize(385, 390));
    // QRect(16, 172, 0, 0) is empty, so only its top-left (16, 172) is compared; a sized rectangle
    // is compared whole.
    if (posto.isEmpty())
        QCOMPARE(controllo->pos(), posto.topLeft());
    else
        QCOMPARE(controllo->geometry(), posto);
    if (auto* etichetta = qobject_cast<QLabel*>(controllo))
        QCOMPARE(etichetta->text(), testo);
    if (auto* pulsante = qobject_cast<QPushButton*>(controllo)) {
        QCOMPARE(pulsante->text(), testo);
        QCOMPARE(pulsante->cursor().shape(), Qt::PointingHandCursor);
        // Buttons labelled OK start disabled, since their boxes start empty; Esci, Chiudi and
        // Cambia password start enabled.
        QCOMPARE(pulsante->isEnabled(), testo != QLatin1String("OK"));
    }
    if (auto* casella = qobject_cast<QLineEdit*>(controllo)) {
        QCOMPARE(casella->echoMode(), QLineEdit::Password);
        QCOMPARE(casella->font().pixelSize(), 14);
        QVERIFY(casella->font().bold());
    }
}

void TstAccesso::primaFinestra()
{
    // The login window is the program's main window, before any other is shown.
    QCOMPARE(m_ambiente->finestre().principale(), accesso());
    avvia();
    QVERIFY(accesso()->isVisible());
    QVERIFY(Casella(accesso(), "txtPassword")->hasFocus());
    // The start window stays hidden until a password is accepted.
    QVERIFY(!m_ambiente->finestre().frmAvvio()->isVisible());
}

void TstAccesso::login_data()
{
    QTest::addColumn<QString>("digitata");
    QTest::addColumn<bool>("ammessa");
    // Case is ignored and surrounding spaces are trimmed, but an inner space or a missing letter
    // rejects.
    QTest::newRow("maiuscole") << "FUMETTI" << true;
    QTest::newRow("minuscole") << "fumetti" << true;
    QTest::newRow("miste") << "FuMeTtI" << true;
    QTest::newRow("spazi attorno") << "  fumetti  " << true;
    QTest::newRow("sbagliata") << "FUMETTO" << false;
    QTest::newRow("spazio interno") << "FU METTI" << false;
    QTest::newRow("parte") << "FUMETT" << false;
}

void TstAccesso::login()
{
    QFETCH(QString, digitata);
    QFETCH(bool, ammessa);
    TfrmAvvio* avvio = m_ambiente->finestre().frmAvvio();
    avvia();
    entra(digitata);

    // On success the start window replaces the login window; on failure the login window stays and
    // the start window never appears.
    QCOMPARE(avvio->isVisible(), ammessa);
    QCOMPARE(accesso()->isVisible(), !ammessa);
    QLineEdit* casella = Casella(accesso(), "txtPassword");
    // In both cases the box is emptied, which also disables OK.
    QVERIFY(casella->text().isEmpty());
    QVERIFY(!Pulsante(accesso(), "cmdOK")->isEnabled());
    // An accepted password shows no message; a rejected one exactly one.
    QCOMPARE(Ambiente::messaggi(), ammessa ? QList<Messaggio>{} : QList<Messaggio>{Errata});
    if (!ammessa)
        QVERIFY(casella->hasFocus());
}

void TstAccesso::okSoloConTesto_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<bool>("abilitato");
    QTest::newRow("vuota") << "" << false;
    // Spaces and a tab count as blank, just like an empty box; one letter among spaces counts as
    // text.
    QTest::newRow("spazi") << "   " << false;
    QTest::newRow("tabulazione") << "\t" << false;
    QTest::newRow("lettera") << "a" << true;
    QTest::newRow("tra spazi") << " a " << true;
}

void TstAccesso::okSoloConTesto()
{
    QFETCH(QString, testo);
    QFETCH(bool, abilitato);
    avvia();
    QLineEdit* casella = Casella(accesso(), "txtPassword");
    QPushButton* ok = Pulsante(accesso(), "cmdOK");
    // Filling the box with "x" first makes each row test a change from an enabled OK, not just the
    // starting state.
    casella->setText(QStringLiteral("x"));
    QVERIFY(ok->isEnabled());
    casella->setText(testo);
    QCOMPARE(ok->isEnabled(), abilitato);
    // Emptied by the program, too.
    casella->clear();
    QVERIFY(!ok->isEnabled());

    // The change window: all three boxes must hold text.
    apriCambio();
    QPushButton* okCambio = Pulsante(cambia(), "cmdOK");
    // For each box in turn all three are refilled with "x", OK is checked enabled, then only that
    // box takes the row's text. OK must then be enabled only if every box holds non-blank text;
    // the message names the box that failed.
    for (const char* nome : {"txtPasswordOld", "txtPasswordNew", "txtConferma"}) {
        for (const char* altra : {"txtPasswordOld", "txtPasswordNew", "txtConferma"})
            Casella(cambia(), altra)->setText(QStringLiteral("x"));
        QVERIFY(okCambio->isEnabled());
        Casella(cambia(), nome)->setText(testo);
        QVERIFY2(okCambio->isEnabled() == abilitato, nome);
    }
}

void TstAccesso::invioNellaCasellaVuota()
{
    // The store's bytes before any key is pressed, to show that blank submissions change nothing
    // in it.
    const QByteArray prima = LeggiFile(m_ambiente->percorso(ArchivioPassword::NomeFile));
    avvia();
    QLineEdit* casella = Casella(accesso(), "txtPassword");
    // A null string and a string of spaces, each tried with both Return and the keypad Enter key.
    for (const QString& testo : {QString(), QStringLiteral("   ")}) {
        Digita(casella, testo);
        QTest::keyClick(casella, Qt::Key_Return);
        QTest::keyClick(casella, Qt::Key_Enter);
        // No message at all, not even the wrong-password one.
        QVERIFY(Messaggi::prendiMostrati().isEmpty());
        QVERIFY(accesso()->isVisible());
        QVERIFY(casella->hasFocus());
    }
    // Not even a wrong try was counted.
    QCOMPARE(LeggiFile(m_ambiente->percorso(ArchivioPassword::NomeFile)), prima);

    // With text, Enter checks the password.
    Digita(casella, QStringLiteral("altra"));
    // Return with text submits, like OK, and a wrong password gives the usual single message.
    QTest::keyClick(casella, Qt::Key_Return);
    QCOMPARE(Ambiente::messaggi(), QList<Messaggio>{Errata});
    Digita(casella, QStringLiteral("fumetti"));
    // The keypad Enter key submits too, and the right password opens the start window.
    QTest::keyClick(casella, Qt::Key_Enter);
    QVERIFY(m_ambiente->finestre().frmAvvio()->isVisible());
}

void TstAccesso::archivioIlleggibile()
{
    QFile file(m_ambiente->percorso(ArchivioPassword::NomeFile));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // A store whose value the program cannot read back, written with plain LF line endings.
    file.write("[Accesso]\nValore=4G4G\n");
    file.close();

    avvia();
    entra(QStringLiteral("fumetti"));
    // The read failure gives its own message in place of the wrong-password one.
    QCOMPARE(Ambiente::messaggi(),
             QList<Messaggio>{Messaggio::semplice(
                 "Attenzione: si è verificato un errore durante la procedura di lettura della password. "
                 "Si consiglia di reinstallare il software.")});
    // The box keeps its text, and the window stays.
    QCOMPARE(Casella(accesso(), "txtPassword")->text(), QStringLiteral("fumetti"));
    QVERIFY(accesso()->isVisible());

    // The change is refused the same way, and nothing is written.
    apriCambio();
    // Three valid-looking entries: the right old password and a new one confirmed, so only the
    // unreadable store can stop the change.
    Casella(cambia(), "txtPasswordOld")->setText(QStringLiteral("fumetti"));
    Casella(cambia(), "txtPasswordNew")->setText(QStringLiteral("nuova"));
    Casella(cambia(), "txtConferma")->setText(QStringLiteral("nuova"));
    Pulsante(cambia(), "cmdOK")->click();
    QCOMPARE(Ambiente::messaggi(), QList<Messaggio>{Messaggio::semplice(
                                       "Attenzione: si è verificato un errore durante la procedura di "
                                       "modifica della password. Si consiglia di reinstallare il "
                                       "software.")});
    // On the failed change the window stays with its boxes as typed, and the store file is
    // byte-for-byte what was written above.
    QVERIFY(cambia()->isVisible());
    QCOMPARE(Casella(cambia(), "txtConferma")->text(), QStringLiteral("nuova"));
    QCOMPARE(LeggiFile(m_ambiente->percorso(ArchivioPassword::NomeFile)),
             QByteArray("[Accesso]\nValore=4G4G\n"));
}

void TstAccesso::evidenziazioni_data()
{
    QTest::addColumn<bool>("login");
    QTest::addColumn<QStringList>("caselle");
    QTest::newRow("login") << true << QStringList{"txtPassword"};
    QTest::newRow("cambio") << false << QStringList{"txtPasswordOld", "txtPasswordNew", "txtConferma"};
}

void TstAccesso::evidenziazioni()
{
    QFETCH(bool, login);
    QFETCH(QStringList, caselle);
    avvia();
    if (!login)
        apriCambio();
    QWidget* finestra = login ? static_cast<QWidget*>(accesso()) : cambia();
    auto evidenziazione = [&](const QString& casella) {
        // Maps a box's name to its highlight's by replacing the first three characters, e.g.
        // txtPasswordOld becomes effPasswordOld, a Rettangolo around the box.
        return finestra->findChild<Rettangolo*>(QString(casella).replace(0, 3, QStringLiteral("eff")));
    };
    // Focusing each box in turn, exactly that box's highlight is visible and the others hidden.
    for (const QString& conFuoco : caselle) {
        finestra->findChild<QLineEdit*>(conFuoco)->setFocus();
        for (const QString& casella : caselle)
            QVERIFY2(evidenziazione(casella)->isVisible() == (casella == conFuoco), qPrintable(casella));
    }
    // Focus on a button leaves no box highlighted.
    Pulsante(finestra, "cmdEsci")->setFocus();
    for (const QString& casella : caselle)
        QVERIFY(!evidenziazione(casella)->isVisible());
}

void TstAccesso::cambio()
{
    apriCambio();
    // The change window replaces the login window instead of opening over it.
    QVERIFY(cambia()->isVisible());
    QVERIFY(!accesso()->isVisible());
    QVERIFY(Casella(cambia(), "txtPasswordOld")->hasFocus());

    // Spaces on either side of each entry show that old, new and confirmation are trimmed before
    // being compared: "Nuova1 " and " Nuova1" match.
    Casella(cambia(), "txtPasswordOld")->setText(QStringLiteral(" fumetti"));
    Casella(cambia(), "txtPasswordNew")->setText(QStringLiteral("Nuova1 "));
    Casella(cambia(), "txtConferma")->setText(QStringLiteral(" Nuova1"));
    Pulsante(cambia(), "cmdOK")->click();

    QCOMPARE(Ambiente::messaggi(),
             QList<Messaggio>{Messaggio::semplice("Modifica della password completata con successo.")});
    // Back to the login window, its box empty and with the focus.
    QVERIFY(!cambia()->isVisible());
    QVERIFY(accesso()->isVisible());
    QVERIFY(Casella(accesso(), "txtPassword")->text().isEmpty());
    // Activated before the focus check, since focus is reported only within the active window.
    QVERIFY(Attiva(accesso()));
    QVERIFY(Casella(accesso(), "txtPassword")->hasFocus());

    // The old password no longer opens; the new one does, in any case.
    entra(QStringLiteral("fumetti"));
    QCOMPARE(Ambiente::messaggi(), QList<Messaggio>{Errata});
    // The new password was stored as "Nuova1" and opens as "nuova1", so login ignores case, while
    // the confirmation check does not (see the row solo maiuscole diverse).
    entra(QStringLiteral("nuova1"));
    QVERIFY(Messaggi::prendiMostrati().isEmpty());
    QVERIFY(m_ambiente->finestre().frmAvvio()->isVisible());
}

void TstAccesso::cambioRifiutato_data()
{
    QTest::addColumn<QString>("vecchia");
    QTest::addColumn<QString>("nuova");
    QTest::addColumn<QString>("conferma");
    QTest::addColumn<QString>("messaggio");
    // What the boxes hold afterwards, and which has the focus.
    QTest::addColumn<QStringList>("dopo");
    QTest::addColumn<QString>("fuoco");
    const QString errata = QStringLiteral("Attenzione: vecchia password errata.");
    const QString nonConfermata =
        QString::fromUtf8("Attenzione: la nuova password non è stata confermata "
                          "correttamente. E' necessario reinserire entrambi i valori.");
    // A wrong old password empties only the old box and gives it the focus; the new entries stay.
    QTest::newRow("vecchia errata") << "fumetto"
                                    << "nuova"
                                    << "nuova" << errata << QStringList{"", "nuova", "nuova"}
                                    << "txtPasswordOld";
    // A confirmation that differs keeps the old password and empties both new boxes, with the
    // focus on the first of them.
    QTest::newRow("non confermata") << "fumetti"
                                    << "nuova"
                                    << "nueva" << nonConfermata << QStringList{"fumetti", "", ""}
                                    << "txtPasswordNew";
    // The confirmation is compared case-sensitively: "Nuova" against "nuova" is refused.
    QTest::newRow("solo maiuscole diverse")
        << "fumetti"
        << "Nuova"
        << "nuova" << nonConfermata << QStringList{"fumetti", "", ""} << "txtPasswordNew";
    // The old password is checked first.
    QTest::newRow("entrambe") << "x"
                              << "nuova"
                              << "nueva" << errata << QStringList{"", "nuova", "nueva"} << "txtPasswordOld";
}

void TstAccesso::cambioRifiutato()
{
    QFETCH(QString, vecchia);
    QFETCH(QString, nuova);
    QFETCH(QString, conferma);
    QFETCH(QString, messaggio);
    QFETCH(QStringList, dopo);
    QFETCH(QString, fuoco);
    // The store's bytes before the attempt, for the comparison further down.
    const QByteArray prima = LeggiFile(m_ambiente->percorso(ArchivioPassword::NomeFile));
    apriCambio();
    const QStringList nomi{"txtPasswordOld", "txtPasswordNew", "txtConferma"};
    const QStringList testi{vecchia, nuova, conferma};
    for (int i = 0; i < 3; ++i)
        Casella(cambia(), qPrintable(nomi[i]))->setText(testi[i]);
    Pulsante(cambia(), "cmdOK")->click();

    QCOMPARE(Ambiente::messaggi(), QList<Messaggio>{Messaggio::semplice(messaggio)});
    QVERIFY(cambia()->isVisible());
    for (int i = 0; i < 3; ++i)
        QCOMPARE(Casella(cambia(), qPrintable(nomi[i]))->text(), dopo[i]);
    QVERIFY(cambia()->findChild<QLineEdit*>(fuoco)->hasFocus());
    // OK is disabled again because a refusal always empties at least one box.
    QVERIFY(!Pulsante(cambia(), "cmdOK")->isEnabled());
    // The password is unchanged: the store holds it as before, or has only
    // counted the wrong try.
    if (messaggio != QLatin1String("Attenzione: vecchia password errata."))
        QCOMPARE(LeggiFile(m_ambiente->percorso(ArchivioPassword::NomeFile)), prima);
    // After closing, the original password still opens the program, so the refused change altered
    // nothing.
    cambia()->close();
    entra(QStringLiteral("fumetti"));
    QVERIFY(m_ambiente->finestre().frmAvvio()->isVisible());
}

void TstAccesso::anelloDelleCaselle()
{
    apriCambio();
    // Taken after apriCambio, so only what the Enter keys below might write is checked.
    const QByteArray prima = LeggiFile(m_ambiente->percorso(ArchivioPassword::NomeFile));
    // The first box is repeated at the end so that anello[i + 1] gives the box after the third.
    const char* anello[] = {"txtPasswordOld", "txtPasswordNew", "txtConferma", "txtPasswordOld"};
    for (int i = 0; i < 3; ++i) {
        QLineEdit* casella = Casella(cambia(), anello[i]);
        QVERIFY(casella->hasFocus());
        QTest::keyClicks(casella, QStringLiteral("fumetti"));
        // The middle box uses the keypad Enter key and the others Return; both move the focus to
        // the next box, and from the confirmation back to the old box.
        QTest::keyClick(casella, i == 1 ? Qt::Key_Enter : Qt::Key_Return);
        QVERIFY2(Casella(cambia(), anello[i + 1])->hasFocus(), anello[i + 1]);
    }
    // Round again with every box filled: Enter never changes the password.
    QTest::keyClick(Casella(cambia(), "txtPasswordOld"), Qt::Key_Return);
    QTest::keyClick(Casella(cambia(), "txtPasswordNew"), Qt::Key_Return);
    QTest::keyClick(Casella(cambia(), "txtConferma"), Qt::Key_Return);
    QVERIFY(Messaggi::prendiMostrati().isEmpty());
    QVERIFY(cambia()->isVisible());
    QCOMPARE(LeggiFile(m_ambiente->percorso(ArchivioPassword::NomeFile)), prima);
}

void TstAccesso::chiusuraDelCambio_data()
{
    // true closes with the Chiudi button, false with close(), as the title bar or system would.
    QTest::addColumn<bool>("chiudi");
    QTest::newRow("Chiudi") << true;
    QTest::newRow("sistema") << false;
}

void TstAccesso::chiusuraDelCambio()
{
    QFETCH(bool, chiudi);
    avvia();
    // Half-typed text in the login box, to see whether it survives a trip to the change window.
    Digita(Casella(accesso(), "txtPassword"), QStringLiteral("mezza"));
    apriCambio();
    QLineEdit* vecchia = Casella(cambia(), "txtPasswordOld");
    // The change window does not inherit anything from the login box.
    QVERIFY(vecchia->text().isEmpty());
    vecchia->setText(QStringLiteral("qualcosa"));
    if (chiudi)
        Pulsante(cambia(), "cmdEsci")->click();
    else
        cambia()->close();

    QVERIFY(!cambia()->isVisible());
    QVERIFY(accesso()->isVisible());
    QLineEdit* casella = Casella(accesso(), "txtPassword");
    // Back at login, the box is emptied and OK disabled, whichever way the change window was
    // closed.
    QVERIFY(casella->text().isEmpty());
    QVERIFY(!Pulsante(accesso(), "cmdOK")->isEnabled());
    QVERIFY(Attiva(accesso()));
    QVERIFY(casella->hasFocus());
    QVERIFY(Messaggi::prendiMostrati().isEmpty());

    // Shown again, the change window starts empty.
    apriCambio();
    // vecchia still points into the change window, so the same window is shown again, with its
    // boxes emptied and the focus on the old box.
    QVERIFY(vecchia->text().isEmpty());
    QVERIFY(vecchia->hasFocus());
}

void TstAccesso::attesaDopoErroriRipetuti()
{
    // The window reads the time from this clock alone; the lambda captures adesso by reference, so
    // moving adesso moves the window's time without waiting.
    QDateTime adesso(QDate(2024, 3, 1), QTime(10, 0), Qt::UTC);
    const auto orologio = [&adesso] {
        return adesso;
    };
    accesso()->impostaOrologio(orologio);
    avvia();
    auto* attesa = accesso()->findChild<QLabel*>(QStringLiteral("lblAttesa"));
    auto* timer = accesso()->findChild<QTimer*>(QStringLiteral("tmrAttesa"));
    QLineEdit* casella = Casella(accesso(), "txtPassword");
    QPushButton* ok = Pulsante(accesso(), "cmdOK");

    // ErroriLiberi wrong tries, each 100 ms after the last; before the last one no countdown
    // shows.
    for (int i = 0; i < ArchivioPassword::ErroriLiberi; ++i) {
        QVERIFY(!attesa->isVisible());
        entra(QStringLiteral("sbagliata"));
        adesso = adesso.addMSecs(100);
    }
    // One wrong-password message per try, and no other message.
    QCOMPARE(Ambiente::messaggi(), QList<Messaggio>(ArchivioPassword::ErroriLiberi, Errata));
    // The countdown stands in the free band above the buttons.
    QVERIFY(attesa->isVisible());
    QCOMPARE(attesa->text(), QStringLiteral("Attenzione: troppe password errate. Riprovare tra 2 secondi."));
    // The label lies between y 273 (8 + 265) and the buttons' top at 338, where cmdEsci starts.
    QVERIFY(attesa->geometry().top() >= 8 + 265 && attesa->geometry().bottom() < 338);
    QVERIFY(timer->isActive());

    // Meanwhile OK stays disabled and Enter does nothing.
    Digita(casella, QStringLiteral("fumetti"));
    QVERIFY(!ok->isEnabled());
    QTest::keyClick(casella, Qt::Key_Return);
    QVERIFY(Messaggi::prendiMostrati().isEmpty());
    QVERIFY(accesso()->isVisible());

    adesso = adesso.addMSecs(1000);
    // The slot is called directly instead of waiting for the real timer; one second later the text
    // counts down to the singular form.
    accesso()->tmrAttesaTimer();
    QCOMPARE(attesa->text(), QStringLiteral("Attenzione: troppe password errate. Riprovare tra 1 secondo."));
    QVERIFY(!ok->isEnabled());

    // A window opened afresh, as after a restart, shows the same wait.
    TfrmPassword riaperta;
    riaperta.impostaOrologio(orologio);
    riaperta.show();
    QVERIFY(riaperta.findChild<QLabel*>(QStringLiteral("lblAttesa"))->isVisible());
    riaperta.hide();

    adesso = adesso.addMSecs(1000);
    // Another second ends the wait: the label hides, the timer stops, and OK is enabled because
    // the box still holds "fumetti".
    accesso()->tmrAttesaTimer();
    QVERIFY(!attesa->isVisible());
    QVERIFY(!timer->isActive());
    QVERIFY(ok->isEnabled());
    QTest::keyClick(casella, Qt::Key_Return);
    // Return now submits the typed password and opens the start window.
    QVERIFY(m_ambiente->finestre().frmAvvio()->isVisible());
}

void TstAccesso::uscita()
{
    // Counts emissions of programmaTerminato over both halves of the test.
    QSignalSpy fine(&m_ambiente->finestre(), &Finestre::programmaTerminato);
    avvia();
    Pulsante(accesso(), "cmdEsci")->click();
    // Esci ends the program once, without ever showing the start window.
    QCOMPARE(fine.size(), 1);
    QVERIFY(!m_ambiente->finestre().frmAvvio()->isVisible());

    // Once in, the login window is only hidden: closing the start window ends the program.
    avvia();
    entra(QStringLiteral("fumetti"));
    TfrmAvvio* avvio = m_ambiente->finestre().frmAvvio();
    QVERIFY(avvio->isVisible());
    QVERIFY(!accesso()->isVisible());
    avvio->close();
    // Closing the start window gives the second emission.
    QCOMPARE(fine.size(), 2);
}

ALBOGRAFO_GUI_TEST_MAIN(TstAccesso)
#include "tst_accesso.moc"
