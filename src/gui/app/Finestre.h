#pragma once

#include <QObject>

#include <memory>

class QWidget;
class TfrmApriFumetti;
class TfrmAvvio;
class TfrmCreaFumetti;
class TfrmFumetti;

// The single-instance windows of the program, created once in a fixed order
// and only ever shown and hidden. Moving from one to another always shows the
// next window first and then hides the current one.
class Finestre : public QObject
{
    Q_OBJECT

public:
    Finestre();
    ~Finestre() override;

    TfrmAvvio* frmAvvio() const { return m_avvio.get(); }
    TfrmCreaFumetti* frmCreaFumetti() const { return m_creaFumetti.get(); }
    TfrmApriFumetti* frmApriFumetti() const { return m_apriFumetti.get(); }
    TfrmFumetti* frmFumetti() const { return m_fumetti.get(); }

    // The window the program opens on.
    QWidget* principale() const;

    void terminaProgramma();

signals:
    void programmaTerminato();

private:
    std::unique_ptr<TfrmAvvio> m_avvio;
    std::unique_ptr<TfrmCreaFumetti> m_creaFumetti;
    std::unique_ptr<TfrmApriFumetti> m_apriFumetti;
    std::unique_ptr<TfrmFumetti> m_fumetti;
};
