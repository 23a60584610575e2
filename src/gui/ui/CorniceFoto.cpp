#include "gui/ui/CorniceFoto.h"

#include "gui/ui/Colori.h"

#include <QClipboard>
#include <QDragEnterEvent>
#include <QGuiApplication>
#include <QImageReader>
#include <QMimeData>
#include <QPainter>

namespace {

// The first file of dati when it is a local file that holds a picture (only
// its header is read), otherwise an empty string.
QString FileImmagine(const QMimeData* dati)
{
    if (dati == nullptr || !dati->hasUrls() || dati->urls().isEmpty())
        return {};
    const QUrl url = dati->urls().constFirst();
    if (!url.isLocalFile())
        return {};
    const QString percorso = url.toLocalFile();
    return QImageReader::imageFormat(percorso).isEmpty() ? QString() : percorso;
}

} // namespace

CorniceFoto::CorniceFoto(QWidget* genitore, const QString& nome) : VistaFoto(genitore, nome)
{
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
}

bool CorniceFoto::accettabile(const QMimeData* dati)
{
    return !FileImmagine(dati).isEmpty() || (dati != nullptr && dati->hasImage());
}

bool CorniceFoto::proponi(const QMimeData* dati)
{
    // A file comes first: its own bytes are better than a decoded copy that
    // a file manager may put beside it.
    if (const QString percorso = FileImmagine(dati); !percorso.isEmpty()) {
        emit fileProposto(percorso);
        return true;
    }
    if (dati != nullptr && dati->hasImage()) {
        const QImage immagine = qvariant_cast<QImage>(dati->imageData());
        if (!immagine.isNull()) {
            emit immagineProposta(immagine);
            return true;
        }
    }
    return false;
}

void CorniceFoto::paintEvent(QPaintEvent* evento)
{
    VistaFoto::paintEvent(evento);
    if (!m_trascinamento && !hasFocus())
        return;
    QPainter pittore(this);
    pittore.setBrush(Qt::NoBrush);
    if (m_trascinamento)
        pittore.setPen(QPen(Colori::BluScuro, 3));
    else
        pittore.setPen(QPen(Colori::BluScuro, 1, Qt::DotLine));
    pittore.drawRect(rect().adjusted(1, 1, -2, -2));
}

void CorniceFoto::keyPressEvent(QKeyEvent* evento)
{
    if (evento->matches(QKeySequence::Paste)) {
        proponi(QGuiApplication::clipboard()->mimeData());
        evento->accept();
        return;
    }
    VistaFoto::keyPressEvent(evento);
}

void CorniceFoto::dragEnterEvent(QDragEnterEvent* evento)
{
    if (!accettabile(evento->mimeData()))
        return;
    evento->setDropAction(Qt::CopyAction);
    evento->accept();
    m_trascinamento = true;
    update();
}

void CorniceFoto::dragMoveEvent(QDragMoveEvent* evento)
{
    // Delivered only after an accepted entry. Always a copy, whatever the
    // source proposes: a move would take the file away from the file manager.
    evento->setDropAction(Qt::CopyAction);
    evento->accept();
}

void CorniceFoto::dragLeaveEvent(QDragLeaveEvent*)
{
    m_trascinamento = false;
    update();
}

void CorniceFoto::dropEvent(QDropEvent* evento)
{
    m_trascinamento = false;
    update();
    if (!proponi(evento->mimeData()))
        return;
    evento->setDropAction(Qt::CopyAction);
    evento->accept();
}

void CorniceFoto::focusInEvent(QFocusEvent* evento)
{
    VistaFoto::focusInEvent(evento);
    update();
}

void CorniceFoto::focusOutEvent(QFocusEvent* evento)
{
    VistaFoto::focusOutEvent(evento);
    update();
}
