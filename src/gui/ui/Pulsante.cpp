/*
 * Builds the program's styled push button and makes Return or Enter press it while it has the
 * focus.
 */
#include "gui/ui/Pulsante.h"

#include "gui/ui/Aspetto.h"

#include <QKeyEvent>

Pulsante::Pulsante(QWidget* pannello, const QString& nome, const QString& testo, const QRect& posto)
    : QPushButton(testo, pannello)
{
    setObjectName(nome);
    setGeometry(posto);
    // With autoDefault off, a dialog never makes this button its default, so Return typed in a
    // field elsewhere does not press it.
    setAutoDefault(false);
    setFont(Aspetto::verdana(12, true));
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral(
        "QPushButton { color: white; border: 1px solid #1E4E8C; border-radius: 5px;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #5B95C9, stop:1 #2F6AA3); }"
        "QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #6CA6DA, stop:1 "
        "#3B78B2); }"
        "QPushButton:pressed { background: #245A8E; }"
        "QPushButton:focus { border: 2px solid #F39C12; }"
        "QPushButton:disabled { color: #E4EBF2; border-color: #A9BACB;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #C3D1DE, stop:1 #A9BACB); }"));
}

void Pulsante::keyPressEvent(QKeyEvent* evento)
{
    // With the focus on it, Return presses the button as Space does.
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        // animateClick shows the button pressed for a moment and then emits clicked, as Space
        // does. The key is consumed and not passed on to QPushButton.
        animateClick();
        return;
    }
    QPushButton::keyPressEvent(evento);
}
