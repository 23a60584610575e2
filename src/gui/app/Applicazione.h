#pragma once

#include <QApplication>

#include <exception>

// The application object. A failure that no window handles ends up here and is
// shown in an error box with its own text; the program goes on.
class Applicazione : public QApplication
{
    Q_OBJECT

public:
    Applicazione(int& argc, char** argv);

    bool notify(QObject* destinatario, QEvent* evento) override;

    // Qt's own buttons and dialogs in Italian, and the names of keys as an
    // Italian keyboard prints them.
    static void caricaTraduzioni();

private:
    static void mostraErrore(const std::exception& errore);
};
