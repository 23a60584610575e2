#include "gui/search/PaginaLacune.h"

#include "core/search/ModelloLacune.h"
#include "grafica/output/ErroreReport.h"
#include "grafica/output/ReportRiepilogo.h"
#include "gui/ui/Aspetto.h"
#include "gui/ui/Colori.h"
#include "gui/ui/Immagine.h"
#include "gui/ui/Messaggi.h"
#include "gui/ui/Pulsante.h"
#include "gui/ui/Stampe.h"
#include "gui/ui/TabellaElenco.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>

PaginaLacune::PaginaLacune(QWidget* finestra, const QString& nome, const QString& nomeRaccolta)
    : Rettangolo(finestra, nome, QRect(0, 0, 833, 529), Qt::white, Colori::Acciaio),
      m_nomeRaccolta(nomeRaccolta)
{
    impostaRaggio(8);
    setFixedSize(833, 529);
    new Immagine(this, QStringLiteral("imgLogo"), QStringLiteral(":/ricerca/logo_lacune.svg"),
                 QRect(16, 10, 801, 56), false);

    const char* righe[] = {
        "Per ogni serie, i numeri compresi fra il più basso e il più alto presenti in archivio che "
        "nessuna scheda riporta.",
        "Fare clic sul titolo di una colonna per ordinare l'elenco per serie o per numeri mancanti."};
    for (int i = 0; i < 2; ++i) {
        auto* riga = new QLabel(QString::fromUtf8(righe[i]), this);
        riga->setGeometry(16, 72 + i * 18, 801, 18);
        riga->setFont(Aspetto::verdana(11));
    }

    m_lblConteggio = new QLabel(this);
    m_lblConteggio->setObjectName(QStringLiteral("lblConteggio"));
    m_lblConteggio->setGeometry(16, 121, 801, 22);
    m_lblConteggio->setFont(Aspetto::verdana(13, true));
    Aspetto::coloreTesto(m_lblConteggio, Colori::CianoScuro);

    m_modello = new ModelloLacune(this);
    m_tblLacune = new TabellaElenco(this, QStringLiteral("tblLacune"), m_modello, QRect(16, 156, 801, 273));
    m_tblLacune->setColumnWidth(ModelloLacune::ColonnaSerie, 300);
    m_tblLacune->setColumnWidth(ModelloLacune::ColonnaMancanti, 100);
    m_tblLacune->setAlternatingRowColors(true);
    QHeaderView* intestazioni = m_tblLacune->horizontalHeader();
    // By title to begin with; a click on a column's title sorts by it.
    intestazioni->setSortIndicator(ModelloLacune::ColonnaSerie, Qt::AscendingOrder);
    m_tblLacune->setSortingEnabled(true);

    auto* spiegazione =
        new QLabel(QStringLiteral("I numeri mancanti sono elencati per intervalli: 12\u201315 vuol dire 12, "
                                  "13, 14 e 15."),
                   this);
    spiegazione->setGeometry(16, 434, 801, 18);
    spiegazione->setFont(Aspetto::verdana(12));
    Aspetto::coloreTesto(spiegazione, Colori::Cremisi);

    auto* btnChiudi =
        new Pulsante(this, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"), QRect(16, 476, 130, 36));
    auto* btnAlbiMancanti = new Pulsante(this, QStringLiteral("btnAlbiMancanti"),
                                         QStringLiteral("Albi mancanti"), QRect(301, 476, 231, 36));
    auto* btnStampa =
        new Pulsante(this, QStringLiteral("btnStampa"), QStringLiteral("Stampa"), QRect(687, 476, 130, 36));
    connect(btnChiudi, &QPushButton::clicked, this, &PaginaLacune::chiudi);
    connect(btnAlbiMancanti, &QPushButton::clicked, this, &PaginaLacune::indietro);
    connect(btnStampa, &QPushButton::clicked, this, &PaginaLacune::stampaLacune);
    setTabOrder(m_tblLacune, btnChiudi);
    setTabOrder(btnChiudi, btnAlbiMancanti);
    setTabOrder(btnAlbiMancanti, btnStampa);
}

void PaginaLacune::imposta(const Lacune& lacune)
{
    QList<SerieIncompleta> serie = lacune.serie();
    // In the order the table shows.
    const QHeaderView* intestazioni = m_tblLacune->horizontalHeader();
    Lacune::ordina(serie,
                   intestazioni->sortIndicatorSection() == ModelloLacune::ColonnaSerie
                       ? Lacune::Ordine::Titolo
                       : Lacune::Ordine::Mancanti,
                   intestazioni->sortIndicatorOrder());
    m_modello->impostaSerie(std::move(serie));
    m_lblConteggio->setText(lacune.riepilogo());
    if (m_modello->rowCount() > 0)
        m_tblLacune->selectRow(0);
}

void PaginaLacune::svuota()
{
    m_modello->impostaSerie({});
    m_lblConteggio->clear();
}

void PaginaLacune::stampaLacune()
{
    const QString fallimento =
        QStringLiteral("Attenzione: la stampa del riepilogo non è andata a buon fine.");
    try {
        ReportRiepilogo report;
        report.riempi(Lacune::titoloStampa(),
                      Lacune::righeStampa(m_modello->serie(), m_lblConteggio->text()));
        Stampe::stampa(window(), report.prepara(),
                       ReportRiepilogo::titoloDocumento(m_nomeRaccolta, Lacune::titoloStampa()));
    } catch (const ErroreReport& errore) {
        Messaggi::avviso(window(), fallimento + QStringLiteral("\n\r\n\rCausa: ") + errore.messaggio());
    } catch (const std::exception&) {
        Messaggi::avviso(window(), fallimento);
    }
}
