#pragma once

#include "gui/ui/Rettangolo.h"

class LavoroSeparato;
class QLabel;

// The box, over the middle of a window, in which the window shows how far its
// long job has gone: a line that says what the job does, over the bar. It
// appears, follows the job and goes away as AvanzamentoLavoro has it. A
// window that wants buttons of its own below the bar makes the box taller and
// puts them there.
class PannelloAvanzamento : public Rettangolo
{
    Q_OBJECT

public:
    PannelloAvanzamento(QWidget* pannello, const QRect& posto, LavoroSeparato* lavoro,
                        const QString& testo = QString());

    // The line over the bar, for a window whose jobs differ.
    QLabel* testo() const { return m_testo; }

private:
    QLabel* m_testo;
};
