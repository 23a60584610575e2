#pragma once

#include <QDialog>

class Foto;
class QWidget;
class VistaFoto;

// The cover photo over the whole screen, up to its real size. A click on the
// photo or around it closes the window.
class TfrmZoom : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmZoom(QWidget* proprietario);

    void impostaFoto(const Foto& foto);

public slots:
    void imgFotoClick();
    void panContainerClick();

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    QWidget* m_panContainer;
    VistaFoto* m_imgFoto;
};
