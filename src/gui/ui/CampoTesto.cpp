/*
 * A QLineEdit with the program's look set by a style sheet, showing a given text from its first
 * character.
 */
#include "gui/ui/CampoTesto.h"

#include "gui/ui/Aspetto.h"

#include <QFocusEvent>

CampoTesto::CampoTesto(QWidget* pannello, const QString& nome, const QRect& posto, int dimensioneCarattere)
    : QLineEdit(pannello)
{
    setObjectName(nome);
    setGeometry(posto);
    setFont(Aspetto::verdana(dimensioneCarattere, true));
    setStyleSheet(QStringLiteral("QLineEdit { background: #F0F8FF; border: 1px solid #87CEEB; padding: 0 3px;"
                                 " color: black; }"
                                 "QLineEdit:focus { background: #FFFF00; }"
                                 "QLineEdit:read-only { color: #707070; }"));
}

void CampoTesto::mostraTesto(const QString& testo)
{
    setText(testo);
    setCursorPosition(0);
}

void CampoTesto::focusInEvent(QFocusEvent* evento)
{
    QLineEdit::focusInEvent(evento);
    const auto lunghezza = static_cast<int>(text().size());
    // With the whole text selected on entry, it is selected again from the end back to the start,
    // which leaves the cursor at 0: with 12 characters, setSelection(12, -12).
    if (lunghezza > 0 && selectedText().size() == lunghezza)
        setSelection(lunghezza, -lunghezza);
}
