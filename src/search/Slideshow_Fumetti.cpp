/*
 * A maximized dialog that shows the photos of a collection's cards one after another. A timer
 * clicks a hidden forward button, and each click opens the collection file, advances the stored
 * position by one, reads that card and shows its photo or a placeholder. The position is kept as
 * text between steps and wraps to the start after the last card. A left click on the picture or on
 * its container closes the dialog with accept. impostaRaccolta must set the name and file before
 * the dialog is shown.
 */
#include "Slideshow_Fumetti.h"

#include "app/ImpostazioniFormato.h"
#include "editor/Foto.h"
#include "editor/FotoScheda.h"
#include "storage/ArchivioSchede.h"
#include "storage/CartellaProgramma.h"
#include "storage/ErroreArchivio.h"
#include "storage/Testo.h"
#include "ui/Aspetto.h"
#include "ui/Immagine.h"
#include "ui/Messaggi.h"
#include "ui/VistaFoto.h"

#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScreen>

TfrmSlideshow_Fumetti::TfrmSlideshow_Fumetti(QWidget* proprietario) : QDialog(proprietario)
{
    ImpostazioniFormato::applica();
    m_panContainer = Aspetto::preparaFinestra(
        this, QStringLiteral("frmSlideshow_Fumetti"), QStringLiteral(" Slide Show Zevodudu Ruviroz"),
        QColor(0x46, 0x82, 0xB4), Qt::white, QSize(1, 1), QStringLiteral("panContainer"));
    setWindowState(Qt::WindowMaximized);
    // The filter lets a click on the container around the picture close the dialog too.
    m_panContainer->installEventFilter(this);

    m_segnaposto =
        Aspetto::disegnaRisorsa(QStringLiteral(":/ricerca/slideshow_attesa.svg"), QSize(800, 600), Qt::white);
    m_imgFoto = new VistaFoto(m_panContainer, QStringLiteral("imgFoto"));
    m_imgFoto->setCursor(Qt::PointingHandCursor);
    connect(m_imgFoto, &VistaFoto::clic, this, &QDialog::accept);

    // The forward button is never seen: the timer clicks it.
    auto* avanti = new Immagine(m_panContainer, QStringLiteral("cmdAvanti"),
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
    return m_imgFoto->immagine();
}

void TfrmSlideshow_Fumetti::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // Spontaneous shows come from the window system, for example a restore from minimized. Only
    // the program's own show lays out the area, puts up the placeholder and starts the timer.
    if (evento->spontaneous())
        return;
    const QSize schermo = screen()->size();
    // The picture area is the screen less 60 pixels across and 90 down; for example, 1920×1080
    // gives 1860×990.
    const QSize area(schermo.width() - 60, schermo.height() - 90);
    m_panContainer->setFixedSize(area);
    m_imgFoto->setGeometry(QRect(QPoint(0, 0), area));
    m_imgFoto->impostaImmagine(m_segnaposto);
    m_timer.start();
}

bool TfrmSlideshow_Fumetti::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == m_panContainer && evento->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton)
        accept();
    // The click is passed on, not consumed.
    return QDialog::eventFilter(oggetto, evento);
}

void TfrmSlideshow_Fumetti::cmdAvantiClick()
{
    // A tick that falls while a step, or its message box, is under way is
    // dropped: steps never run inside one another.
    if (m_passoInCorso)
        return;
    // The flag is restored when the function leaves, whether by return or by exception.
    const QScopedValueRollback<bool> inCorso(m_passoInCorso, true);
    try {
        ArchivioSchede archivio;
        archivio.ApriArchivio(Rifila(m_file));
        // An empty position means the show is just starting, so reading begins at the first card.
        if (Rifila(m_posizione).isEmpty())
            m_posizione = QStringLiteral("0");
        const qint64 posizione = m_posizione.toLongLong();
        const qint64 conteggio = archivio.ContaSchede();
        // For an empty collection the timer is stopped before the message box, so the show ends
        // after one notice.
        if (conteggio == 0) {
            m_posizione.clear();
            archivio.ChiudiArchivio();
            m_timer.stop();
            Messaggi::informazione(this, QStringLiteral("L'archivio non contiene nessuna scheda."));
            accept();
            return;
        }
        if (posizione < conteggio) {
            // Cards are read from 1. Position 0 reads card 1 and stores 1, so the stored position
            // is the number of the card now shown.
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
        // After an archive error only a message is shown. The timer keeps running, so the next
        // tick tries again.
        Messaggi::errore(this, ErroreArchivio::messaggioAccesso());
    }
}

void TfrmSlideshow_Fumetti::subApriFoto()
{
    Foto foto;
    if (FotoScheda::preparaCartella())
        foto = Foto::leggi(CartellaProgramma::percorsoFoto(m_nome, m_posizione));
    // A missing or unreadable photo, or a folder that cannot be prepared, falls back to the
    // placeholder.
    m_imgFoto->impostaFoto(foto.isNull() ? Foto(m_segnaposto) : foto);
}
