/*
 * Builds the search window's two pages on one panel: a filter page with ten captioned boxes, each
 * with a highlight shown only while it has the focus, and a results page. Cerca copies the box
 * texts into a FiltroSchede and runs RicercaSchede::cerca through LavoroSeparato; the job writes
 * only m_trovate or m_errore, and ricercaConclusa reads them when the job's concluso arrives, then
 * reports the error, returns to the filters after a stop, or fills the results page and swaps the
 * pages. Closing or destroying the window interrupts the job first, since the job writes into this
 * window's members.
 */
#include "gui/search/TrovaFumetti.h"

#include "core/search/ModelloRiepilogo.h"
#include "core/search/RicercaSchede.h"
#include "core/storage/ErroreArchivio.h"
#include "core/storage/Testo.h"
#include "grafica/output/ReportRiepilogo.h"
#include "gui/search/PaginaRiepilogo.h"
#include "gui/ui/Aspetto.h"
#include "gui/ui/AvanzamentoLavoro.h"
#include "gui/ui/Colori.h"
#include "gui/ui/Immagine.h"
#include "gui/ui/LavoroSeparato.h"
#include "gui/ui/Messaggi.h"
#include "gui/ui/Pulsante.h"
#include "gui/ui/Rettangolo.h"
#include "gui/ui/TastoInvio.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <utility>

namespace {

// One filter box: the object name of its edit box, the caption above it, and the number that names
// its highlight.
struct Casella
{
    const char* nome;
    const char* didascalia;
    int evidenziazione; // number of its effCampo highlight
};

// In the order of the filter, which is also the Return ring; laid out two to
// a row, left column first.
constexpr Casella Caselle[FiltroSchede::NumeroCaselle] = {
    {"txtTitolo", "Titolo fumetto:", 1},
    {"txtNumero", "Numero albo:", 2},
    {"txtAutore", "Autore:", 9},
    {"txtData", "Data pubblicazione:", 10},
    {"txtEditore", "Casa editrice:", 5},
    {"txtDisegnatore", "Disegnatore:", 6},
    {"txtStoria", "Storia narrata (sintesi):", 7},
    {"txtEtichetta", "Codice su etichetta:", 8},
    {"txtPersonaggi", "Personaggi:", 3},
    {"txtNote", "Note:", 4},
};

} // namespace

TfrmTrovaFumetti::TfrmTrovaFumetti(QWidget* proprietario, const QString& percorsoArchivio)
    : FinestraBase(proprietario, FormaFinestra::dialogo("frmTrovaFumetti", " Trova fumetti in archivio",
                                                        Qt::black, Qt::white, {862, 560}, {833, 529},
                                                        FormaFinestra::Centro::Proprietario)),
      m_percorsoArchivio(percorsoArchivio), m_lavoro(new LavoroSeparato(this))
{
    // Two pages on the panel, one visible at a time: the filter page first.
    auto* avvio = new Rettangolo(pannello(), QStringLiteral("panAvvio"), QRect(0, 0, 833, 529), Qt::white,
                                 Colori::Acciaio);
    avvio->impostaRaggio(8);
    m_panAvvio = avvio;
    auto* intestazione = new Rettangolo(avvio, QStringLiteral("shpIstruzioni"), QRect(8, 8, 817, 104),
                                        Colori::Istruzioni, Colori::Sezione);
    intestazione->impostaRaggio(6);
    new Immagine(avvio, QStringLiteral("imgIstruzioni"), QStringLiteral(":/ricerca/intestazione.svg"),
                 QRect(16, 12, 96, 96), false);
    auto* istruzioni = new QLabel(
        QStringLiteral(
            "Immettere nei campi prescelti una o più parole consecutive presenti nelle schede da trovare "
            "e premere il pulsante Cerca.<br>Lasciare in bianco tutti gli altri campi.<br>Per ogni "
            "ricerca è possibile utilizzare uno o più campi contemporaneamente."),
        avvio);
    istruzioni->setGeometry(124, 14, 690, 92);
    istruzioni->setWordWrap(true);
    istruzioni->setFont(Aspetto::verdana(13));
    new Immagine(avvio, QStringLiteral("imgLaterale"), QStringLiteral(":/ricerca/laterale.svg"),
                 QRect(8, 122, 120, 300), false);
    auto* filtri = new Rettangolo(avvio, QStringLiteral("shpFiltri"), QRect(136, 122, 689, 340),
                                  Colori::Filtri, Colori::Sezione);
    filtri->impostaGradiente(Qt::white);
    filtri->impostaRaggio(6);

    for (int i = 0; i < FiltroSchede::NumeroCaselle; ++i) {
        const Casella& c = Caselle[i];
        // Two columns 337 px apart and rows 64 px apart: i = 3 gives x = 485, y = 196; the last
        // box, i = 9, gives x = 485, y = 388, so its box ends at 436, inside shpFiltri, which ends
        // at 462.
        const int x = 148 + (i % 2) * 337;
        const int y = 132 + (i / 2) * 64;
        auto* didascalia = new QLabel(QString::fromUtf8(c.didascalia), avvio);
        didascalia->setGeometry(x + 4, y, 320, 16);
        didascalia->setFont(Aspetto::verdana(12, true));
        auto* evidenziazione =
            new Rettangolo(avvio, QStringLiteral("effCampo%1").arg(c.evidenziazione, 2, 10, QLatin1Char('0')),
                           QRect(x, y + 18, 328, 30), Qt::yellow);
        evidenziazione->impostaGradiente(Qt::white);
        evidenziazione->impostaRaggio(4);
        evidenziazione->hide();
        auto* casella = new QLineEdit(avvio);
        casella->setObjectName(QString::fromLatin1(c.nome));
        casella->setGeometry(x + 4, y + 22, 320, 22);
        casella->setFont(Aspetto::verdana(14, true));
        // Focus in and out of the box reach eventFilter, which shows or hides the highlight at the
        // same index.
        casella->installEventFilter(this);
        m_caselle[i] = casella;
        m_evidenziazioni[i] = evidenziazione;
        // Tab follows the filter order, so it goes across a row before going down.
        if (i > 0)
            setTabOrder(m_caselle[i - 1], casella);
    }

    auto* annulla =
        new Pulsante(avvio, QStringLiteral("btnAnnulla"), QStringLiteral("Chiudi"), QRect(16, 476, 130, 36));
    // Chiudi rejects, and so goes through done, which stops a search under way.
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
    m_lblAttendere = new QLabel(QStringLiteral("Ricerca schede in corso. Attendere..."), avvio);
    m_lblAttendere->setObjectName(QStringLiteral("lblAttendere"));
    m_lblAttendere->setGeometry(196, 478, 440, 20);
    m_lblAttendere->setAlignment(Qt::AlignCenter);
    m_lblAttendere->setFont(Aspetto::verdana(13, true));
    Aspetto::coloreTesto(m_lblAttendere, Colori::CianoScuro);
    // Hidden until a press on Cerca or the delayed progress shows it.
    m_lblAttendere->hide();
    m_avanzamento = new QProgressBar(avvio);
    m_avanzamento->setObjectName(QStringLiteral("barAvanzamento"));
    m_avanzamento->setGeometry(196, 502, 440, 10);
    m_avanzamento->setTextVisible(false);
    // The words come with the bar, if the button going down has not shown them already.
    auto* avanzamento = new AvanzamentoLavoro(m_lavoro, m_avanzamento, m_avanzamento);
    connect(avanzamento, &AvanzamentoLavoro::mostrato, this, [this] { mostraAttesa(true); });
    // The job's progress is passed on as this window's own avanzamento signal.
    connect(m_lavoro, &LavoroSeparato::avanzamento, this, &TfrmTrovaFumetti::avanzamento);
    connect(m_lavoro, &LavoroSeparato::concluso, this, &TfrmTrovaFumetti::ricercaConclusa);
    m_btnCerca =
        new Pulsante(avvio, QStringLiteral("btnCerca"), QStringLiteral("Cerca"), QRect(687, 476, 130, 36));
    // Watched so that a mouse press shows the waiting words before the click completes.
    m_btnCerca->installEventFilter(this);
    connect(m_btnCerca, &QPushButton::clicked, this, &TfrmTrovaFumetti::btnCercaClick);
    // Return goes round the ring of boxes; it neither searches nor leaves.
    TastoInvio::anello({m_caselle.cbegin(), m_caselle.cend()});
    // After the last box Tab goes to Cerca, then to Chiudi.
    setTabOrder(m_caselle.back(), m_btnCerca);
    setTabOrder(m_btnCerca, annulla);

    // Never shown: lblConta takes the number of filled boxes at each search, lblMemory the opener
    // mark read by lstRecordsDblClick.
    m_lblConta = new QLabel(QStringLiteral("0"), avvio);
    m_lblConta->setObjectName(QStringLiteral("lblConta"));
    m_lblConta->hide();
    m_lblMemory = new QLabel(avvio);
    m_lblMemory->setObjectName(QStringLiteral("lblMemory"));
    m_lblMemory->hide();

    // The results page.
    m_panContainer = new PaginaRiepilogo(pannello(), QStringLiteral("panContainer"),
                                         QStringLiteral(":/ricerca/logo_trova.svg"));
    m_panContainer->hide();
    m_lblTrovate = new QLabel(QStringLiteral("Il presente elenco contiene 0 schede."), m_panContainer);
    m_lblTrovate->setObjectName(QStringLiteral("lblTrovate"));
    m_lblTrovate->setGeometry(160, 484, 510, 20);
    m_lblTrovate->setFont(Aspetto::verdana(13, true));
    Aspetto::coloreTesto(m_lblTrovate, Colori::CianoScuro);
    // The results page's requests to close, to open an entry and to print are handled by the
    // window.
    connect(m_panContainer, &PaginaRiepilogo::chiudi, this, &QDialog::reject);
    connect(m_panContainer, &PaginaRiepilogo::apri, this, &TfrmTrovaFumetti::lstRecordsDblClick);
    connect(m_panContainer, &PaginaRiepilogo::stampa, this, &TfrmTrovaFumetti::btnStampaClick);
}

TfrmTrovaFumetti::~TfrmTrovaFumetti()
{
    // The search writes into this window's members.
    m_lavoro->interrompi();
}

void TfrmTrovaFumetti::impostaMemoria(const QString& memoria)
{
    m_lblMemory->setText(memoria);
}

// Each time the program shows the window, the results page is prepared and typing starts in the
// first box.
void TfrmTrovaFumetti::mostrataDalProgramma()
{
    m_panContainer->prepara();
    m_caselle.front()->setFocus();
}

void TfrmTrovaFumetti::done(int risultato)
{
    // A closed window searches no further.
    m_lavoro->interrompi();
    // Leaves the window ready to be shown again: Cerca usable, the list empty, the waiting words
    // hidden.
    m_btnCerca->setEnabled(true);
    m_panContainer->svuota();
    mostraAttesa(false);
    QDialog::done(risultato);
}

void TfrmTrovaFumetti::attendiRicerca()
{
    // Blocks until the job has ended and its conclusion has been handled.
    m_lavoro->attendi();
}

void TfrmTrovaFumetti::mostraAttesa(bool visibile)
{
    m_lblAttendere->setVisible(visibile);
}

void TfrmTrovaFumetti::keyPressEvent(QKeyEvent* evento)
{
    // Esc stops a search under way, leaving the window on its filters;
    // otherwise it closes the window, as Chiudi does.
    if (evento->key() == Qt::Key_Escape && evento->modifiers() == Qt::NoModifier && m_lavoro->inCorso()) {
        m_lavoro->ferma();
        return;
    }
    QDialog::keyPressEvent(evento);
}

bool TfrmTrovaFumetti::eventFilter(QObject* oggetto, QEvent* evento)
{
    // The filter only watches: every event is still passed on to the dialog, so the watched
    // widgets receive it.
    if (oggetto == m_btnCerca) {
        if (evento->type() == QEvent::MouseButtonPress)
            mostraAttesa(true);
        return QDialog::eventFilter(oggetto, evento);
    }
    // The boxes and highlights are filled at the same index, so the box's position also picks its
    // highlight.
    const auto it = std::find(m_caselle.cbegin(), m_caselle.cend(), oggetto);
    if (it == m_caselle.cend())
        return QDialog::eventFilter(oggetto, evento);
    // The box with the focus is highlighted.
    const bool entrata = evento->type() == QEvent::FocusIn;
    if (entrata || evento->type() == QEvent::FocusOut)
        m_evidenziazioni[static_cast<std::size_t>(it - m_caselle.cbegin())]->setVisible(entrata);
    return QDialog::eventFilter(oggetto, evento);
}

void TfrmTrovaFumetti::btnCercaClick()
{
    // A second click while the job runs starts nothing.
    if (m_lavoro->inCorso())
        return;
    FiltroSchede filtro;
    int riempite = 0;
    for (int i = 0; i < FiltroSchede::NumeroCaselle; ++i) {
        filtro.impostaTesto(i, m_caselle[i]->text());
        // FiltroSchede decides what counts as filled; with only a title and a publisher typed,
        // riempite ends at 2.
        riempite += filtro.riempita(i) ? 1 : 0;
    }
    m_lblConta->setText(QString::number(riempite));

    // One search at a time; the filters may be typed over meanwhile, the
    // search goes on with those it began with. The focus goes back to them
    // rather than fall from Cerca onto Chiudi, where a key pressed again
    // would close the window.
    m_caselle.front()->setFocus();
    m_btnCerca->setEnabled(false);
    // The job gets its own copies of the filter and of the path passed through Rifila, so the
    // boxes can be changed meanwhile; it reports its progress through passo.
    m_lavoro->avvia([this, filtro = std::move(filtro),
                     percorso = Rifila(m_percorsoArchivio)](const LavoroSeparato::Avanzamento& passo) {
        try {
            m_trovate = RicercaSchede::cerca(percorso, filtro, passo);
        } catch (const ErroreArchivio&) {
            // An access error leaves m_trovate empty and is reported by ricercaConclusa.
            m_errore = true;
        }
    });
}

void TfrmTrovaFumetti::ricercaConclusa()
{
    m_btnCerca->setEnabled(true);
    // Checked first, and reset by the exchange so the next search starts without it.
    if (std::exchange(m_errore, false)) {
        // The words stay, as when the button went down; the bar is gone.
        Messaggi::semplice(this, ErroreArchivio::messaggioAccesso());
        return;
    }
    // No list and no error means the search was stopped.
    if (!m_trovate) {
        // Stopped: nothing is listed, and the filters wait for another search.
        mostraAttesa(false);
        m_caselle.front()->setFocus();
        return;
    }
    // The exchange empties m_trovate, so a later stopped search is not mistaken for this one's
    // list.
    m_panContainer->impostaVoci(std::move(*std::exchange(m_trovate, std::nullopt)));
    m_lblTrovate->setText(QStringLiteral("Il presente riepilogo contiene %1 schede.")
                              .arg(m_panContainer->modello()->rowCount()));
    m_panAvvio->hide();
    m_panContainer->show();
    // Typing then goes to the results page's find box, emptied of an earlier search.
    m_panContainer->casellaTrova()->clear();
    m_panContainer->casellaTrova()->setFocus();
}

void TfrmTrovaFumetti::lstRecordsDblClick(qint64 posizione)
{
    // Any other opener mark gets nothing, though the window still closes.
    if (Rifila(m_lblMemory->text()) == QLatin1String("fumetti"))
        emit schedaScelta(posizione);
    accept();
}

void TfrmTrovaFumetti::btnStampaClick()
{
    // The report is named after the collection file without folder and last extension:
    // "/casa/raccolta.dat" gives "raccolta".
    m_panContainer->stampaVoci(ReportRiepilogo::TitoloRicerca,
                               QFileInfo(Rifila(m_percorsoArchivio)).completeBaseName());
}
