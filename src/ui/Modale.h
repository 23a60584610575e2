#pragma once

#include <functional>

class QDialog;

// Every modal window of the program is run through here. Tests set a driver
// in advance: the window is then shown without a local event loop and handed
// to the driver, which works it and closes it, so no test waits on a real
// modal window.
class Modale
{
public:
    using Conducente = std::function<void(QDialog*)>;

    // Shows the window modally and returns its result.
    static int esegui(QDialog* dialogo);

    static void impostaConducente(Conducente conducente);
};
