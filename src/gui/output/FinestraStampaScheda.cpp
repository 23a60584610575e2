/*
 * Builds the controls that the print and preview windows of a card share, and runs their common
 * action. The constructor lays out the artwork and buttons from a Variante, plus two hidden photo
 * views: imgTemp holds a placeholder drawn once, and imgLogo receives the card's photo.
 * impostaScheda only stores the card's name, texts and photo. When the window is shown, the photo
 * (or the placeholder when it is null) goes into imgLogo. The print button then fills a
 * ReportScheda from these, passes the prepared report to the subclass's esegui, and closes the
 * window with accept whatever the outcome.
 */
#include "gui/output/FinestraStampaScheda.h"

#include "grafica/output/ReportScheda.h"
#include "gui/ui/Aspetto.h"
#include "gui/ui/Colori.h"
#include "gui/ui/Immagine.h"
#include "gui/ui/Messaggi.h"
#include "gui/ui/Pulsante.h"
#include "gui/ui/Rettangolo.h"
#include "gui/ui/VistaFoto.h"

#include <exception>

namespace {

// Sizes both hidden views and the placeholder drawing, so the placeholder is made at the size of
// the view it fills.
const QSize DimensioneFoto(297, 184); // imgLogo and imgTemp

} // namespace

const QString FinestraStampaScheda::MessaggioFallimento =
    QStringLiteral("Attenzione: la visualizzazione dell'anteprima di stampa non è andata a buon "
                   "fine.\n\r\n\rSi consiglia di ridurre le dimensioni della foto.");

FinestraStampaScheda::FinestraStampaScheda(QWidget* proprietario, const Variante& variante)
    : FinestraBase(proprietario,
                   FormaFinestra::dialogo(variante.nome, variante.titolo, Colori::Finestra, Qt::white,
                                          {364, 287}, {364, 287}, FormaFinestra::Centro::Proprietario))
{
    QWidget* pannello = this->pannello();

    auto* sfondo = new Rettangolo(pannello, QStringLiteral("shpSfondo"), QRect(18, 18, 326, 215), Qt::white,
                                  Colori::Sezione);
    sfondo->impostaRaggio(6);
    new Immagine(pannello, QStringLiteral("icoInf01"), QString::fromLatin1(variante.intestazione),
                 QRect(QPoint(28, 28), variante.dimensioneIntestazione), false);
    new Immagine(pannello, QStringLiteral("imgLogo01"), QStringLiteral(":/stampa/lettore.svg"),
                 QRect(280, 31, 51, 81), false);
    auto* separa =
        new Rettangolo(pannello, QStringLiteral("shpSepara"), QRect(26, 120, 311, variante.altezzaSepara),
                       variante.separaSfumata ? Colori::Acciaio : Colori::Finestra);
    // Only the shaded variant gets the gradient; the other keeps the solid Colori::Finestra chosen
    // in the constructor call above.
    if (variante.separaSfumata)
        separa->impostaGradiente(Qt::white);
    new Immagine(pannello, QStringLiteral("imgSezione04"), QString::fromLatin1(variante.stampante),
                 QRect(QPoint(30, 140), variante.dimensioneStampante), false);
    new Immagine(pannello, QStringLiteral("icoInf02"), QString::fromLatin1(variante.istruzioni),
                 variante.postoIstruzioni, false);

    auto* annulla = new Pulsante(pannello, QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"),
                                 QRect(18, 243, 145, 28));
    m_btnStampa = new Pulsante(pannello, QStringLiteral("btnStampa"), QString::fromUtf8(variante.azione),
                               QRect(200, 243, 145, 28));
    connect(annulla, &QPushButton::clicked, this, &FinestraStampaScheda::btnAnnullaClick);
    connect(m_btnStampa, &QPushButton::clicked, this, &FinestraStampaScheda::btnStampaClick);

    // Never shown: the photo to print, and the picture it falls back on.
    m_imgLogo = new VistaFoto(pannello, QStringLiteral("imgLogo"));
    m_imgLogo->resize(DimensioneFoto);
    m_imgLogo->hide();
    m_imgTemp = new VistaFoto(pannello, QStringLiteral("imgTemp"));
    m_imgTemp->resize(DimensioneFoto);
    m_imgTemp->hide();
    // Drawn once, on white; mostrataDalProgramma copies this picture into imgLogo whenever the
    // card has no photo.
    m_imgTemp->impostaImmagine(
        Aspetto::disegnaRisorsa(QStringLiteral(":/stampa/segnaposto.svg"), DimensioneFoto, Qt::white));
}

void FinestraStampaScheda::impostaScheda(const QString& nomeRaccolta, const QStringList& testi,
                                         const Foto& foto)
{
    // Only stored here. The photo reaches imgLogo in mostrataDalProgramma, so it must be set
    // before the window is shown, while the name and texts are read only at the click.
    m_nomeRaccolta = nomeRaccolta;
    m_testi = testi;
    m_foto = foto;
}

void FinestraStampaScheda::mostrataDalProgramma()
{
    // A photo that cannot be copied gives way to the placeholder, silently.
    m_imgLogo->impostaFoto(m_foto.isNull() ? m_imgTemp->foto() : m_foto);
    // Focus starts on the action button, so the keyboard acts on it rather than on Annulla.
    m_btnStampa->setFocus();
}

void FinestraStampaScheda::btnStampaClick()
{
    try {
        ReportScheda report;
        // Reads the photo from imgLogo, not m_foto, so a card without a photo prints with the
        // placeholder.
        report.riempi(m_nomeRaccolta, m_testi, m_imgLogo->foto());
        // The only step that differs between the two windows; the prepared report goes straight to
        // the subclass.
        esegui(report.prepara());
    } catch (const std::exception&) {
        // Whatever failed (the report, the drawing, the printer, the memory
        // for a huge photo), the user hears the one message and the editor
        // stays as it was.
        Messaggi::avviso(this, MessaggioFallimento);
    }
    // Printed, previewed, cancelled or failed: the window has done its part.
    accept();
}

void FinestraStampaScheda::btnAnnullaClick()
{
    // A window closed here ends rejected. btnStampaClick accepts even after a failure, so the
    // result tells the caller only which button was used.
    reject();
}
