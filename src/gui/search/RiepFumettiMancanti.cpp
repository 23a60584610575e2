/*
 * Runs a dialog over one collection file with three pages on the same panel: the missing issues,
 * shown first, the numbering gaps and the duplicates. Switching pages shows one and hides the
 * others. Each page's data comes from a background job in m_lavoro, started by leggi and tagged in
 * m_lettura. The job writes into an optional member, and letturaConclusa moves that into the page
 * once the job ends. While a tag is set, both page buttons are disabled and further starts are
 * refused. Closing the dialog stops the job, clears the tag and empties every page, so the next
 * showing reads the missing issues again.
 */
#include "gui/search/RiepFumettiMancanti.h"

#include "core/search/RicercaSchede.h"
#include "core/storage/ErroreArchivio.h"
#include "core/storage/Testo.h"
#include "grafica/output/ReportRiepilogo.h"
#include "gui/search/PaginaDoppioni.h"
#include "gui/search/PaginaLacune.h"
#include "gui/search/PaginaRiepilogo.h"
#include "gui/ui/LavoroSeparato.h"
#include "gui/ui/Messaggi.h"
#include "gui/ui/PannelloAvanzamento.h"
#include "gui/ui/Pulsante.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QTableView>

#include <utility>

TfrmRiepFumettiMancanti::TfrmRiepFumettiMancanti(QWidget* proprietario, const QString& percorsoArchivio)
    : FinestraBase(proprietario, FormaFinestra::dialogo("frmRiepFumettiMancanti", " Riepilogo albi mancanti",
                                                        Qt::black, Qt::white, {862, 560}, {833, 529},
                                                        FormaFinestra::Centro::Proprietario)),
      m_percorsoArchivio(percorsoArchivio), m_lavoro(new LavoroSeparato(this))
{
    // The missing-issues page is the one shown at first; the other two start hidden.
    m_panContainer = new PaginaRiepilogo(pannello(), QStringLiteral("panContainer"),
                                         QStringLiteral(":/ricerca/logo_mancanti.svg"));
    connect(m_panContainer, &PaginaRiepilogo::chiudi, this, &QDialog::reject);
    connect(m_panContainer, &PaginaRiepilogo::apri, this, &TfrmRiepFumettiMancanti::lstRecordsDblClick);
    connect(m_panContainer, &PaginaRiepilogo::stampa, this, &TfrmRiepFumettiMancanti::btnStampaClick);

    // Between Chiudi and Stampa, which keep their places.
    m_btnLacune = new Pulsante(m_panContainer, QStringLiteral("btnLacune"),
                               QStringLiteral("Numeri non catalogati"), QRect(301, 476, 231, 36));
    connect(m_btnLacune, &QPushButton::clicked, this, &TfrmRiepFumettiMancanti::btnLacuneClick);
    // The gaps page is named after the collection file without its folder or last extension, so a
    // path ending in Raccolta.dat gives Raccolta.
    m_panLacune = new PaginaLacune(pannello(), QStringLiteral("panLacune"),
                                   QFileInfo(Rifila(m_percorsoArchivio)).completeBaseName());
    m_panLacune->hide();
    connect(m_panLacune, &PaginaLacune::chiudi, this, &QDialog::reject);
    connect(m_panLacune, &PaginaLacune::indietro, this, &TfrmRiepFumettiMancanti::btnAlbiMancantiClick);
    // In the gap between Numeri non catalogati and Stampa.
    m_btnDoppioni = new Pulsante(m_panContainer, QStringLiteral("btnDoppioni"), QStringLiteral("Doppioni"),
                                 QRect(549, 476, 121, 36));
    connect(m_btnDoppioni, &QPushButton::clicked, this, &TfrmRiepFumettiMancanti::btnDoppioniClick);
    m_panDoppioni = new PaginaDoppioni(pannello(), QStringLiteral("panDoppioni"));
    m_panDoppioni->hide();
    // Opening a duplicate card goes the same way as opening a missing one: the position is handed
    // on and the dialog is accepted.
    connect(m_panDoppioni, &PaginaDoppioni::apri, this, &TfrmRiepFumettiMancanti::lstRecordsDblClick);
    connect(m_panDoppioni, &PaginaDoppioni::chiudi, this, &QDialog::reject);
    connect(m_panDoppioni, &PaginaDoppioni::indietro, this, &TfrmRiepFumettiMancanti::btnAlbiMancantiClick);

    // How far a long reading has gone, over the middle of the list.
    new PannelloAvanzamento(pannello(), QRect(216, 244, 400, 96), m_lavoro,
                            QStringLiteral("Lettura delle schede in corso..."));
    // avanzamento is passed on as this window's own signal, and concluso brings the results back.
    connect(m_lavoro, &LavoroSeparato::avanzamento, this, &TfrmRiepFumettiMancanti::avanzamento);
    connect(m_lavoro, &LavoroSeparato::concluso, this, &TfrmRiepFumettiMancanti::letturaConclusa);
}

TfrmRiepFumettiMancanti::~TfrmRiepFumettiMancanti()
{
    // The reading writes into this window's members.
    m_lavoro->interrompi();
}

void TfrmRiepFumettiMancanti::mostrataDalProgramma()
{
    m_panContainer->prepara();
    // Only a fresh start reads; a showing while a reading is still tagged leaves that reading as
    // it is.
    if (m_lettura == Lettura::Nessuna)
        leggi(Lettura::Mancanti);
}

void TfrmRiepFumettiMancanti::done(int risultato)
{
    // A closed window reads no further.
    m_lavoro->interrompi();
    // Resetting the tag and re-enabling the buttons here lets the next showing start a new
    // reading.
    m_lettura = Lettura::Nessuna;
    m_btnLacune->setEnabled(true);
    m_btnDoppioni->setEnabled(true);
    // The pages are emptied so that a later showing never displays old lines while its own reading
    // is under way.
    m_panContainer->svuota();
    m_panLacune->svuota();
    m_panDoppioni->svuota();
    QDialog::done(risultato);
}

void TfrmRiepFumettiMancanti::attendiLettura()
{
    m_lavoro->attendi();
}

void TfrmRiepFumettiMancanti::leggi(Lettura lettura)
{
    m_lettura = lettura;
    // One reading at a time.
    m_btnLacune->setEnabled(false);
    m_btnDoppioni->setEnabled(false);
    // The job gets its own trimmed copy of the path. Its result goes into the member for its kind
    // of reading. An archive error is only flagged in m_errore, for letturaConclusa to handle.
    m_lavoro->avvia(
        [this, lettura, percorso = Rifila(m_percorsoArchivio)](const LavoroSeparato::Avanzamento& passo) {
            try {
                if (lettura == Lettura::Mancanti)
                    m_mancanti = RicercaSchede::mancanti(percorso, passo);
                else if (lettura == Lettura::Lacune)
                    m_lacune = Lacune::calcola(percorso, passo);
                else
                    m_doppioni = Doppioni::calcola(percorso, passo);
            } catch (const ErroreArchivio&) {
                m_errore = true;
            }
        });
}

void TfrmRiepFumettiMancanti::letturaConclusa()
{
    // Taking the tag and the error flag with exchange also resets both, so a finished reading
    // leaves no state behind for the next one.
    const Lettura conclusa = std::exchange(m_lettura, Lettura::Nessuna);
    m_btnLacune->setEnabled(true);
    m_btnDoppioni->setEnabled(true);
    const bool errore = std::exchange(m_errore, false);
    if (conclusa == Lettura::Mancanti) {
        // A collection that cannot be read leaves the list empty, and nothing
        // is said; the window can still be closed.
        if (!errore && m_mancanti) {
            // Moving the list out leaves the optional empty, so an old result can never be taken
            // for a later reading's.
            m_panContainer->impostaVoci(std::move(*std::exchange(m_mancanti, std::nullopt)));
            m_panContainer->casellaTrova()->setFocus();
        }
        return;
    }
    // For the gaps and the duplicates, a read failure is shown in a warning and the missing-issues
    // page stays on screen.
    if (errore) {
        Messaggi::avviso(this, ErroreArchivio::messaggioAccesso());
        return;
    }
    if (conclusa == Lettura::Doppioni) {
        // Without a result, nothing changes on screen.
        if (!m_doppioni)
            return;
        m_panDoppioni->imposta(*std::exchange(m_doppioni, std::nullopt));
        m_panDoppioni->show();
        m_panContainer->hide();
        m_panDoppioni->tabella()->setFocus();
        return;
    }
    if (!m_lacune)
        return;
    m_panLacune->imposta(*std::exchange(m_lacune, std::nullopt));
    m_panLacune->show();
    m_panContainer->hide();
    m_panLacune->tabella()->setFocus();
}

void TfrmRiepFumettiMancanti::lstRecordsDblClick(qint64 posizione)
{
    emit schedaScelta(posizione);
    // Accepting closes the dialog, which runs done and so empties the pages, but only after the
    // position has been handed on.
    accept();
}

void TfrmRiepFumettiMancanti::btnStampaClick()
{
    // Only the missing-issues page prints from here. It uses the fixed missing-issues title and
    // the file's base name.
    m_panContainer->stampaVoci(ReportRiepilogo::TitoloMancanti,
                               QFileInfo(Rifila(m_percorsoArchivio)).completeBaseName());
}

void TfrmRiepFumettiMancanti::btnLacuneClick()
{
    if (m_lettura == Lettura::Nessuna)
        leggi(Lettura::Lacune);
}

void TfrmRiepFumettiMancanti::btnDoppioniClick()
{
    if (m_lettura == Lettura::Nessuna)
        leggi(Lettura::Doppioni);
}

void TfrmRiepFumettiMancanti::btnAlbiMancantiClick()
{
    // Both other pages are hidden, whichever one was showing, and the focus goes back to the find
    // box.
    m_panContainer->show();
    m_panLacune->hide();
    m_panDoppioni->hide();
    m_panContainer->casellaTrova()->setFocus();
}
