/*
 * Builds the login window: a logo, a title band with a prompt, one password box with OK, a
 * countdown label, and Esci and Cambia password buttons. OK is enabled only while no wait is
 * pending and the box is not empty after Rifila. Each attempt goes through a fresh
 * ArchivioPassword built on the window's clock. Success clears the box and emits
 * accessoConsentito; otherwise the message is shown and the wait is read again. While a wait
 * lasts, a timer reads it again every 250 ms; hiding the window stops the timer, and showing it
 * reads the wait afresh.
 */
#include "gui/access/Password.h"

#include "core/storage/CartellaProgramma.h"
#include "core/storage/Testo.h"
#include "gui/access/CasellaPassword.h"
#include "gui/ui/Aspetto.h"
#include "gui/ui/Colori.h"
#include "gui/ui/Immagine.h"
#include "gui/ui/Messaggi.h"
#include "gui/ui/Pulsante.h"
#include "gui/ui/Rettangolo.h"
#include "gui/ui/TastoInvio.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

namespace {

// Often enough that the seconds shown never lag visibly behind the clock.
constexpr int PassoConteggio = 250; // ms

} // namespace

TfrmPassword::TfrmPassword()
    : FinestraBase(nullptr,
                   FormaFinestra::dialogo("frmPassword", " Albografo - Autenticazione", Colori::Acciaio,
                                          Qt::white, {388, 405}, {360, 378}, FormaFinestra::Centro::Schermo)),
      m_orologio(&QDateTime::currentDateTimeUtc)
{
    QWidget* pannello = this->pannello();

    auto* sfondo = new Rettangolo(pannello, QStringLiteral("shpSfondo"), QRect(8, 8, 344, 265),
                                  Colori::Acciaio, Qt::white);
    sfondo->impostaGradiente(Qt::white);
    new Immagine(pannello, QStringLiteral("imgLogo"), QStringLiteral(":/accesso/logo_accesso.png"),
                 QRect(16, 16, 328, 160), false);
    auto* fascia =
        new Rettangolo(pannello, QStringLiteral("shpTitolo"), QRect(16, 184, 328, 81), Colori::Accesso);
    fascia->impostaGradiente(Qt::white);

    auto* rigo = new QLabel(QStringLiteral("Immetti la password e premi OK."), pannello);
    rigo->setObjectName(QStringLiteral("lblRigo05"));
    rigo->move(36, 200);
    rigo->setFont(Aspetto::verdana(12, true));
    Aspetto::coloreTesto(rigo, Colori::Didascalia);
    rigo->adjustSize();

    m_txtPassword = new CasellaPassword(pannello, QStringLiteral("txtPassword"), QRect(36, 222, 230, 22),
                                        QStringLiteral("effPassword"), QRect(32, 218, 238, 30));
    connect(m_txtPassword, &QLineEdit::textChanged, this, &TfrmPassword::txtPasswordChange);
    // Enter is OK when OK can be pressed; it never moves the focus.
    TastoInvio::esegui(m_txtPassword, [this] {
        // The lambda captures this rather than the button, because m_cmdOK is only created further
        // down; by the time Enter can be pressed, the button exists.
        if (m_cmdOK->isEnabled())
            cmdOKClick();
    });

    m_cmdOK = new Pulsante(pannello, QStringLiteral("cmdOK"), QStringLiteral("OK"), QRect(280, 216, 49, 33));
    // Stays disabled until txtPasswordChange finds text and no wait.
    m_cmdOK->setEnabled(false);
    connect(m_cmdOK, &QPushButton::clicked, this, &TfrmPassword::cmdOKClick);

    // The countdown sits in the free band between the title band and the
    // buttons, where it covers nothing.
    m_lblAttesa = new QLabel(pannello);
    m_lblAttesa->setObjectName(QStringLiteral("lblAttesa"));
    m_lblAttesa->setGeometry(8, 281, 344, 50);
    m_lblAttesa->setAlignment(Qt::AlignCenter);
    m_lblAttesa->setWordWrap(true);
    m_lblAttesa->setFont(Aspetto::verdana(12, true));
    Aspetto::coloreTesto(m_lblAttesa, Colori::Cremisi);
    // The label stays hidden and the timer stopped until aggiornaAttesa finds a wait.
    m_lblAttesa->hide();
    m_tmrAttesa = new QTimer(this);
    m_tmrAttesa->setObjectName(QStringLiteral("tmrAttesa"));
    m_tmrAttesa->setInterval(PassoConteggio);
    connect(m_tmrAttesa, &QTimer::timeout, this, &TfrmPassword::tmrAttesaTimer);

    auto* esci =
        new Pulsante(pannello, QStringLiteral("cmdEsci"), QStringLiteral("Esci"), QRect(8, 338, 146, 32));
    connect(esci, &QPushButton::clicked, this, &TfrmPassword::cmdEsciClick);
    auto* cambia = new Pulsante(pannello, QStringLiteral("btnCambiaPassword"),
                                QStringLiteral("Cambia password"), QRect(205, 338, 146, 32));
    connect(cambia, &QPushButton::clicked, this, &TfrmPassword::btnCambiaPasswordClick);

    setTabOrder(m_txtPassword, m_cmdOK);
    setTabOrder(m_cmdOK, esci);
    setTabOrder(esci, cambia);
}

void TfrmPassword::impostaOrologio(ArchivioPassword::Orologio orologio)
{
    // Every later archivio() uses this clock, so the remaining wait is measured against it. Until
    // it is called, the clock is the current UTC time.
    m_orologio = std::move(orologio);
}

ArchivioPassword TfrmPassword::archivio() const
{
    // Built anew on each call from CartellaProgramma::file(NomeFile) and m_orologio, so a replaced
    // clock takes effect at once.
    return ArchivioPassword(CartellaProgramma::file(ArchivioPassword::NomeFile), m_orologio);
}

void TfrmPassword::mostrataDalProgramma()
{
    // A wait left by an earlier run of the program still holds.
    aggiornaAttesa();
    m_txtPassword->setFocus();
}

void TfrmPassword::svuotaPassword()
{
    m_txtPassword->clear();
}

void TfrmPassword::txtPasswordChange()
{
    // While a wait is pending, OK stays disabled whatever is typed. Enter is then ignored too,
    // because its handler checks isEnabled.
    m_cmdOK->setEnabled(m_attesa == 0 && !Rifila(m_txtPassword->text()).isEmpty());
}

void TfrmPassword::cmdOKClick()
{
    // The text is checked as typed, not put through Rifila.
    const EsitoPassword esito = archivio().verifica(m_txtPassword->text());
    if (esito.tipo() == EsitoPassword::Corretta) {
        // Nothing of the password stays in the hidden window.
        m_txtPassword->clear();
        emit accessoConsentito();
        return;
    }
    Messaggi::semplice(this, esito.messaggio());
    // A store that cannot be read leaves the box as it is.
    if (esito.tipo() == EsitoPassword::Errata) {
        m_txtPassword->clear();
        m_txtPassword->setFocus();
    }
    // The wait is read again after every failed attempt, so any wait in force after this attempt
    // is shown at once and OK follows it.
    aggiornaAttesa();
}

void TfrmPassword::aggiornaAttesa()
{
    // With 7 left, the label shows messaggioAttesa(7), the timer runs and OK is disabled. Once
    // attesaResidua returns 0, the label hides, the timer stops, and OK is enabled again if the
    // box holds text.
    m_attesa = archivio().attesaResidua();
    if (m_attesa > 0) {
        m_lblAttesa->setText(EsitoPassword::messaggioAttesa(m_attesa));
        m_lblAttesa->show();
        m_tmrAttesa->start();
    } else {
        m_lblAttesa->hide();
        m_tmrAttesa->stop();
    }
    txtPasswordChange();
}

void TfrmPassword::tmrAttesaTimer()
{
    // Each tick asks the archive for the remaining wait again rather than counting down locally,
    // so the countdown follows the clock.
    aggiornaAttesa();
}

void TfrmPassword::cmdEsciClick()
{
    close();
}

void TfrmPassword::btnCambiaPasswordClick()
{
    emit cambioPasswordChiesto();
}

void TfrmPassword::hideEvent(QHideEvent* evento)
{
    // Shown again, the window reads the wait afresh.
    m_tmrAttesa->stop();
    QWidget::hideEvent(evento);
}

void TfrmPassword::closeEvent(QCloseEvent* evento)
{
    // Accepting means the window always closes; uscitaChiesta leaves what follows to its receiver.
    evento->accept();
    emit uscitaChiesta();
}
