/*
 * Shows a maximised window that asks for a new collection's name. Key presses in the name box pass
 * through eventFilter, which can swallow them. Applica, or Return in the box, checks the name with
 * Raccolte::verificaNome and then calls Raccolte::crea to make the collection. Every way out goes
 * through close(), and closeEvent then emits chiusa so the opener can take over.
 * mostrataDalProgramma empties the box each time the window is shown.
 */
#include "gui/collections/CreaFumetti.h"

#include "core/collections/Raccolte.h"
#include "core/storage/ErroreArchivio.h"
#include "core/storage/Testo.h"
#include "gui/help/Guida.h"
#include "gui/ui/Aspetto.h"
#include "gui/ui/CampoTesto.h"
#include "gui/ui/Colori.h"
#include "gui/ui/Immagine.h"
#include "gui/ui/Messaggi.h"
#include "gui/ui/Rettangolo.h"
#include "gui/ui/Scorciatoie.h"
#include "gui/ui/TastoInvio.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QKeySequence>

TfrmCreaFumetti::TfrmCreaFumetti()
    : FinestraBase(nullptr,
                   FormaFinestra::massimizzata("frmCreaFumetti", " Albografo - Creazione raccolta fumetti",
                                               Colori::Finestra, Qt::white, {995, 692}))
{
    // The drawing surface comes from FinestraBase; every shape, image and field below is a child
    // of it, placed at fixed pixel coordinates.
    QWidget* pannello = this->pannello();

    new Rettangolo(pannello, QStringLiteral("shpPagina"), QRect(8, 8, 978, 676), Colori::Acciaio, Qt::white);
    new Rettangolo(pannello, QStringLiteral("shpIcona"), QRect(8, 8, 129, 137), Qt::white, Qt::white);
    new Rettangolo(pannello, QStringLiteral("shpFascia"), QRect(136, 144, 850, 190), Qt::white, Qt::white);
    new Rettangolo(pannello, QStringLiteral("shpColonna"), QRect(136, 144, 282, 512), Qt::white, Qt::white);
    new Immagine(pannello, QStringLiteral("icoIcona04"), QStringLiteral(":/raccolte/icona04.svg"),
                 QRect(18, 18, 116, 116), false);
    new Immagine(pannello, QStringLiteral("icoIstruzioni"), QStringLiteral(":/raccolte/istruzioni_crea.svg"),
                 QRect(168, 24, 673, 105), false);
    new Immagine(pannello, QStringLiteral("icoIcona02"), QStringLiteral(":/raccolte/colonna.svg"),
                 QRect(146, 154, 262, 492), false);
    new Immagine(pannello, QStringLiteral("icoMano"), QStringLiteral(":/raccolte/mano.svg"),
                 QRect(692, 154, 30, 58), false);
    // The last argument makes the guide image clickable; Scorciatoie lets F1 do the same as a
    // click.
    auto* guida = new Immagine(pannello, QStringLiteral("imgGuida"), QStringLiteral(":/avvio/guida.svg"),
                               QRect(946, 152, 29, 28), true);
    connect(guida, &Immagine::clicked, this, &TfrmCreaFumetti::imgGuidaClick);
    Scorciatoie::aggiungi(this, guida, QKeySequence(Qt::Key_F1));

    auto* cornice =
        new Rettangolo(pannello, QStringLiteral("shpCornice"), QRect(418, 220, 566, 78), Colori::Acciaio);
    cornice->impostaGradiente(Qt::white);
    m_txtFile = new CampoTesto(pannello, QStringLiteral("txtFile"), QRect(438, 240, 526, 34), 21);
    m_txtFile->setMaxLength(250);
    // The filter installed here is this window's eventFilter, which sees each key press before the
    // name box does.
    m_txtFile->installEventFilter(this);
    // Return in the name box runs the same check and creation as the Applica button.
    TastoInvio::esegui(m_txtFile, [this] { btnApplicaClick(); });

    new Rettangolo(pannello, QStringLiteral("shpPiastra"), QRect(526, 576, 433, 81), Colori::Piastra);
    auto* annulla =
        new Immagine(pannello, QStringLiteral("btnAnnulla"), QStringLiteral(":/raccolte/btn_annulla.svg"),
                     QRect(540, 588, 193, 58), true);
    auto* applica =
        new Immagine(pannello, QStringLiteral("btnApplica"), QStringLiteral(":/raccolte/btn_applica.svg"),
                     QRect(752, 588, 193, 58), true);
    connect(annulla, &Immagine::clicked, this, &TfrmCreaFumetti::btnAnnullaClick);
    connect(applica, &Immagine::clicked, this, &TfrmCreaFumetti::btnApplicaClick);
    // Tab goes from the name box to Applica, then to Annulla.
    setTabOrder(m_txtFile, applica);
    setTabOrder(applica, annulla);
}

void TfrmCreaFumetti::mostrataDalProgramma()
{
    // The box is cleared on every show, so a name typed during an earlier visit is not offered
    // again.
    m_txtFile->clear();
    m_txtFile->setFocus();
}

bool TfrmCreaFumetti::eventFilter(QObject* oggetto, QEvent* evento)
{
    // Only key presses aimed at the name box are filtered; every other event goes on to the base
    // handler.
    if (oggetto == m_txtFile && evento->type() == QEvent::KeyPress) {
        const auto* tasto = static_cast<QKeyEvent*>(evento);
        // Escape closes the window instead of reaching the box, so it ends the same way Annulla
        // does.
        if (tasto->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        const QString testo = tasto->text();
        // A key whose text holds any refused character is swallowed, because returning true stops
        // the event. Keys with no text, such as arrows or Backspace, pass through.
        if (!testo.isEmpty() && std::any_of(testo.cbegin(), testo.cend(), Raccolte::carattereRifiutato))
            return true;
    }
    return QWidget::eventFilter(oggetto, evento);
}

void TfrmCreaFumetti::btnApplicaClick()
{
    const QString nome = Rifila(m_txtFile->text());
    // The trimmed name is judged by Raccolte::verificaNome. Any result other than Valido is turned
    // into a warning by Raccolte::avviso, and focus returns to the box so the user can correct the
    // name.
    const Raccolte::EsitoNome esito = Raccolte::verificaNome(nome);
    if (esito != Raccolte::EsitoNome::Valido) {
        Messaggi::avviso(this, Raccolte::avviso(esito));
        m_txtFile->setFocus();
        return;
    }
    QString creata;
    try {
        // On success crea returns the text that is then shown to the user as information.
        creata = Raccolte::crea(nome);
    } catch (const ErroreArchivio& errore) {
        // The file system refused the name, the folder or moving old photos
        // out of the way: say why, keep the name.
        Messaggi::errore(this, errore.messaggio());
        return;
    }
    Messaggi::informazione(this, creata);
    // The window closes only after a successful creation; a refused name or an archive error
    // leaves it open.
    close();
}

void TfrmCreaFumetti::btnAnnullaClick()
{
    close();
}

void TfrmCreaFumetti::imgGuidaClick()
{
    TfrmGuida::mostra(this, ArgomentiGuida::Argomento::Raccolte);
}

void TfrmCreaFumetti::closeEvent(QCloseEvent* evento)
{
    // The close is always accepted, so chiusa is emitted for every close: Annulla, Escape, a
    // creation or the window system.
    evento->accept();
    emit chiusa();
}
