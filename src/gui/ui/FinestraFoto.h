#pragma once

#include <QDialog>

class VistaFoto;

// A photo over the whole screen: a maximised window whose panel and picture
// take the screen less 60 × 90 pixels, the picture drawn by the photo rule. A
// click on the picture or on the panel around it closes the window.
class FinestraFoto : public QDialog
{
    Q_OBJECT

public:
    FinestraFoto(QWidget* proprietario, const QString& nome, const QString& titolo);

public slots:
    void imgFotoClick();
    void panContainerClick();

protected:
    VistaFoto* vista() const { return m_imgFoto; }
    QWidget* pannello() const { return m_panContainer; }

    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    QWidget* m_panContainer;
    VistaFoto* m_imgFoto;
};
