/*
 * Builds the change-password window: a background, a logo, three labelled password boxes laid out
 * from the Righe table, and Chiudi and OK buttons. OK stays disabled until every box holds text
 * that is not empty after Rifila, and txtChange checks this again on each edit. Pressing OK hands
 * the three texts to ArchivioPassword::cambia and shows its message. It then closes the window
 * after a change, or clears and refocuses the boxes that the outcome points at. Every close,
 * whatever its cause, is accepted and emits chiusa.
 */
#include "gui/access/CambiaPassword.h"

#include "core/access/ArchivioPassword.h"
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

#include <algorithm>

namespace {

// One row of the form: the object name of its label, the label's text, and the object names of its
// box and of the box's highlight.
struct Riga
{
    const char* etichetta;
    const char* didascalia;
    const char* casella;
    const char* evidenziazione;
};

// From the top, 56 pixels apart.
constexpr Riga Righe[] = {
    {"lblRigo05", "Vecchia password:", "txtPasswordOld", "effPasswordOld"},
    {"lblRigo06", "Nuova password:", "txtPasswordNew", "effPasswordNew"},
    {"lblRigo07", "Conferma nuova password:", "txtConferma", "effConferma"},
};

// Indexes into m_caselle, in the same order as Righe.
enum Casella
{
    Vecchia,
    Nuova,
    Conferma,
};

} // namespace

TfrmCambiaPassword::TfrmCambiaPassword()
    : FinestraBase(nullptr,
                   FormaFinestra::dialogo("frmCambiaPassword", " Cambia password", Colori::Acciaio, Qt::white,
                                          {411, 418}, {385, 390}, FormaFinestra::Centro::Schermo))
{
    QWidget* pannello = this->pannello();

    auto* sfondo = new Rettangolo(pannello, QStringLiteral("shpSfondo"), QRect(8, 8, 369, 334),
                                  Colori::Acciaio, Qt::white);
    sfondo->impostaGradiente(Qt::white);
    new Immagine(pannello, QStringLiteral("imgLogo"), QStringLiteral(":/accesso/logo_cambia.svg"),
                 QRect(16, 16, 353, 148), false);

    // For i = 0, 1, 2 the label is at y = 172, 228, 284. The box sits 21 pixels below its label,
    // and its highlight starts 4 pixels further up and left and is 8 pixels wider and taller, so
    // it frames the box.
    for (int i = 0; i < 3; ++i) {
        const Riga& r = Righe[i];
        const int y = 172 + 56 * i;
        auto* etichetta = new QLabel(QString::fromUtf8(r.didascalia), pannello);
        etichetta->setObjectName(QString::fromLatin1(r.etichetta));
        etichetta->move(16, y);
        etichetta->setFont(Aspetto::verdana(12, true));
        Aspetto::coloreTesto(etichetta, Colori::Didascalia);
        etichetta->adjustSize();
        auto* casella =
            new CasellaPassword(pannello, QString::fromLatin1(r.casella), QRect(16, y + 21, 353, 22),
                                QString::fromLatin1(r.evidenziazione), QRect(12, y + 17, 361, 30));
        connect(casella, &QLineEdit::textChanged, this, &TfrmCambiaPassword::txtChange);
        m_caselle[i] = casella;
        // Tab order is chained as each box is made, so Tab follows the rows from top to bottom.
        if (i > 0)
            setTabOrder(m_caselle[i - 1], casella);
    }
    // Enter goes round the three boxes; it never changes the password.
    TastoInvio::anello({m_caselle.cbegin(), m_caselle.cend()});

    auto* esci =
        new Pulsante(pannello, QStringLiteral("cmdEsci"), QStringLiteral("Chiudi"), QRect(8, 350, 146, 32));
    connect(esci, &QPushButton::clicked, this, &TfrmCambiaPassword::cmdEsciClick);
    m_cmdOK = new Pulsante(pannello, QStringLiteral("cmdOK"), QStringLiteral("OK"), QRect(232, 350, 146, 32));
    // Stays disabled until txtChange finds all three boxes filled.
    m_cmdOK->setEnabled(false);
    connect(m_cmdOK, &QPushButton::clicked, this, &TfrmCambiaPassword::cmdOKClick);
    // Tab continues from the last box to OK and then to Chiudi.
    setTabOrder(m_caselle.back(), m_cmdOK);
    setTabOrder(m_cmdOK, esci);
}

void TfrmCambiaPassword::mostrataDalProgramma()
{
    // Clears all three boxes, so no text from an earlier showing is left, and starts on the
    // current password.
    for (CasellaPassword* casella : m_caselle)
        casella->clear();
    m_caselle[Vecchia]->setFocus();
}

void TfrmCambiaPassword::txtChange()
{
    // One box that is empty after Rifila is enough to keep OK disabled.
    m_cmdOK->setEnabled(std::all_of(m_caselle.cbegin(), m_caselle.cend(),
                                    [](const CasellaPassword* c) { return !Rifila(c->text()).isEmpty(); }));
}

void TfrmCambiaPassword::cmdOKClick()
{
    // A fresh ArchivioPassword is made for each attempt. The three texts are passed as typed, not
    // put through Rifila.
    const EsitoPassword esito = ArchivioPassword().cambia(
        m_caselle[Vecchia]->text(), m_caselle[Nuova]->text(), m_caselle[Conferma]->text());
    Messaggi::semplice(this, esito.messaggio());
    switch (esito.tipo()) {
    case EsitoPassword::Modificata:
        close();
        break;
    case EsitoPassword::VecchiaErrata:
        m_caselle[Vecchia]->clear();
        m_caselle[Vecchia]->setFocus();
        break;
    // Only the new password and its confirmation are cleared; the current password stays, so it
    // need not be typed again.
    case EsitoPassword::NonConfermata:
        m_caselle[Nuova]->clear();
        m_caselle[Conferma]->clear();
        m_caselle[Nuova]->setFocus();
        break;
    default:
        // The store could not be read or written, or the user must wait:
        // the boxes stay as they are for another try.
        break;
    }
}

void TfrmCambiaPassword::cmdEsciClick()
{
    close();
}

void TfrmCambiaPassword::closeEvent(QCloseEvent* evento)
{
    // Accepting means the window always closes; what happens next is left to whoever receives
    // chiusa.
    evento->accept();
    emit chiusa();
}
