#pragma once

#include <QObject>

#include <memory>

class QWidget;
class TfrmAvvio;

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

    // The window the program opens on.
    QWidget* principale() const;

    // Shows a window the way it is meant to open (maximised or not).
    static void mostra(QWidget* finestra);
    static void passa(QWidget* da, QWidget* a);
    void terminaProgramma();

signals:
    void programmaTerminato();

private:
    std::unique_ptr<TfrmAvvio> m_avvio;
};
