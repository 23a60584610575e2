#pragma once

#include <QObject>

#include <memory>

class QWidget;
class TfrmApriFumetti;
class TfrmAvvio;
class TfrmCambiaPassword;
class TfrmCreaFumetti;
class TfrmFumetti;
class TfrmPassword;

// The single-instance windows of the program, each created the first time it
// is needed (so the program starts with the login window alone) and from then
// on only ever shown and hidden. Moving from one to another always shows the
// next window first and then hides the current one.
class Finestre : public QObject
{
    Q_OBJECT

public:
    Finestre();
    ~Finestre() override;

    TfrmPassword* frmPassword();
    TfrmAvvio* frmAvvio();
    TfrmCambiaPassword* frmCambiaPassword();
    TfrmCreaFumetti* frmCreaFumetti();
    TfrmApriFumetti* frmApriFumetti();
    TfrmFumetti* frmFumetti();

    // The window the program opens on, the login window: no other window can
    // be reached without passing it.
    QWidget* principale();

    void terminaProgramma();

signals:
    void programmaTerminato();

private:
    std::unique_ptr<TfrmPassword> m_password;
    std::unique_ptr<TfrmAvvio> m_avvio;
    std::unique_ptr<TfrmCambiaPassword> m_cambiaPassword;
    std::unique_ptr<TfrmCreaFumetti> m_creaFumetti;
    std::unique_ptr<TfrmApriFumetti> m_apriFumetti;
    std::unique_ptr<TfrmFumetti> m_fumetti;
};
