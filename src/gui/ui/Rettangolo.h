#pragma once

#include <QColor>
#include <QWidget>

// A filled rectangle on a panel (pages, bands, plates, frames): a solid fill or
// a vertical gradient, with an optional border.
class Rettangolo : public QWidget
{
    Q_OBJECT

public:
    Rettangolo(QWidget* pannello, const QString& nome, const QRect& posto, const QColor& riempimento,
               const QColor& bordo = Qt::transparent);

    // Turns the fill into a vertical gradient from the fill colour to basso.
    void impostaGradiente(const QColor& basso);
    void impostaRiempimento(const QColor& riempimento);
    void impostaRaggio(int raggio);

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QColor m_riempimento;
    QColor m_basso;
    QColor m_bordo;
    int m_raggio = 0;
};
