/*
 * Shows a collection's cards as a gallery of covers, read from the archive file by a job that runs
 * beside the window. mostrataDalProgramma starts the reading, and the job writes into m_lotto,
 * m_ordineLetto and m_errore. On each progress signal prendiLotto moves the gathered batch into
 * the model, at most once per interval; letturaConclusa moves what is left, applies the series
 * order and reports a failure. The title box and the two lists change the model's filter, what it
 * shows and its order, keeping the chosen card where they can. A double click emits schedaScelta
 * with the card's position and closes the window with accept.
 */
#include "gui/search/GalleriaFumetti.h"

#include "core/storage/ErroreArchivio.h"
#include "core/storage/Testo.h"
#include "grafica/editor/ModelloGalleria.h"
#include "gui/search/VistaGalleria.h"
#include "gui/ui/Aspetto.h"
#include "gui/ui/AvanzamentoLavoro.h"
#include "gui/ui/CampoTesto.h"
#include "gui/ui/Colori.h"
#include "gui/ui/EtichettaRidotta.h"
#include "gui/ui/Immagine.h"
#include "gui/ui/LavoroSeparato.h"
#include "gui/ui/Messaggi.h"
#include "gui/ui/Rettangolo.h"
#include "gui/ui/Suggerimenti.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QResizeEvent>

#include <utility>

namespace {

// The window's smallest panel: the editor's.
constexpr QSize PannelloMinimo{996, 692};
// Between the panel and the window's edges.
constexpr int MargineFinestra = 12;
// While the file is read, new cards join the grid at most this often: each
// batch lays the grid out again.
constexpr int IntervalloLotti = 250; // ms

// Italian grouping: 12345 becomes "12.345".
QString Schede(qint64 quante)
{
    return QLocale(QLocale::Italian).toString(quante);
}

} // namespace

TfrmGalleriaFumetti::TfrmGalleriaFumetti(QWidget* proprietario, const QString& nomeRaccolta,
                                         const QString& percorsoArchivio)
    : FinestraBase(proprietario,
                   FormaFinestra::massimizzata("frmGalleriaFumetti", " Galleria delle copertine",
                                               Colori::Finestra, Qt::white, PannelloMinimo, "panContainer")),
      m_percorsoArchivio(percorsoArchivio), m_nomeRaccolta(Rifila(nomeRaccolta)),
      m_modello(new ModelloGalleria(m_nomeRaccolta, this)), m_lavoro(new LavoroSeparato(this))
{
    // The panel follows the window's size; what lies on it is laid out as
    // the editor's panel is, in bands.
    auto* schema = new QVBoxLayout(pannello());
    // No margins, so the gradient container fills the whole panel.
    schema->setContentsMargins(0, 0, 0, 0);
    auto* contenitore = new Rettangolo(pannello(), QStringLiteral("shpContainer"), QRect(), Colori::Finestra);
    contenitore->impostaGradiente(Qt::white);
    schema->addWidget(contenitore);
    auto* bande = new QVBoxLayout(contenitore);
    bande->setContentsMargins(8, 8, 8, 8);
    bande->setSpacing(7);

    // Commands: what the gallery shows and how, and the way out.
    auto* controlli = new Rettangolo(contenitore, QStringLiteral("shpControlli01"), QRect(), Qt::white);
    controlli->impostaRaggio(6);
    // The controls band and the status band keep fixed heights; the covers section, added with
    // stretch 1, takes all the rest.
    controlli->setFixedHeight(57);
    bande->addWidget(controlli);
    auto* riga = new QHBoxLayout(controlli);
    riga->setContentsMargins(10, 0, 10, 0);
    riga->setSpacing(10);
    auto* icona = new Immagine(controlli, QStringLiteral("icoGalleria"),
                               QStringLiteral(":/editor/galleria.svg"), QRect(0, 0, 39, 39), false);
    icona->setFixedSize(39, 39);
    riga->addWidget(icona);
    auto* titolo = new QLabel(QStringLiteral("Galleria delle copertine"), controlli);
    titolo->setFont(Aspetto::verdana(18, true));
    Aspetto::coloreTesto(titolo, Colori::BluScuro);
    riga->addWidget(titolo);
    auto* nome = new EtichettaRidotta(Rifila(nomeRaccolta), controlli);
    nome->setObjectName(QStringLiteral("lblNome"));
    nome->setFont(Aspetto::verdana(15, true));
    nome->setMinimumWidth(60);
    // Ignored lets the name shrink down to its 60-pixel minimum, so a long collection name never
    // pushes the choices out of the header.
    nome->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    Aspetto::coloreTesto(nome, Colori::Didascalia);
    riga->addWidget(nome, 1);

    auto* didascaliaTitolo = new QLabel(QStringLiteral("Titolo fumetto:"), controlli);
    didascaliaTitolo->setFont(Aspetto::verdana(12, true));
    Aspetto::coloreTesto(didascaliaTitolo, Colori::Didascalia);
    riga->addWidget(didascaliaTitolo);
    m_txtTitolo = new CampoTesto(controlli, QStringLiteral("txtTitolo"), QRect(0, 0, 320, 22), 14);
    // Narrower on a narrow screen, so that the header's choices all fit beside it.
    m_txtTitolo->setFixedHeight(24);
    m_txtTitolo->setMinimumWidth(160);
    m_txtTitolo->setMaximumWidth(320);
    m_txtTitolo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Stretch 2 against the name's 1: extra width goes to the title box two to one, up to its
    // 320-pixel maximum.
    riga->addWidget(m_txtTitolo, 2);
    // A caption and its list of choices, in the order of the model's enum.
    const auto scelta = [&](const QString& didascalia, const QString& nome, const QStringList& voci) {
        auto* etichetta = new QLabel(didascalia, controlli);
        etichetta->setFont(Aspetto::verdana(12, true));
        Aspetto::coloreTesto(etichetta, Colori::Didascalia);
        riga->addSpacing(6);
        riga->addWidget(etichetta);
        auto* elenco = new QComboBox(controlli);
        elenco->setObjectName(nome);
        elenco->setFont(Aspetto::verdana(13));
        elenco->addItems(voci);
        elenco->setCursor(Qt::PointingHandCursor);
        riga->addWidget(elenco);
        return elenco;
    };
    m_cmbMostra = scelta(QStringLiteral("Mostra:"), QStringLiteral("cmbMostra"),
                         {QStringLiteral("tutte le schede"), QStringLiteral("solo con copertina"),
                          QStringLiteral("solo albi mancanti"), QStringLiteral("solo albi posseduti")});
    m_cmbOrdine = scelta(QStringLiteral("Ordine:"), QStringLiteral("cmbOrdine"),
                         {QStringLiteral("come in archivio"), QStringLiteral("per serie e numero")});
    riga->addSpacing(14);
    auto* esci = new Immagine(controlli, QStringLiteral("cmdEsci"), QStringLiteral(":/editor/esci.svg"),
                              QRect(0, 0, 37, 39), true);
    esci->setFixedSize(37, 39);
    connect(esci, &Immagine::clicked, this, &TfrmGalleriaFumetti::cmdEsciClick);
    riga->addWidget(esci);

    // The covers on a white sheet in the light-blue section.
    auto* sezione = new Rettangolo(contenitore, QStringLiteral("shpSezione01"), QRect(), Colori::Sezione);
    bande->addWidget(sezione, 1);
    auto* bordoSezione = new QVBoxLayout(sezione);
    bordoSezione->setContentsMargins(8, 8, 8, 8);
    auto* foglio = new Rettangolo(sezione, QStringLiteral("shpSfondo"), QRect(), Qt::white);
    bordoSezione->addWidget(foglio);
    auto* bordoFoglio = new QVBoxLayout(foglio);
    bordoFoglio->setContentsMargins(6, 6, 6, 6);
    bordoFoglio->setSpacing(4);
    m_lstCopertine = new VistaGalleria(foglio, QStringLiteral("lstCopertine"), m_modello);
    bordoFoglio->addWidget(m_lstCopertine, 1);
    auto* piede = new QHBoxLayout;
    piede->setContentsMargins(6, 0, 6, 0);
    auto* istruzione = new QLabel(
        QStringLiteral("Per aprire una scheda nell'editor, fare doppio clic sulla sua copertina."), foglio);
    istruzione->setFont(Aspetto::verdana(12, true));
    Aspetto::coloreTesto(istruzione, Colori::Cremisi);
    piede->addWidget(istruzione, 1);
    m_lblConta = new QLabel(foglio);
    m_lblConta->setObjectName(QStringLiteral("lblConta"));
    m_lblConta->setFont(Aspetto::verdana(13, true));
    Aspetto::coloreTesto(m_lblConta, Colori::CianoScuro);
    piede->addWidget(m_lblConta);
    bordoFoglio->addLayout(piede);

    // Status bar, with how far the reading has gone.
    auto* info = new Rettangolo(contenitore, QStringLiteral("shpInfo"), QRect(), Colori::Fascia);
    info->setFixedHeight(32);
    bande->addWidget(info);
    auto* rigaInfo = new QHBoxLayout(info);
    rigaInfo->setContentsMargins(6, 0, 12, 0);
    m_panInfo = new QLabel(info);
    m_panInfo->setObjectName(QStringLiteral("panInfo"));
    m_panInfo->setFont(Aspetto::tahoma(15));
    Aspetto::coloreTesto(m_panInfo, Qt::white);
    rigaInfo->addWidget(m_panInfo, 1);
    auto* barAvanzamento = new QProgressBar(info);
    barAvanzamento->setObjectName(QStringLiteral("barAvanzamento"));
    barAvanzamento->setTextVisible(false);
    barAvanzamento->setFixedSize(240, 10);
    rigaInfo->addWidget(barAvanzamento);
    // The covers come in while the file is read: the bar shows at once, beside the words that say so.
    new AvanzamentoLavoro(m_lavoro, barAvanzamento, barAvanzamento, 0);

    auto* suggerimenti = new Suggerimenti(m_panInfo);
    for (QWidget* superficie :
         {static_cast<QWidget*>(this), pannello(), static_cast<QWidget*>(contenitore),
          static_cast<QWidget*>(controlli), static_cast<QWidget*>(sezione), static_cast<QWidget*>(foglio)})
        suggerimenti->aggiungiSfondo(superficie);
    suggerimenti->aggiungiComando(esci, QStringLiteral("Chiudi la galleria e torna alla scheda."));
    suggerimenti->aggiungiComando(
        m_txtTitolo, QStringLiteral("Mostra soltanto le schede che contengono nel titolo il testo immesso."));
    suggerimenti->aggiungiComando(
        m_cmbMostra, QStringLiteral("Mostra tutte le schede, soltanto quelle con la foto della copertina, "
                                    "soltanto gli albi mancanti o soltanto quelli posseduti."));
    suggerimenti->aggiungiComando(m_cmbOrdine,
                                  QStringLiteral("Sceglie l'ordine in cui mostrare le copertine."));

    // Tab starts from the gallery, then walks the header's controls left to right.
    setTabOrder(m_lstCopertine, m_txtTitolo);
    setTabOrder(m_txtTitolo, m_cmbMostra);
    setTabOrder(m_cmbMostra, m_cmbOrdine);
    setTabOrder(m_cmbOrdine, esci);

    // Rows change with the filter, so the current card is remembered by its position before the
    // change and found again after it. The count is refreshed because the number of rows shown
    // changes.
    connect(m_txtTitolo, &QLineEdit::textChanged, this, [this](const QString& testo) {
        const qint64 scelta = posizioneScelta();
        m_modello->impostaFiltro(testo);
        conservaScelta(scelta);
        aggiornaConta();
    });
    connect(m_cmbMostra, &QComboBox::currentIndexChanged, this, [this](int indice) {
        const qint64 scelta = posizioneScelta();
        m_modello->impostaMostra(static_cast<ModelloGalleria::Mostra>(indice));
        conservaScelta(scelta);
        aggiornaConta();
    });
    // Reordering shows the same cards, so the count is left as it is.
    connect(m_cmbOrdine, &QComboBox::currentIndexChanged, this, [this](int indice) {
        const qint64 scelta = posizioneScelta();
        m_modello->impostaOrdine(indice == 0 ? ModelloGalleria::Ordine::Archivio
                                             : ModelloGalleria::Ordine::Serie);
        conservaScelta(scelta);
    });
    connect(m_lstCopertine, &VistaGalleria::apri, this, &TfrmGalleriaFumetti::lstCopertineApri);
    connect(m_lavoro, &LavoroSeparato::avanzamento, this, &TfrmGalleriaFumetti::prendiLotto);
    connect(m_lavoro, &LavoroSeparato::concluso, this, &TfrmGalleriaFumetti::letturaConclusa);
    // With an empty model this shows "0 schede" until the first batch arrives.
    aggiornaConta();
}

TfrmGalleriaFumetti::~TfrmGalleriaFumetti()
{
    // The reading writes into this window's members.
    m_lavoro->interrompi();
}

void TfrmGalleriaFumetti::resizeEvent(QResizeEvent* evento)
{
    // The panel is the window less 12 pixels on each side, never below the minimum. A 1280×800
    // window gives 1256×776, while a 900×600 window still gets 996×692.
    pannello()->setFixedSize(
        (evento->size() - QSize(2 * MargineFinestra, 2 * MargineFinestra)).expandedTo(PannelloMinimo));
    FinestraBase::resizeEvent(evento);
}

void TfrmGalleriaFumetti::mostrataDalProgramma()
{
    m_lstCopertine->setFocus();
    // Reads once: not while a reading runs, and not after cards have arrived, so showing the
    // window again does not read the file twice. A file that gave no cards is read again.
    if (m_lettura || m_modello->schede() > 0)
        return;
    m_lettura = true;
    m_panInfo->setText(QStringLiteral("Lettura delle schede in corso..."));
    // An invalid timer makes prendiLotto take the first batch at once.
    m_ultimaPresa.invalidate();
    // The path and name are copied into the job. Its results go to m_lotto, m_ordineLetto and
    // m_errore, which only prendiLotto and letturaConclusa take over in the window.
    m_lavoro->avvia([this, percorso = Rifila(m_percorsoArchivio),
                     nome = m_nomeRaccolta](const LavoroSeparato::Avanzamento& passo) {
        try {
            m_ordineLetto = SchedeGalleria::leggi(percorso, m_lotto, passo, nome);
        } catch (const ErroreArchivio&) {
            m_errore = true;
        }
    });
}

void TfrmGalleriaFumetti::done(int risultato)
{
    // A closed window reads no further.
    m_lavoro->interrompi();
    QDialog::done(risultato);
}

void TfrmGalleriaFumetti::attendiLettura()
{
    m_lavoro->attendi();
}

void TfrmGalleriaFumetti::prendiLotto()
{
    // The first cards come at once, to fill the first screen; the next ones
    // in a few large batches.
    if (m_ultimaPresa.isValid() && m_ultimaPresa.elapsed() < IntervalloLotti)
        return;
    m_ultimaPresa.start();
    const bool primi = m_modello->rowCount() == 0;
    // exchange hands the batch to the model and leaves m_lotto empty, so no card is appended
    // twice.
    m_modello->accoda(std::exchange(m_lotto, SchedeGalleria()));
    // Only the very first batch selects the first card, so later batches never move a choice the
    // user has made.
    if (primi && m_modello->rowCount() > 0)
        m_lstCopertine->setCurrentIndex(m_modello->index(0));
    aggiornaConta();
}

void TfrmGalleriaFumetti::letturaConclusa()
{
    // Cleared first, so a later showing may start a new reading if this one gave no cards.
    m_lettura = false;
    m_panInfo->clear();
    const bool primi = m_modello->rowCount() == 0;
    // Takes whatever the interval held back since the last batch.
    m_modello->accoda(std::exchange(m_lotto, SchedeGalleria()));
    // The series order is applied only when the job produced one, and exchange leaves nullopt so
    // it is never applied twice.
    if (m_ordineLetto)
        m_modello->impostaOrdineSerie(std::move(*std::exchange(m_ordineLetto, std::nullopt)));
    if (primi && m_modello->rowCount() > 0)
        m_lstCopertine->setCurrentIndex(m_modello->index(0));
    aggiornaConta();
    // exchange clears the flag, so the error is shown once per reading.
    if (std::exchange(m_errore, false))
        Messaggi::errore(this, ErroreArchivio::messaggioAccesso());
}

void TfrmGalleriaFumetti::aggiornaConta()
{
    const int righe = m_modello->rowCount();
    // Tells a filter that hides every card apart from an empty file. The message names only the
    // title when every card is otherwise shown, or both the title and the Mostra choice when that
    // choice also hides some.
    if (m_modello->schede() > 0 && righe == 0)
        m_lblConta->setText(m_modello->mostra() == ModelloGalleria::Mostra::Tutte
                                ? QStringLiteral("Nessuna scheda contiene nel titolo il testo immesso.")
                                : QStringLiteral("Nessuna scheda corrisponde alla scelta di titolo e di "
                                                 "schede da mostrare."));
    else
        m_lblConta->setText(righe == 1 ? QStringLiteral("1 scheda")
                                       : QStringLiteral("%1 schede").arg(Schede(righe)));
}

qint64 TfrmGalleriaFumetti::posizioneScelta() const
{
    const QModelIndex corrente = m_lstCopertine->currentIndex();
    // 0 stands for "no current card"; conservaScelta then falls back to the first row.
    return corrente.isValid() ? m_modello->posizione(corrente.row()) : 0;
}

void TfrmGalleriaFumetti::conservaScelta(qint64 posizione)
{
    // A card no longer shown gives -1 and falls back to the first row. An empty model leaves the
    // current index untouched.
    int riga = posizione > 0 ? m_modello->riga(posizione) : -1;
    if (riga < 0)
        riga = m_modello->rowCount() > 0 ? 0 : -1;
    if (riga < 0)
        return;
    const QModelIndex indice = m_modello->index(riga);
    m_lstCopertine->setCurrentIndex(indice);
    // Centred, so the kept card is visible after a filter or a reorder has moved it.
    m_lstCopertine->scrollTo(indice, QAbstractItemView::PositionAtCenter);
}

void TfrmGalleriaFumetti::lstCopertineApri(qint64 posizione)
{
    // Emitted before accept, so receivers get the position while the window is still open.
    emit schedaScelta(posizione);
    accept();
}

void TfrmGalleriaFumetti::cmdEsciClick()
{
    // QDialog turns the close into reject and so into done, which stops the reading.
    close();
}
