/*
 * Shows one collection's figures in a fixed dialog: a header with the collection name, nine number
 * cards for counts and price totals, a notes label, and two bar charts. One chart shows the
 * largest series and the other the cards per decade. A background job, started on the first
 * showing, computes the figures and leaves its result or an error flag in members. letturaConclusa
 * keeps the result in m_statistiche and fills every card and chart through mostraStatistiche.
 * m_statistiche is not cleared on closing, so later showings of the same window reuse the figures
 * without reading again.
 */
#include "gui/search/StatisticheFumetti.h"

#include "gui/search/GraficoBarre.h"

#include "core/storage/ErroreArchivio.h"
#include "core/storage/Testo.h"
#include "gui/ui/Aspetto.h"
#include "gui/ui/Colori.h"
#include "gui/ui/Immagine.h"
#include "gui/ui/LavoroSeparato.h"
#include "gui/ui/Messaggi.h"
#include "gui/ui/PannelloAvanzamento.h"
#include "gui/ui/Pulsante.h"
#include "gui/ui/Rettangolo.h"

#include <QLabel>
#include <QLocale>

namespace {

// Numbers are written the Italian way, with dots between thousands, so 1234567 becomes 1.234.567.
const QLocale Italiano(QLocale::Italian);

QString Numero(qint64 valore)
{
    return Italiano.toString(valore);
}

QString Schede(qint64 quante)
{
    // The count picks the noun: 1 gives 1 scheda, 0 gives 0 schede and 2500 gives 2.500 schede.
    return quante == 1 ? QStringLiteral("1 scheda") : QStringLiteral("%1 schede").arg(Numero(quante));
}

// The program's fonts and blues on the charts.
GraficoBarre::Stile StileGrafici()
{
    return {.titolo = Aspetto::verdana(14, true),
            .assi = Aspetto::verdana(11),
            .valori = Aspetto::verdana(11, true),
            .scuro = Colori::BluScuro,
            .testo = Colori::Didascalia,
            .linee = Colori::Sezione,
            .griglia = QColor(0xE4, 0xEB, 0xF2)};
}

} // namespace

TfrmStatisticheFumetti::TfrmStatisticheFumetti(QWidget* proprietario, const QString& nomeRaccolta,
                                               const QString& percorsoArchivio)
    : FinestraBase(proprietario,
                   FormaFinestra::dialogo("frmStatisticheFumetti", " Statistiche della raccolta",
                                          Colori::Finestra, Qt::white, {1270, 660}, {1246, 636},
                                          FormaFinestra::Centro::Proprietario)),
      m_percorsoArchivio(percorsoArchivio), m_lavoro(new LavoroSeparato(this))
{
    // This local copy of the panel is the one captured by reference in the chart lambda below.
    QWidget* pannello = this->pannello();
    auto* intestazione =
        new Rettangolo(pannello, QStringLiteral("shpIntestazione"), QRect(8, 8, 1230, 64), Qt::white);
    intestazione->impostaRaggio(6);
    new Immagine(intestazione, QStringLiteral("icoStatistiche"), QStringLiteral(":/editor/statistiche.svg"),
                 QRect(14, 12, 39, 39), false);
    auto* titolo = new QLabel(QStringLiteral("Statistiche della raccolta"), intestazione);
    titolo->setGeometry(64, 8, 1150, 26);
    titolo->setFont(Aspetto::verdana(20, true));
    Aspetto::coloreTesto(titolo, Colori::BluScuro);
    auto* nome = new QLabel(intestazione);
    nome->setObjectName(QStringLiteral("lblNome"));
    nome->setGeometry(64, 36, 1150, 20);
    nome->setFont(Aspetto::verdana(14, true));
    // A long name is cut in the middle to the label's 1150-pixel width, so its start and end stay
    // readable.
    nome->setText(QFontMetrics(nome->font()).elidedText(Rifila(nomeRaccolta), Qt::ElideMiddle, 1150));
    Aspetto::coloreTesto(nome, Colori::Didascalia);

    new Rettangolo(pannello, QStringLiteral("shpSezione01"), QRect(8, 80, 1230, 500), Colori::Sezione);
    // The cards fill a 300-wide left column, with pairs of 145-wide cards 10 pixels apart. Each
    // returned label is the big figure, which shows a dash until the figures arrive.
    m_lblSchede = tessera("lblSchede", "schede in archivio", {16, 88, 300, 78});
    m_lblPossedute = tessera("lblPossedute", "albi posseduti", {16, 176, 145, 78});
    m_lblMancanti = tessera("lblMancanti", "albi mancanti", {171, 176, 145, 78});
    m_lblTitoli = tessera("lblTitoli", "titoli (serie)", {16, 264, 145, 78});
    m_lblEditori = tessera("lblEditori", "case editrici", {171, 264, 145, 78});
    m_lblEuro = tessera("lblEuro", "prezzi in euro", {16, 352, 300, 78});
    m_lblLire = tessera("lblLire", "prezzi in lire", {16, 440, 300, 78});
    // What the missing issues would cost, beside what the owned ones did.
    m_lblEuroMancanti = tessera("lblEuroMancanti", "mancanti in euro", {326, 352, 300, 78});
    m_lblLireMancanti = tessera("lblLireMancanti", "mancanti in lire", {326, 440, 300, 78});
    m_lblNote = new QLabel(pannello);
    m_lblNote->setObjectName(QStringLiteral("lblNote"));
    m_lblNote->setGeometry(20, 524, 296, 52);
    m_lblNote->setWordWrap(true);
    m_lblNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_lblNote->setFont(Aspetto::verdana(11));
    Aspetto::coloreTesto(m_lblNote, Colori::Didascalia);

    // Each chart sits inside a white rounded frame of the given size, inset by 2 pixels on every
    // side so the frame's border stays visible.
    const auto riquadroGrafico = [&](const char* nome, const QRect& posto) {
        auto* fondo = new Rettangolo(pannello, QString(), posto, Qt::white, Colori::Sezione);
        fondo->impostaRaggio(6);
        auto* vista = new GraficoBarre(fondo, QString::fromLatin1(nome), StileGrafici());
        vista->setGeometry(QRect(QPoint(2, 2), posto.size() - QSize(4, 4)));
        return vista;
    };
    // The series chart takes the top right. The decades chart sits to the right of the
    // missing-price cards.
    m_grfSerie = riquadroGrafico("grfSerie", {326, 88, 904, 256});
    m_grfDecenni = riquadroGrafico("grfDecenni", {636, 352, 594, 220});

    auto* chiudi = new Pulsante(pannello, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"),
                                QRect(1108, 590, 130, 36));
    connect(chiudi, &QPushButton::clicked, this, &TfrmStatisticheFumetti::btnChiudiClick);

    // How far a long reading has gone, over the middle of the window.
    new PannelloAvanzamento(pannello, QRect(423, 250, 400, 96), m_lavoro,
                            QStringLiteral("Lettura delle schede in corso..."));
    connect(m_lavoro, &LavoroSeparato::concluso, this, &TfrmStatisticheFumetti::letturaConclusa);
}

TfrmStatisticheFumetti::~TfrmStatisticheFumetti()
{
    // The reading writes into this window's members.
    m_lavoro->interrompi();
}

QLabel* TfrmStatisticheFumetti::tessera(const char* nome, const char* didascalia, const QRect& posto)
{
    // A card is a white rounded frame on the panel that holds two labels. The caption label's
    // object name is the figure's name plus Testo, and that is how mostraStatistiche finds it
    // again.
    auto* fondo = new Rettangolo(pannello(), QString(), posto, Qt::white, Colori::Sezione);
    fondo->impostaRaggio(6);
    auto* cifra = new QLabel(QStringLiteral("–"), fondo);
    cifra->setObjectName(QString::fromLatin1(nome));
    cifra->setGeometry(6, 8, posto.width() - 12, 36);
    cifra->setAlignment(Qt::AlignCenter);
    // Wide cards, over 200 pixels such as the 300 ones, get 28-point figures; the 145 ones get 24.
    cifra->setFont(Aspetto::verdana(posto.width() > 200 ? 28 : 24, true));
    Aspetto::coloreTesto(cifra, Colori::BluScuro);
    auto* testo = new QLabel(QString::fromUtf8(didascalia), fondo);
    testo->setObjectName(QString::fromLatin1(nome) + QStringLiteral("Testo"));
    testo->setGeometry(6, 48, posto.width() - 12, 20);
    testo->setAlignment(Qt::AlignCenter);
    testo->setFont(Aspetto::verdana(12));
    Aspetto::coloreTesto(testo, Colori::Didascalia);
    return cifra;
}

void TfrmStatisticheFumetti::mostrataDalProgramma()
{
    // While a reading is under way, or once figures have been read, a showing changes nothing, so
    // the work is never started twice.
    if (m_lettura || m_statistiche)
        return;
    m_lettura = true;
    // The job works on a trimmed copy of the path and writes only m_letta or m_errore.
    // letturaConclusa reads them once the job has ended.
    m_lavoro->avvia([this, percorso = Rifila(m_percorsoArchivio)](const LavoroSeparato::Avanzamento& passo) {
        try {
            m_letta = StatisticheRaccolta::calcola(percorso, passo);
        } catch (const ErroreArchivio&) {
            m_errore = true;
        }
    });
}

void TfrmStatisticheFumetti::done(int risultato)
{
    // A closed window reads no further.
    m_lavoro->interrompi();
    // Nothing else is reset, so a window closed after its figures were read keeps them for the
    // next showing.
    QDialog::done(risultato);
}

void TfrmStatisticheFumetti::attendiLettura()
{
    m_lavoro->attendi();
}

void TfrmStatisticheFumetti::letturaConclusa()
{
    m_lettura = false;
    // Reading the flag with exchange also clears it for any later reading.
    if (std::exchange(m_errore, false)) {
        Messaggi::errore(this, ErroreArchivio::messaggioAccesso());
        return;
    }
    if (!m_letta)
        return;
    // Moving the result into m_statistiche marks the figures as read, which mostrataDalProgramma
    // checks.
    m_statistiche = std::exchange(m_letta, std::nullopt);
    mostraStatistiche(*m_statistiche);
}

void TfrmStatisticheFumetti::mostraStatistiche(const StatisticheRaccolta& s)
{
    using Valuta = StatisticheRaccolta::Valuta;
    m_lblSchede->setText(Numero(s.schede()));
    m_lblPossedute->setText(Numero(s.possedute()));
    m_lblMancanti->setText(Numero(s.mancanti()));
    m_lblTitoli->setText(Numero(s.titoli()));
    m_lblEditori->setText(Numero(s.editori()));
    using Albi = StatisticheRaccolta::Albi;
    // Each price card shows its total, given in cents, formatted for its currency. Its caption is
    // rewritten to add how many cards the total covers, for example prezzi in euro: 12 schede.
    const auto prezzi = [&](QLabel* cifra, Valuta valuta, Albi albi, const char* didascalia) {
        const StatisticheRaccolta::Totale totale = s.totale(valuta, albi);
        cifra->setText(Prezzo::testo(totale.centesimi, valuta));
        auto* testo =
            cifra->parentWidget()->findChild<QLabel*>(cifra->objectName() + QStringLiteral("Testo"));
        testo->setText(QStringLiteral("%1: %2").arg(QString::fromUtf8(didascalia), Schede(totale.schede)));
    };
    prezzi(m_lblEuro, Valuta::Euro, Albi::Posseduti, "prezzi in euro");
    prezzi(m_lblLire, Valuta::Lire, Albi::Posseduti, "prezzi in lire");
    prezzi(m_lblEuroMancanti, Valuta::Euro, Albi::Mancanti, "mancanti in euro");
    prezzi(m_lblLireMancanti, Valuta::Lire, Albi::Mancanti, "mancanti in lire");
    // A note line is added only for a nonzero count, so with neither count the join is empty and
    // the label goes blank.
    QStringList note;
    if (s.prezziNonLetti() > 0)
        note << QStringLiteral("Prezzi non leggibili come importo: %1.").arg(Schede(s.prezziNonLetti()));
    if (s.senzaAnno() > 0)
        note << QStringLiteral("Data senza anno: %1.").arg(Schede(s.senzaAnno()));
    m_lblNote->setText(note.join(QLatin1Char('\n')));

    // The largest series at the top.
    GraficoBarre::Barre barre;
    barre.titolo = QStringLiteral("Le dieci serie più numerose");
    barre.orizzontali = true;
    // The titles are already cut to a width that fits; left to itself the
    // chart would cut them down to an ellipsis.
    barre.tagliaCategorie = false;
    // The series are added from last to first, so the list's first series becomes the last
    // category, which the note above places at the top.
    const std::vector<StatisticheRaccolta::Serie> serie = s.serieMaggiori();
    for (auto it = serie.crbegin(); it != serie.crend(); ++it) {
        // Each title is cut to 200 pixels in the chart's own axis font, the font the category
        // names are drawn in.
        barre.categorie << QFontMetrics(m_grfSerie->stile().assi).elidedText(it->titolo, Qt::ElideRight, 200);
        barre.valori << static_cast<qreal>(it->schede);
    }
    m_grfSerie->mostra(barre);

    // Resetting the struct keeps the series chart's settings, horizontal bars and uncut titles,
    // from carrying over.
    barre = {};
    barre.titolo = QStringLiteral("Schede per decennio di pubblicazione");
    const std::vector<StatisticheRaccolta::Decennio> decenni = s.decenni();
    for (const StatisticheRaccolta::Decennio& d : decenni) {
        // A decade is labelled by its first year, for example 1980.
        barre.categorie << QString::number(d.inizio);
        barre.valori << static_cast<qreal>(d.schede);
    }
    // Beside a few bars there is room for their counts.
    barre.valoriVisibili = decenni.size() <= 12;
    // Past 12 decades the counts are hidden and the labels tilted by 60 degrees so they fit under
    // the crowded bars; 13 decades, for instance, get both.
    if (decenni.size() > 12)
        barre.angoloCategorie = -60;
    m_grfDecenni->mostra(barre);
}

void TfrmStatisticheFumetti::btnChiudiClick()
{
    // Closing a dialog goes through reject and done, so any reading under way is stopped.
    close();
}
