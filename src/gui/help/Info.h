#pragma once

#include "gui/ui/FinestraBase.h"

// The about window: what the program is, its version, and a link that writes
// a mail to the maker's support address.
class TfrmInfo : public FinestraBase<QDialog>
{
    Q_OBJECT

public:
    explicit TfrmInfo(QWidget* proprietario);

public slots:
    void lnkWebClick();
    void btnChiudiClick();
};
