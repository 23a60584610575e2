/*
 * Shows a collection's cover photos in turn. A six-second timer, started on each showing, clicks a
 * hidden forward button. Each click opens the collection file, reads the card after the one in
 * m_posizione and shows its photo, or the placeholder if it has none. m_posizione keeps the last
 * card number as text, so a new showing carries on from where the walk stopped.
 */
#include "gui/search/Slideshow_Fumetti.h"

#include "core/storage/ArchivioSchede.h"
#include "core/storage/CartellaProgramma.h"
#include "core/storage/ErroreArchivio.h"
#include "core/storage/Testo.h"
#include "grafica/editor/Foto.h"
#include "grafica/editor/FotoScheda.h"
#include "gui/ui/Aspetto.h"
#include "gui/ui/Immagine.h"
#include "gui/ui/Messaggi.h"
#include "gui/ui/VistaFoto.h"

#include <QScopedValueRollback>

TfrmSlideshow_Fumetti::TfrmSlideshow_Fumetti(QWidget* proprietario)
    : FinestraFoto(proprietario, "frmSlideshow_Fumetti", " Slide Show Zevodudu Ruviroz")
{
    m_segnaposto =
        Aspetto::disegnaRisorsa(QStringLiteral(":/ricerca/slideshow_attesa.svg"), QSize(800, 600), Qt::white);

    // The forward button is never seen: the timer clicks it.
    auto* avanti = new Immagine(pannello(), QStringLiteral("cmdAvanti"),
                                QStringLiteral(":/ricerca/avanti_nascosto.svg"), QRect(0, 0, 37, 39), true);
    avanti->hide();
    connect(avanti, &Immagine::clicked, this, &TfrmSlideshow_Fumetti::cmdAvantiClick);

    m_timer.setObjectName(QStringLiteral("Timer"));
    m_timer.setInterval(Intervallo);
    connect(&m_timer, &QTimer::timeout, avanti, &Immagine::click);
}

void TfrmSlideshow_Fumetti::impostaRaccolta(const QString& nome, const QString& file)
{
    m_nome = nome;
    m_file = file;
}

QImage TfrmSlideshow_Fumetti::foto() const
{
    return vista()->immagine();
}

void TfrmSlideshow_Fumetti::mostrataDalProgramma()
{
    FinestraFoto::mostrataDalProgramma();
    // The placeholder fills the first six seconds, until the first tick.
    vista()->impostaImmagine(m_segnaposto);
    m_timer.start();
}

void TfrmSlideshow_Fumetti::cmdAvantiClick()
{
    // A tick that falls while a step, or its message box, is under way is
    // dropped: steps never run inside one another.
    if (m_passoInCorso)
        return;
    // The rollback clears the flag on every way out, including early returns and exceptions.
    const QScopedValueRollback<bool> inCorso(m_passoInCorso, true);
    try {
        ArchivioSchede archivio;
        archivio.ApriArchivio(Rifila(m_file));
        if (Rifila(m_posizione).isEmpty())
            m_posizione = QStringLiteral("0");
        const qint64 posizione = m_posizione.toLongLong();
        const qint64 conteggio = archivio.ContaSchede();
        // An empty file ends the show: the timer stops so no further step runs, the user is told,
        // and the window closes.
        if (conteggio == 0) {
            m_posizione.clear();
            archivio.ChiudiArchivio();
            m_timer.stop();
            Messaggi::informazione(this, QStringLiteral("L'archivio non contiene nessuna scheda."));
            close();
            return;
        }
        if (posizione < conteggio) {
            // Cards are numbered from 1, so a step from position p reads card p + 1 and stores
            // that number. With 3 cards the stored positions run 1, 2, 3, then 0 for the pause,
            // then 1 again.
            archivio.LeggiScheda(posizione + 1, m_scheda);
            m_posizione = QString::number(posizione + 1);
            archivio.ChiudiArchivio();
            subApriFoto();
        } else {
            // The last card stays on screen for one more step.
            m_posizione = QStringLiteral("0");
            archivio.ChiudiArchivio();
        }
    } catch (const ErroreArchivio&) {
        Messaggi::errore(this, ErroreArchivio::messaggioAccesso());
    }
}

void TfrmSlideshow_Fumetti::subApriFoto()
{
    Foto foto;
    // The photo is read only when the photo folder is ready. Its file is picked by the collection
    // name and the card number just stored.
    if (FotoScheda::preparaCartella())
        foto = Foto::leggi(CartellaProgramma::percorsoFoto(m_nome, m_posizione));
    // A missing or unreadable photo shows the placeholder, rather than leaving the previous cover
    // on screen.
    vista()->impostaFoto(foto.isNull() ? Foto(m_segnaposto) : foto);
}
