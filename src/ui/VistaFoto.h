#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

// Shows a picture by the photo rule: its own size when it fits, otherwise
// scaled down to fit, always centred. A click on it is reported.
class VistaFoto : public QWidget
{
    Q_OBJECT

public:
    VistaFoto(QWidget* genitore, const QString& nome);

    void impostaImmagine(const QImage& immagine);
    const QImage& immagine() const { return m_immagine; }
    // Where the picture is drawn, in the view's coordinates.
    QRect rettangoloDisegnato() const;

signals:
    void clic();

protected:
    void paintEvent(QPaintEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;

private:
    QImage m_immagine;
    QPixmap m_ridotta; // the picture at its drawn size, made once per picture and size
};
