#include "RiepFumettiMancanti.h"

#include "PaginaRiepilogo.h"
#include "app/ImpostazioniFormato.h"
#include "search/RicercaSchede.h"
#include "storage/ErroreArchivio.h"
#include "storage/Testo.h"
#include "ui/Aspetto.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QShowEvent>

TfrmRiepFumettiMancanti::TfrmRiepFumettiMancanti(QWidget* proprietario, const QString& percorsoArchivio)
    : QDialog(proprietario), m_percorsoArchivio(percorsoArchivio)
{
    ImpostazioniFormato::applica();
    setObjectName(QStringLiteral("frmRiepFumettiMancanti"));
    setWindowTitle(QStringLiteral(" Riepilogo albi mancanti"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(862, 560);
    Aspetto::sfondoGradiente(this, Qt::black, Qt::white);

    m_panContainer = new PaginaRiepilogo(this, QStringLiteral("panContainer"),
                                         QStringLiteral(":/ricerca/logo_mancanti.svg"));
    connect(m_panContainer, &PaginaRiepilogo::chiudi, this, &QDialog::reject);
    connect(m_panContainer, &PaginaRiepilogo::apri, this, &TfrmRiepFumettiMancanti::lstRecordsDblClick);
    auto* disposizione = new QGridLayout(this);
    disposizione->setContentsMargins(0, 0, 0, 0);
    disposizione->addWidget(m_panContainer, 0, 0, Qt::AlignCenter);
}

void TfrmRiepFumettiMancanti::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    if (evento->spontaneous())
        return;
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
