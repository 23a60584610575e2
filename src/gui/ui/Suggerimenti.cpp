#include "gui/ui/Suggerimenti.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>

Suggerimenti::Suggerimenti(QLabel* etichetta) : QObject(etichetta), m_etichetta(etichetta) {}

void Suggerimenti::aggiungiComando(QWidget* comando, const QString& suggerimento)
{
    m_comandi.insert(comando, suggerimento);
    comando->installEventFilter(this);
}

void Suggerimenti::aggiungiSfondo(QWidget* superficie)
{
    m_sfondi.insert(superficie);
    superficie->installEventFilter(this);
    // A surface must hear the mouse move over it, not only enter it: the
    // mouse comes back to it from the controls lying on it.
    superficie->setMouseTracking(true);
}

bool Suggerimenti::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() != QEvent::Enter && evento->type() != QEvent::MouseMove)
        return false;
    if (const auto it = m_comandi.constFind(oggetto); it != m_comandi.cend()) {
        m_etichetta->setText(it.value());
    } else if (m_sfondi.contains(oggetto)) {
        // A surface also hears what happens over the controls lying on it:
        // only the surface itself clears the hint.
        const QWidget* sotto = QApplication::widgetAt(QCursor::pos());
        if (sotto == nullptr || sotto == oggetto)
            m_etichetta->clear();
    }
    return false;
}
