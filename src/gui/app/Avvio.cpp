#include "gui/app/Avvio.h"

#include "core/app/Configurazione.h"
#include "grafica/app/OpenURL.h"
#include "gui/help/Guida.h"
#include "gui/help/Info.h"
#include "gui/help/Splash.h"
#include "gui/ui/Colori.h"
#include "gui/ui/FinestreModali.h"
#include "gui/ui/Immagine.h"
#include "gui/ui/Rettangolo.h"
#include "gui/ui/Scorciatoie.h"

#include <QCloseEvent>
#include <QKeySequence>

TfrmAvvio::TfrmAvvio()
    : FinestraBase(nullptr, FormaFinestra::massimizzata("frmAvvio", " Albografo", Colori::Avvio, Qt::white,
                                                        {995, 692}))
{
    QWidget* pannello = this->pannello();

    new Rettangolo(pannello, QStringLiteral("shpPagina"), QRect(4, 4, 986, 684), Qt::white);

    struct Posto
    {
        const char* nome;
        const char* risorsa;
        QRect posto;
        void (TfrmAvvio::*gestore)();
    };
    // Each entry gives the object name, the resource under :/avvio/, the position and a handler or
    // null. A null handler makes a plain picture that cannot be clicked. Crea and apri each have a
    // picture and a button that share one handler.
    const Posto posti[] = {
        {"icoNome", "nome", {188, 22, 671, 68}, nullptr},
        {"icoIcona", "icona", {112, 15, 55, 80}, nullptr},
        {"imgSottotitolo", "sottotitolo", {17, 104, 961, 22}, nullptr},
        {"imgCrea", "crea", {68, 154, 368, 368}, &TfrmAvvio::imgCreaClick},
        {"btnCrea", "btn_crea", {30, 530, 442, 79}, &TfrmAvvio::imgCreaClick},
        {"imgApri", "apri", {560, 154, 368, 368}, &TfrmAvvio::imgApriClick},
        {"btnApri", "btn_apri", {522, 530, 442, 79}, &TfrmAvvio::imgApriClick},
        {"imgSito", "sito", {17, 628, 961, 22}, &TfrmAvvio::imgSitoClick},
        {"imgInfo", "info", {14, 14, 30, 30}, &TfrmAvvio::imgInfoClick},
        {"imgGuida", "guida", {952, 16, 29, 28}, &TfrmAvvio::imgGuidaClick},
        {"imgCopyright", "copyright", {16, 660, 23, 22}, &TfrmAvvio::imgCopyrightClick},
        {"imgEsci", "esci", {960, 662, 17, 18}, &TfrmAvvio::imgEsciClick},
    };
    for (const Posto& p : posti) {
        auto* immagine = new Immagine(pannello, QString::fromLatin1(p.nome),
                                      QStringLiteral(":/avvio/%1.svg").arg(QLatin1String(p.risorsa)), p.posto,
                                      p.gestore != nullptr);
        if (p.gestore)
            connect(immagine, &Immagine::clicked, this, p.gestore);
        // F1 goes only to the entry whose handler is imgGuidaClick, the help picture.
        if (p.gestore == &TfrmAvvio::imgGuidaClick)
            Scorciatoie::aggiungi(this, immagine, QKeySequence(Qt::Key_F1));
    }
}

void TfrmAvvio::imgCreaClick()
{
    emit creazioneChiesta();
}

void TfrmAvvio::imgApriClick()
{
    emit aperturaChiesta();
}

void TfrmAvvio::imgGuidaClick()
{
    TfrmGuida::mostra(this, ArgomentiGuida::Argomento::Generale);
}

void TfrmAvvio::imgInfoClick()
{
    // The info and splash windows live on the stack and run modally, so each click builds a fresh
    // one.
    TfrmInfo info(this);
    FinestreModali::esegui(info);
}

void TfrmAvvio::imgCopyrightClick()
{
    TfrmSplash splash(this);
    FinestreModali::esegui(splash);
}

void TfrmAvvio::imgSitoClick()
{
    TMisc::Open(Configurazione::SitoProduttore());
}

void TfrmAvvio::imgEsciClick()
{
    emit uscitaChiesta();
}

void TfrmAvvio::closeEvent(QCloseEvent* evento)
{
    // The close is accepted, and the signal leaves it to whoever listens to end the program.
    evento->accept();
    emit uscitaChiesta();
}
