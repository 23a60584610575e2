#include "gui/ui/FinestreModali.h"

#include "gui/ui/Collocazione.h"

#include <QDialog>

#include <utility>

namespace {

bool g_prova = false;
QList<FinestreModali::Pilota> g_piloti;
QStringList g_aperte;

} // namespace

int FinestreModali::esegui(QDialog& finestra)
{
    // Shown the way every window of the program is, which also fills the
    // screen for a maximised window where no window manager does it.
    finestra.setWindowModality(Qt::ApplicationModal);
    Collocazione::mostra(&finestra);
    if (g_prova) {
        g_aperte.append(finestra.objectName());
        if (!g_piloti.isEmpty())
            g_piloti.takeFirst()(finestra);
        if (finestra.isVisible())
            finestra.reject();
        return finestra.result();
    }
    // Already shown, and modal since before it was: exec only runs the loop.
    return finestra.exec();
}

void FinestreModali::modalitaProva(bool attiva)
{
    g_prova = attiva;
    g_piloti.clear();
    g_aperte.clear();
}

void FinestreModali::impostaPilotaSuccessivo(Pilota pilota)
{
    g_piloti.append(std::move(pilota));
}

QStringList FinestreModali::prendiAperte()
{
    return std::exchange(g_aperte, {});
}
