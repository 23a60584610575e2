#pragma once

#include <QStringList>

#include <functional>

class QDialog;

// Every window that the program opens for one use (the zoom, the attached
// files and the dialogs to come) is run here: shown modally, the way it is
// meant to open (maximised or not), until it closes. The window that opens it
// owns the instance and destroys it afterwards.
// Tests switch on the rehearsal mode: no modal loop runs; the window is shown
// and handed to the pilot set in advance, which plays the user; once the
// pilot is done the window is closed if it is still open.
class FinestreModali
{
public:
    using Pilota = std::function<void(QDialog& finestra)>;

    // The window's result (QDialog::Accepted or Rejected).
    static int esegui(QDialog& finestra);

    // Rehearsal mode for tests.
    static void modalitaProva(bool attiva);
    static void impostaPilotaSuccessivo(Pilota pilota);
    // The object names of the windows opened so far, forgotten once taken.
    static QStringList prendiAperte();
};
