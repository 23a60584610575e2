#pragma once

#include <QWidget>

class CampoTesto;

// Asks for the name of a new collection and creates its empty file.
class TfrmCreaFumetti : public QWidget
{
    Q_OBJECT

public:
    TfrmCreaFumetti();

signals:
    // Closed by Annulla, after a creation or by the window system.
    void chiusa();

public slots:
    void btnApplicaClick();
    void btnAnnullaClick();
    void imgGuidaClick();

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    CampoTesto* m_txtFile;
};
