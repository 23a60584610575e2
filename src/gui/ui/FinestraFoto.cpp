#include "FinestraFoto.h"

#include "Aspetto.h"
#include "VistaFoto.h"
#include "app/ImpostazioniFormato.h"

#include <QLayout>
#include <QMouseEvent>
#include <QScreen>
#include <QShowEvent>

FinestraFoto::FinestraFoto(QWidget* proprietario, const QString& nome, const QString& titolo)
    : QDialog(proprietario)
{
    ImpostazioniFormato::applica();
    m_panContainer = Aspetto::preparaFinestra(this, nome, titolo, QColor(0x46, 0x82, 0xB4), Qt::white,
                                              QSize(1, 1), QStringLiteral("panContainer"));
    // The panel and the photo get their size when the window is shown, from
    // the screen it is shown on.
    setWindowState(Qt::WindowMaximized);
    m_panContainer->installEventFilter(this);
    m_imgFoto = new VistaFoto(m_panContainer, QStringLiteral("imgFoto"));
    m_imgFoto->setCursor(Qt::PointingHandCursor);
    connect(m_imgFoto, &VistaFoto::clic, this, &FinestraFoto::imgFotoClick);
}

void FinestraFoto::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    if (evento->spontaneous())
        return;
    // The whole screen less a margin, whatever part of it the window gets.
    const QSize area = screen()->size() - QSize(60, 90);
    m_panContainer->setFixedSize(area);
    m_imgFoto->setGeometry(QRect(QPoint(0, 0), area));
    // Centred now, not on the next pass of the event loop: the first paint
    // already shows the photo in its place.
    layout()->activate();
}

bool FinestraFoto::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == m_panContainer && evento->type() == QEvent::MouseButtonRelease &&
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
