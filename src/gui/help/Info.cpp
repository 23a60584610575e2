/*
 * Builds the about window entirely in its constructor. A rounded container holds a header logo and
 * an information area. In that area the local Testo helper stacks centred, wrapped labels at fixed
 * heights, taking their texts from Informazioni. The close button closes the window. The link
 * shows the support address from Configurazione and opens, through TMisc::Open, the command that
 * PostaAssistenza builds. Nothing is filled in after construction.
 */
#include "gui/help/Info.h"

#include "core/app/Configurazione.h"
#include "core/app/PostaAssistenza.h"
#include "core/help/Informazioni.h"
#include "grafica/app/OpenURL.h"
#include "gui/ui/Aspetto.h"
#include "gui/ui/Collegamento.h"
#include "gui/ui/Colori.h"
#include "gui/ui/Immagine.h"
#include "gui/ui/Pulsante.h"
#include "gui/ui/Rettangolo.h"

#include <QLabel>

namespace {

// A line or a paragraph of the information area, centred across it.
QLabel* Testo(QWidget* area, const char* nome, const QString& testo, int y, int altezza,
              const QFont& carattere, const QColor& colore)
{
    auto* etichetta = new QLabel(testo, area);
    etichetta->setObjectName(QString::fromLatin1(nome));
    // The label leaves a 16-pixel margin on each side and takes its width from the area, so the
    // area must already have its size when Testo is called.
    etichetta->setGeometry(16, y, area->width() - 32, altezza);
    etichetta->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Word wrap lets a longer text, such as the description, run onto several lines within the
    // height it is given.
    etichetta->setWordWrap(true);
    etichetta->setFont(carattere);
    Aspetto::coloreTesto(etichetta, colore);
    return etichetta;
}

} // namespace

TfrmInfo::TfrmInfo(QWidget* proprietario)
    : FinestraBase(proprietario,
                   FormaFinestra::dialogo("frmInfo", " Informazioni su Albografo", Qt::black, Qt::white,
                                          {473, 579}, {473, 579}, FormaFinestra::Centro::Schermo))
{
    QWidget* pannello = this->pannello();

    // The container is a child of the panel. The header, logo and information area are children of
    // the container, so their rectangles are measured from the container's corner at (15, 15).
    auto* contenitore = new Rettangolo(pannello, QStringLiteral("panContainer"), QRect(15, 15, 442, 490),
                                       Colori::Contenitore, Colori::Acciaio);
    contenitore->impostaGradiente(Qt::white);
    contenitore->impostaRaggio(8);
    auto* testata = new Rettangolo(contenitore, QStringLiteral("shpSfondo"), QRect(8, 8, 425, 72), Qt::white,
                                   Colori::Testata);
    testata->impostaRaggio(6);
    new Immagine(contenitore, QStringLiteral("imgLogo"), QStringLiteral(":/aiuto/logo_info.svg"),
                 QRect(24, 16, 392, 54), false);

    // The information area, from (8, 90) to (433, 479).
    auto* area = new Rettangolo(contenitore, QStringLiteral("shpInformazioni"), QRect(8, 90, 425, 389),
                                Qt::white, Colori::Sezione);
    area->impostaRaggio(6);
    new Immagine(area, QStringLiteral("icoIcona"), QStringLiteral(":/avvio/icona_app.svg"),
                 QRect(172, 14, 80, 80), false);
    new Immagine(area, QStringLiteral("icoNome"), QStringLiteral(":/avvio/nome.svg"), QRect(37, 98, 351, 36),
                 false);
    Testo(area, "lblSottotitolo", Informazioni::sottotitolo(), 140, 20, Aspetto::verdana(14, true),
          Colori::BluScuro);
    Testo(area, "lblVersione", Informazioni::versione(), 162, 18, Aspetto::verdana(12), Colori::Didascalia);
    // The rule is 300 pixels wide and 1 high. It is centred in the 425-pixel area: (425 − 300) / 2
    // is 62.5, so it sits at 62.
    new Rettangolo(area, QStringLiteral("shpRiga01"), QRect(62, 190, 300, 1), Colori::Sezione);
    Testo(area, "lblDescrizione", Informazioni::descrizione(), 202, 84, Aspetto::verdana(12),
          Colori::Didascalia);
    new Rettangolo(area, QStringLiteral("shpRiga02"), QRect(62, 294, 300, 1), Colori::Sezione);
    Testo(area, "lblSito", Informazioni::rigaSito(), 306, 18, Aspetto::verdana(12, true), Colori::Didascalia);
    Testo(area, "lblAssistenza", Informazioni::rigaAssistenza(), 328, 18, Aspetto::verdana(12, true),
          Colori::Didascalia);
    Testo(area, "lblCopyright", Informazioni::copyright(), 356, 16, Aspetto::verdana(11), Colori::Acciaio);

    auto* chiudi = new Pulsante(pannello, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"),
                                QRect(280, 504, 161, 41));
    connect(chiudi, &QPushButton::clicked, this, &TfrmInfo::btnChiudiClick);
    auto* posta = new Collegamento(pannello, QStringLiteral("lnkWeb"), Configurazione::EmailAssistenza(),
                                   QPoint(46, 528), QStringLiteral("imgEmail"),
                                   QStringLiteral(":/aiuto/email.svg"), QRect(15, 531, 23, 16));
    connect(posta, &Collegamento::attivato, this, &TfrmInfo::lnkWebClick);
}

void TfrmInfo::lnkWebClick()
{
    // The link shows the address from Configurazione, but what opens is the separate command that
    // PostaAssistenza builds.
    TMisc::Open(PostaAssistenza::comando());
}

void TfrmInfo::btnChiudiClick()
{
    close();
}
