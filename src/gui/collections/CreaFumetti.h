#pragma once

#include <QWidget>

class CampoTesto;
class Finestre;

// Asks for the name of a new collection and creates its empty file.
class TfrmCreaFumetti : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmCreaFumetti(Finestre& finestre);

public slots:
    void btnApplicaClick();
    void btnAnnullaClick();
    void imgGuidaClick();

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    Finestre& m_finestre;
    CampoTesto* m_txtFile;
};
