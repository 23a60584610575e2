#pragma once

#include "gui/ui/FinestraBase.h"

class VistaFoto;

// A photo over the whole screen: a maximised window whose panel and picture
// take the screen less 60 × 90 pixels, the picture drawn by the photo rule. A
// click on the picture or on the panel around it closes the window.
class FinestraFoto : public FinestraBase<QDialog>
{
    Q_OBJECT

public:
    // nome and titolo in UTF-8.
    FinestraFoto(QWidget* proprietario, const char* nome, const char* titolo);

public slots:
    void imgFotoClick();
    void panContainerClick();

protected:
    VistaFoto* vista() const { return m_imgFoto; }

    void mostrataDalProgramma() override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    VistaFoto* m_imgFoto;
};
