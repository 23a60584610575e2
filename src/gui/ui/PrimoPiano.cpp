/*
 * Finds the window the user would be looking at and brings it forward. The constructor records
 * each shown window that takes the focus. finestra() tries the modal widget, then the active
 * window, then the last one recorded, then any shown top-level widget. porta() un-minimises,
 * raises and activates the window it picks.
 */
#include "gui/ui/PrimoPiano.h"

#include <QApplication>
#include <QWidget>

namespace {

bool Mostrata(const QWidget* finestra)
{
    // Only visible top-level widgets of type Window or Dialog count. Null, hidden, popup and tool
    // widgets are passed over.
    if (!finestra || !finestra->isVisible() || !finestra->isWindow())
        return false;
    const Qt::WindowType tipo = finestra->windowType();
    return tipo == Qt::Window || tipo == Qt::Dialog;
}

} // namespace

PrimoPiano::PrimoPiano(QObject* genitore) : QObject(genitore)
{
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* adesso) {
        if (adesso && Mostrata(adesso->window()))
            m_ultimaAttiva = adesso->window();
    });
}

QWidget* PrimoPiano::finestra() const
{
    if (QWidget* modale = QApplication::activeModalWidget(); Mostrata(modale))
        return modale;
    if (QWidget* attiva = QApplication::activeWindow(); Mostrata(attiva))
        return attiva;
    // m_ultimaAttiva is a QPointer, so a window destroyed since then reads as null and Mostrata
    // rejects it.
    if (Mostrata(m_ultimaAttiva))
        return m_ultimaAttiva;
    for (QWidget* finestra : QApplication::topLevelWidgets())
        if (Mostrata(finestra))
            return finestra;
    return nullptr;
}

void PrimoPiano::porta()
{
    QWidget* finestra = this->finestra();
    if (!finestra)
        return;
    // A modal dialog comes with the window under it.
    if (QWidget* sotto = finestra->parentWidget() ? finestra->parentWidget()->window() : nullptr;
        sotto && sotto->isMinimized())
        sotto->setWindowState(sotto->windowState() & ~Qt::WindowMinimized);
    if (finestra->isMinimized())
        finestra->setWindowState((finestra->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    finestra->raise();
    finestra->activateWindow();
}
