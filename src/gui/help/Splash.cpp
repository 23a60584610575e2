#include "gui/help/Splash.h"

#include "core/app/Configurazione.h"
#include "core/help/Informazioni.h"
#include "grafica/app/OpenURL.h"
#include "gui/ui/Collegamento.h"
#include "gui/ui/Colori.h"
#include "gui/ui/Immagine.h"
#include "gui/ui/Pulsante.h"
#include "gui/ui/Rettangolo.h"

TfrmSplash::TfrmSplash(QWidget* proprietario)
    : FinestraBase(proprietario,
                   FormaFinestra::dialogo(
                       "frmSplash", " Albografo - © Zevodudu Ruviroz. Tutti i diritti riservati.", Qt::white,
                       Colori::Marchio, {661, 467}, {642, 448}, FormaFinestra::Centro::Proprietario))
{
    QWidget* pannello = this->pannello();

    // The last argument is false here; the export window passes true for its clickable command
    // images.
    new Immagine(pannello, QStringLiteral("imgLogo"), QStringLiteral(":/aiuto/banner.svg"),
                 QRect(8, 8, 625, 380), false);
    // Dark-blue link text would be lost on the dark foot of the background:
    // the link and the button stand on a light plate.
    auto* piede = new Rettangolo(pannello, QStringLiteral("shpPiede"), QRect(4, 394, 634, 48), Qt::white,
                                 Colori::Sezione);
    piede->impostaGradiente(Colori::Foto);
    piede->impostaRaggio(6);
    // The link shows the site's name from Informazioni, while lnkWebClick opens the address from
    // Configurazione.
    auto* sito =
        new Collegamento(pannello, QStringLiteral("lnkWeb"), Informazioni::nomeSito(), QPoint(54, 409),
                         QStringLiteral("imgWeb"), QStringLiteral(":/aiuto/web.svg"), QRect(8, 400, 39, 36));
    connect(sito, &Collegamento::attivato, this, &TfrmSplash::lnkWebClick);
    auto* chiudi = new Pulsante(pannello, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"),
                                QRect(473, 402, 160, 34));
    connect(chiudi, &QPushButton::clicked, this, &TfrmSplash::btnChiudiClick);
}

void TfrmSplash::lnkWebClick()
{
    TMisc::Open(Configurazione::SitoProduttore());
}

void TfrmSplash::btnChiudiClick()
{
    close();
}
