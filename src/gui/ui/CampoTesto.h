#pragma once

#include <QLineEdit>

// An edit box with the program's look: sky-blue border on alice blue, turning
// yellow while it has the keyboard focus.
class CampoTesto : public QLineEdit
{
    Q_OBJECT

public:
    CampoTesto(QWidget* pannello, const QString& nome, const QRect& posto, int dimensioneCarattere);
};
