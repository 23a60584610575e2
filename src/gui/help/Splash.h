#pragma once

#include "gui/ui/FinestraBase.h"

// The copyright window: the maker's banner and a link to the maker's web site.
class TfrmSplash : public FinestraBase<QDialog>
{
    Q_OBJECT

public:
    explicit TfrmSplash(QWidget* proprietario);

public slots:
    void lnkWebClick();
    void btnChiudiClick();
};
