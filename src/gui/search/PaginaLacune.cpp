/*
 * Fills the missing-numbers page. imposta sorts the series as the header's sort indicator says and
 * hands them to ModelloLacune, and svuota empties it. stampaLacune prints the model's rows, with
 * the current count line, through ReportRiepilogo. Sorting is enabled on the table, so a click on
 * a column title reorders the rows after they are set.
 */
#include "gui/search/PaginaLacune.h"

#include "core/search/ModelloLacune.h"
#include "grafica/output/ErroreReport.h"
#include "grafica/output/ReportRiepilogo.h"
#include "gui/ui/Messaggi.h"
#include "gui/ui/Pulsante.h"
#include "gui/ui/Stampe.h"
#include "gui/ui/TabellaElenco.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>

PaginaLacune::PaginaLacune(QWidget* finestra, const QString& nome, const QString& nomeRaccolta)
    : PaginaElenco(
          finestra, nome, QStringLiteral(":/ricerca/logo_lacune.svg"),
          QStringLiteral("Per ogni serie, i numeri compresi fra il più basso e il più alto presenti in "
                         "archivio che nessuna scheda riporta.\n"
                         "Fare clic sul titolo di una colonna per ordinare l'elenco per serie o per "
                         "numeri mancanti."),
          QStringLiteral("I numeri mancanti sono elencati per intervalli: 12\u201315 vuol dire 12, "
                         "13, 14 e 15.")),
      m_nomeRaccolta(nomeRaccolta)
{
    m_modello = new ModelloLacune(this);
    m_tblLacune = new TabellaElenco(this, QStringLiteral("tblLacune"), m_modello, Lista);
    m_tblLacune->setColumnWidth(ModelloLacune::ColonnaSerie, 300);
    m_tblLacune->setColumnWidth(ModelloLacune::ColonnaMancanti, 100);
    m_tblLacune->setAlternatingRowColors(true);
    QHeaderView* intestazioni = m_tblLacune->horizontalHeader();
    // By title to begin with; a click on a column's title sorts by it.
    intestazioni->setSortIndicator(ModelloLacune::ColonnaSerie, Qt::AscendingOrder);
    m_tblLacune->setSortingEnabled(true);

    auto* btnStampa =
        new Pulsante(this, QStringLiteral("btnStampa"), QStringLiteral("Stampa"), QRect(687, 476, 130, 36));
    connect(btnStampa, &QPushButton::clicked, this, &PaginaLacune::stampaLacune);
    setTabOrder(m_tblLacune, pulsanteChiudi());
    setTabOrder(pulsanteAlbiMancanti(), btnStampa);
}

void PaginaLacune::imposta(const Lacune& lacune)
{
    // The list is copied and sorted here so that the model gets the rows already in the order the
    // header shows. Any column other than the series one means sorting by the missing count.
    QList<SerieIncompleta> serie = lacune.serie();
    // In the order the table shows.
    const QHeaderView* intestazioni = m_tblLacune->horizontalHeader();
    Lacune::ordina(serie,
                   intestazioni->sortIndicatorSection() == ModelloLacune::ColonnaSerie
                       ? Lacune::Ordine::Titolo
                       : Lacune::Ordine::Mancanti,
                   intestazioni->sortIndicatorOrder());
    m_modello->impostaSerie(std::move(serie));
    conteggio()->setText(lacune.riepilogo());
    if (m_modello->rowCount() > 0)
        m_tblLacune->selectRow(0);
}

void PaginaLacune::svuota()
{
    m_modello->impostaSerie({});
    conteggio()->clear();
}

void PaginaLacune::stampaLacune()
{
    const QString fallimento =
        QStringLiteral("Attenzione: la stampa del riepilogo non è andata a buon fine.");
    try {
        ReportRiepilogo report;
        // The rows printed are the model's series in their current order, with the count line's
        // text, so the printout follows what the table shows.
        report.riempi(Lacune::titoloStampa(), Lacune::righeStampa(m_modello->serie(), conteggio()->text()));
        Stampe::stampa(window(), report.prepara(),
                       ReportRiepilogo::titoloDocumento(m_nomeRaccolta, Lacune::titoloStampa()));
    } catch (const ErroreReport& errore) {
        Messaggi::avviso(window(), fallimento + QStringLiteral("\n\r\n\rCausa: ") + errore.messaggio());
    } catch (const std::exception&) {
        Messaggi::avviso(window(), fallimento);
    }
}
