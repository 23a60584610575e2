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

// The single-instance windows of the program, created once in a fixed order
// and only ever shown and hidden. Moving from one to another always shows the
// next window first and then hides the current one.
class Finestre : public QObject
{
    Q_OBJECT

public:
    Finestre();
    ~Finestre() override;

    TfrmPassword* frmPassword() const { return m_password.get(); }
    TfrmAvvio* frmAvvio() const { return m_avvio.get(); }
    TfrmCambiaPassword* frmCambiaPassword() const { return m_cambiaPassword.get(); }
    TfrmCreaFumetti* frmCreaFumetti() const { return m_creaFumetti.get(); }
    TfrmApriFumetti* frmApriFumetti() const { return m_apriFumetti.get(); }
    TfrmFumetti* frmFumetti() const { return m_fumetti.get(); }

    // The window the program opens on, the login window: no other window can
    // be reached without passing it.
    QWidget* principale() const;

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
