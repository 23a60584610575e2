#pragma once

#include <QAbstractButton>
#include <QColor>

class Immagine;

// A link: one line of underlined dark-blue Tahoma text with a small picture
// beside it that behaves the same. While a mouse button is held on either,
// the text turns orange; once it is released it is dark blue again. A click
// on either, or Space on the one with the focus, activates the link.
class Collegamento : public QAbstractButton
{
    Q_OBJECT

public:
    // The text stands at posto, as wide and tall as it needs.
    Collegamento(QWidget* pannello, const QString& nome, const QString& testo, const QPoint& posto,
                 const QString& nomeIcona, const QString& risorsaIcona, const QRect& postoIcona);

    Immagine* icona() const { return m_icona; }
    const QColor& colore() const { return m_colore; }

    QSize sizeHint() const override;

signals:
    void attivato();

protected:
    void paintEvent(QPaintEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;

private:
    void impostaColore(const QColor& colore);

    Immagine* m_icona;
    QColor m_colore;
    bool m_fuocoDaTastiera = false; // the focus ring shows only for keyboard users
};
