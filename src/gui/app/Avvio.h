#pragma once

#include <QWidget>

class Finestre;

// The start window: create a collection or open an existing one.
class TfrmAvvio : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmAvvio(Finestre& finestre);

public slots:
    void imgCreaClick();
    void imgApriClick();
    void imgGuidaClick();
    void imgInfoClick();
    void imgCopyrightClick();
    void imgSitoClick();
    void imgEsciClick();

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    Finestre& m_finestre;
};
