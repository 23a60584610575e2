#pragma once

#include "gui/ui/VistaFoto.h"

class QMimeData;

// The editor's photo frame: besides showing the photo it takes a picture file
// dropped on it from the file manager, and with the keyboard focus (a click
// or Tab) pastes a picture or a picture file from the clipboard with Ctrl+V.
// It only proposes what it received; the editor decides what the frame shows.
class CorniceFoto : public VistaFoto
{
    Q_OBJECT

public:
    CorniceFoto(QWidget* genitore, const QString& nome);

signals:
    void fileProposto(const QString& percorso);
    void immagineProposta(const QImage& immagine);

protected:
    void paintEvent(QPaintEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void dragEnterEvent(QDragEnterEvent* evento) override;
    void dragMoveEvent(QDragMoveEvent* evento) override;
    void dragLeaveEvent(QDragLeaveEvent* evento) override;
    void dropEvent(QDropEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;

private:
    // Proposes what dati hold (a local picture file first, then a picture);
    // false when they hold neither.
    bool proponi(const QMimeData* dati);
    static bool accettabile(const QMimeData* dati);

    bool m_trascinamento = false; // a picture is being dragged over the frame
};
