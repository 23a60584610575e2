#pragma once

#include <QAbstractButton>
#include <QPixmap>
#include <QString>

// A picture placed on a panel: decorative, or a picture button when it reacts
// to clicks (hand cursor, reachable with Tab, Space or Return presses it). Artwork is
// drawn from the resources at the control's exact size.
class Immagine : public QAbstractButton
{
    Q_OBJECT

public:
    Immagine(QWidget* pannello, const QString& nome, const QString& risorsa, const QRect& posto,
             bool cliccabile);

    void impostaRisorsa(const QString& risorsa);
    const QString& risorsa() const { return m_risorsa; }

protected:
    void paintEvent(QPaintEvent* evento) override;
    void enterEvent(QEnterEvent* evento) override;
    void leaveEvent(QEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    QString m_risorsa;
    QPixmap m_cache;
    bool m_sopra = false;
    bool m_fuocoDaTastiera = false; // the focus ring shows only for keyboard users
};
