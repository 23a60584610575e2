#pragma once

#include "grafica/editor/Foto.h"

#include <QPixmap>
#include <QWidget>

// Shows a picture by the photo rule: its own size when it fits, otherwise
// scaled down to fit, always centred. A click on it is reported.
class VistaFoto : public QWidget
{
    Q_OBJECT

public:
    VistaFoto(QWidget* genitore, const QString& nome);

    void impostaFoto(const Foto& foto);
    void impostaImmagine(const QImage& immagine) { impostaFoto(Foto(immagine)); }
    const Foto& foto() const { return m_foto; }
    // The picture at full size.
    QImage immagine() const { return m_foto.immagine(); }
    // Where the picture is drawn, in the view's coordinates.
    QRect rettangoloDisegnato() const;

signals:
    void clic();

protected:
    void paintEvent(QPaintEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;

private:
    Foto m_foto;
    QPixmap m_ridotta; // the picture at its drawn size, made once per picture and size
};
