#include "gui/search/RiepFumettiMancanti.h"

#include "core/search/Lacune.h"
#include "core/search/RicercaSchede.h"
#include "core/storage/ErroreArchivio.h"
#include "core/storage/Testo.h"
#include "grafica/output/ReportRiepilogo.h"
#include "gui/search/PaginaLacune.h"
#include "gui/search/PaginaRiepilogo.h"
#include "gui/ui/Aspetto.h"
#include "gui/ui/Messaggi.h"
#include "gui/ui/Pulsante.h"

#include <QLineEdit>
#include <QTableView>

TfrmRiepFumettiMancanti::TfrmRiepFumettiMancanti(QWidget* proprietario, const QString& percorsoArchivio)
    : FinestraBase(proprietario, FormaFinestra::dialogo("frmRiepFumettiMancanti", " Riepilogo albi mancanti",
                                                        Qt::black, Qt::white, {862, 560}, {833, 529},
                                                        FormaFinestra::Centro::Proprietario)),
      m_percorsoArchivio(percorsoArchivio)
{
    m_panContainer = new PaginaRiepilogo(pannello(), QStringLiteral("panContainer"),
                                         QStringLiteral(":/ricerca/logo_mancanti.svg"));
    connect(m_panContainer, &PaginaRiepilogo::chiudi, this, &QDialog::reject);
    connect(m_panContainer, &PaginaRiepilogo::apri, this, &TfrmRiepFumettiMancanti::lstRecordsDblClick);
    connect(m_panContainer, &PaginaRiepilogo::stampa, this, &TfrmRiepFumettiMancanti::btnStampaClick);

    // Between Chiudi and Stampa, which keep their places.
    auto* btnLacune = new Pulsante(m_panContainer, QStringLiteral("btnLacune"),
                                   QStringLiteral("Numeri non catalogati"), QRect(301, 476, 231, 36));
    connect(btnLacune, &QPushButton::clicked, this, &TfrmRiepFumettiMancanti::btnLacuneClick);
    m_panLacune = new PaginaLacune(pannello(), QStringLiteral("panLacune"));
    m_panLacune->hide();
    connect(m_panLacune, &PaginaLacune::chiudi, this, &QDialog::reject);
    connect(m_panLacune, &PaginaLacune::indietro, this, &TfrmRiepFumettiMancanti::btnAlbiMancantiClick);
}

void TfrmRiepFumettiMancanti::mostrataDalProgramma()
{
    m_panContainer->prepara();
    try {
        m_panContainer->impostaVoci(*RicercaSchede::mancanti(Rifila(m_percorsoArchivio)));
    } catch (const ErroreArchivio&) {
        // The list stays empty and nothing is said; the window can still be closed.
        return;
    }
    m_panContainer->casellaTrova()->setFocus();
}

void TfrmRiepFumettiMancanti::done(int risultato)
{
    m_panContainer->svuota();
    m_panLacune->svuota();
    QDialog::done(risultato);
}

void TfrmRiepFumettiMancanti::lstRecordsDblClick(qint64 posizione)
{
    emit schedaScelta(posizione);
    accept();
}

void TfrmRiepFumettiMancanti::btnStampaClick()
{
    m_panContainer->stampaVoci(ReportRiepilogo::TitoloMancanti);
}

void TfrmRiepFumettiMancanti::btnLacuneClick()
{
    std::optional<Lacune> lacune;
    try {
        lacune = Lacune::calcola(Rifila(m_percorsoArchivio));
    } catch (const ErroreArchivio&) {
        Messaggi::avviso(this, ErroreArchivio::messaggioAccesso());
        return;
    }
    m_panLacune->imposta(*lacune);
    m_panLacune->show();
    m_panContainer->hide();
    m_panLacune->tabella()->setFocus();
}

void TfrmRiepFumettiMancanti::btnAlbiMancantiClick()
{
    m_panContainer->show();
    m_panLacune->hide();
    m_panContainer->casellaTrova()->setFocus();
}
