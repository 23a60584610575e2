#include "gui/ui/FinestraFoto.h"

#include "gui/ui/Colori.h"
#include "gui/ui/VistaFoto.h"

#include <QLayout>
#include <QMouseEvent>
#include <QScreen>

FinestraFoto::FinestraFoto(QWidget* proprietario, const char* nome, const char* titolo)
    // The panel is sized when the window is shown, from the screen it is shown on.
    : FinestraBase(proprietario, FormaFinestra::massimizzata(nome, titolo, Colori::Acciaio, Qt::white, {1, 1},
                                                             "panContainer"))
{
    pannello()->installEventFilter(this);
    m_imgFoto = new VistaFoto(pannello(), QStringLiteral("imgFoto"));
    m_imgFoto->setCursor(Qt::PointingHandCursor);
    connect(m_imgFoto, &VistaFoto::clic, this, &FinestraFoto::imgFotoClick);
}

void FinestraFoto::mostrataDalProgramma()
{
    // The whole screen less a margin, whatever part of it the window gets.
    const QSize area = screen()->size() - QSize(60, 90);
    pannello()->setFixedSize(area);
    m_imgFoto->setGeometry(QRect(QPoint(0, 0), area));
    // Centred now, not on the next pass of the event loop: the first paint
    // already shows the photo in its place.
    layout()->activate();
}

bool FinestraFoto::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == pannello() && evento->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton)
        panContainerClick();
    return QDialog::eventFilter(oggetto, evento);
}

void FinestraFoto::imgFotoClick()
{
    close();
}

void FinestraFoto::panContainerClick()
{
    close();
}
