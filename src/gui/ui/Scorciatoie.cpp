/*
 * Binds keys on the window to a button's click, and sets the button's tooltip to the keys in
 * native text.
 */
#include "gui/ui/Scorciatoie.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QShortcut>

QShortcut* Scorciatoie::aggiungi(QWidget* finestra, QAbstractButton* comando, const QKeySequence& tasti)
{
    auto* scorciatoia = new QShortcut(tasti, finestra);
    QObject::connect(scorciatoia, &QShortcut::activated, comando, &QAbstractButton::click);
    comando->setToolTip(tasti.toString(QKeySequence::NativeText));
    return scorciatoia;
}
