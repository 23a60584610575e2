#include "RiepFumettiMancanti.h"

#include "PaginaRiepilogo.h"
#include "output/ReportRiepilogo.h"
#include "search/RicercaSchede.h"
#include "storage/ErroreArchivio.h"
#include "storage/Testo.h"
#include "ui/Aspetto.h"

#include <QLineEdit>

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
