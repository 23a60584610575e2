/*
 * Drives a bar from a LavoroSeparato's signals: avviato resets it and starts a single-shot wait
 * whose timeout shows the panel, avanzamento scales the job's counts to the bar's steps, and
 * terminato stops the wait and hides the panel, so a job ending before the wait is over shows
 * nothing.
 */
#include "gui/ui/AvanzamentoLavoro.h"

#include "gui/ui/LavoroSeparato.h"

#include <QProgressBar>
#include <QTimer>

AvanzamentoLavoro::AvanzamentoLavoro(LavoroSeparato* lavoro, QProgressBar* barra, QWidget* pannello,
                                     int attesa)
    : QObject(lavoro), m_barra(barra), m_pannello(pannello), m_attesa(new QTimer(this))
{
    m_barra->setRange(0, PassiBarra);
    m_pannello->hide();
    m_attesa->setObjectName(QStringLiteral("tmrAvanzamento"));
    m_attesa->setSingleShot(true);
    m_attesa->setInterval(attesa);
    connect(m_attesa, &QTimer::timeout, this, &AvanzamentoLavoro::mostra);
    connect(lavoro, &LavoroSeparato::avviato, this, &AvanzamentoLavoro::avviato);
    connect(lavoro, &LavoroSeparato::avanzamento, this, &AvanzamentoLavoro::aggiorna);
    connect(lavoro, &LavoroSeparato::terminato, this, &AvanzamentoLavoro::terminato);
}

void AvanzamentoLavoro::avviato()
{
    m_barra->setValue(0);
    // A wait of 0 shows the progress at once instead of starting the timer.
    if (m_attesa->interval() == 0)
        mostra();
    else
        m_attesa->start();
}

void AvanzamentoLavoro::mostra()
{
    // However the wait ended, it is over.
    m_attesa->stop();
    m_pannello->show();
    m_pannello->raise();
    emit mostrato();
}

void AvanzamentoLavoro::aggiorna(qint64 fatte, qint64 totale)
{
    // 250 of 1000 cards gives 250 steps, 3 of 7 gives 3000 / 7 = 428; the product is taken in
    // qint64 before dividing. A total of 0 fills the bar.
    m_barra->setValue(totale > 0 ? static_cast<int>(fatte * PassiBarra / totale) : PassiBarra);
}

void AvanzamentoLavoro::terminato()
{
    m_attesa->stop();
    m_pannello->hide();
}
