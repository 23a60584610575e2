#pragma once

#include "gui/ui/FinestraFoto.h"

class Foto;

// The cover photo over the whole screen, up to its real size.
class TfrmZoom : public FinestraFoto
{
    Q_OBJECT

public:
    explicit TfrmZoom(QWidget* proprietario);

    void impostaFoto(const Foto& foto);
};
