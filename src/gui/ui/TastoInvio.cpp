/*
 * Attaches an action to Return and Enter on an input widget through an event filter that the
 * widget owns. passaA moves the focus to another widget, and anello chains a list so the last
 * widget leads back to the first.
 */
#include "gui/ui/TastoInvio.h"

#include <QKeyEvent>
#include <QWidget>

#include <utility>

TastoInvio::TastoInvio(QWidget* casella, std::function<void()> azione)
    : QObject(casella), m_azione(std::move(azione))
{
    casella->installEventFilter(this);
}

void TastoInvio::esegui(QWidget* casella, std::function<void()> azione)
{
    new TastoInvio(casella, std::move(azione));
}

void TastoInvio::passaA(QWidget* casella, QWidget* prossimo)
{
    esegui(casella, [prossimo] { prossimo->setFocus(); });
}

void TastoInvio::anello(const QList<QWidget*>& caselle)
{
    // With one widget, (0 + 1) % 1 is 0, so Return keeps the focus where it is. An empty list
    // attaches nothing.
    for (qsizetype i = 0; i < caselle.size(); ++i)
        passaA(caselle[i], caselle[(i + 1) % caselle.size()]);
}

bool TastoInvio::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tasto = static_cast<QKeyEvent*>(evento)->key();
        if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
            m_azione();
            // The key is consumed here, so the widget itself never sees Return or Enter.
            return true;
        }
    }
    return QObject::eventFilter(oggetto, evento);
}
