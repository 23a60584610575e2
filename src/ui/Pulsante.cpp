/*
 * Builds a light push button at a fixed spot on a panel, in a bold 12-pixel face taken from
 * Aspetto::verdana, with a style sheet for its hover, pressed, focus and disabled looks.
 */
#include "Pulsante.h"

#include "Aspetto.h"

Pulsante::Pulsante(QWidget* pannello, const QString& nome, const QString& testo, const QRect& posto)
    : QPushButton(testo, pannello)
{
    setObjectName(nome);
    setGeometry(posto);
    // Not auto-default, so Enter in a dialog does not press it just because it has the focus.
    setAutoDefault(false);
    QFont carattere(Aspetto::verdana());
    carattere.setPixelSize(12);
    carattere.setBold(true);
    setFont(carattere);
    setStyleSheet(QStringLiteral(
        "QPushButton { color: #1B2430; border: 1px solid #8CA3BC; border-radius: 5px;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FFFFFF, stop:0.55 #EEF3F8, stop:1 "
        "#D6E1EC); }"
        "QPushButton:hover { border-color: #1E4E8C;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FFFFFF, stop:1 #E3EDF7); }"
        "QPushButton:pressed { background: #C9D8E8; }"
        "QPushButton:focus { border: 1px solid #1E4E8C; }"
        "QPushButton:disabled { color: #A3AEB9; border-color: #C5CFD9; background: #F2F5F8; }"));
}
