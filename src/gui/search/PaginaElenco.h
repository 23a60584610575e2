#pragma once

#include "gui/ui/Rettangolo.h"

class QLabel;
class QPushButton;

// What the pages beside the missing issues share: a logo, two lines saying
// what the page lists, a count line, a hint under the list, Chiudi and a way
// back to the missing issues (Albi mancanti). Each page puts its own list
// between the count line and the hint, in Lista.
class PaginaElenco : public Rettangolo
{
    Q_OBJECT

public:
    // Where the list goes.
    static constexpr QRect Lista{16, 156, 801, 273};

    QLabel* conteggio() const { return m_lblConteggio; }

signals:
    void chiudi();
    void indietro();

protected:
    PaginaElenco(QWidget* finestra, const QString& nome, const QString& logo, const QString& spiegazione,
                 const QString& suggerimento);

    QPushButton* pulsanteChiudi() const { return m_btnChiudi; }
    QPushButton* pulsanteAlbiMancanti() const { return m_btnAlbiMancanti; }

private:
    QLabel* m_lblConteggio;
    QPushButton* m_btnChiudi;
    QPushButton* m_btnAlbiMancanti;
};
