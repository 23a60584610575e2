/*
 * Stores and reads back artwork drawn during the build as raw pixel copies under the
 * ":/disegni-pronti/" resource folder. cerca turns a resource path and size into one copy's name
 * and keeps the picture only when its size matches. tutte decodes every copy of an artwork in that
 * folder and sorts them by area. codifica and decodifica are inverses: an 8-byte header (width,
 * height), then rows of 4-byte premultiplied ARGB pixels, all little-endian.
 */
#include "DisegniPronti.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>

namespace {

constexpr QImage::Format Formato = QImage::Format_ARGB32_Premultiplied;
// Width and height take one 32-bit word each, so the first pixel starts at byte 8.
constexpr qsizetype Intestazione = 2 * sizeof(quint32);
// Far larger than any artwork; it keeps a damaged header from asking for gigabytes.
constexpr quint32 LatoMassimo = 8192;

// ":/accesso/logo.svg" at 328 by 160 is kept as
// ":/disegni-pronti/accesso/logo.svg.328x160.argb32".
QString RisorsaPronta(const QString& risorsa, const QSize& dimensione)
{
    // mid(2) drops ":/" so that the artwork's path nests under the copies' folder.
    return QStringLiteral(":/disegni-pronti/%1.%2x%3.argb32")
        .arg(risorsa.mid(2))
        .arg(dimensione.width())
        .arg(dimensione.height());
}

// A copy's picture; a null image when there is none or it is damaged.
QImage Leggi(const QString& copia)
{
    QFile file(copia);
    return file.open(QIODevice::ReadOnly) ? DisegniPronti::decodifica(file.readAll()) : QImage();
}

} // namespace

QImage DisegniPronti::cerca(const QString& risorsa, const QSize& dimensione)
{
    if (!risorsa.startsWith(QLatin1String(":/")))
        return {};
    const QImage immagine = Leggi(RisorsaPronta(risorsa, dimensione));
    // A copy whose header names another size is treated as absent.
    return immagine.size() == dimensione ? immagine : QImage();
}

QList<QImage> DisegniPronti::tutte(const QString& risorsa)
{
    if (!risorsa.startsWith(QLatin1String(":/")))
        return {};
    const QFileInfo origine(risorsa.mid(2));
    const QDir cartella(QStringLiteral(":/disegni-pronti/") + origine.path());
    // Picked by hand rather than by a name filter, whose pattern would be
    // compiled while the program starts.
    const QString prima = origine.fileName() + QLatin1Char('.');
    QList<QImage> immagini;
    for (const QString& nome : cartella.entryList(QDir::Files)) {
        // The dot after the file name keeps another artwork whose name merely begins the same from
        // matching.
        if (!nome.startsWith(prima) || !nome.endsWith(QLatin1String(".argb32")))
            continue;
        QImage immagine = Leggi(cartella.filePath(nome));
        if (!immagine.isNull())
            immagini << std::move(immagine);
    }
    std::sort(immagini.begin(), immagini.end(), [](const QImage& a, const QImage& b) {
        // Pixel count decides the order: a 16x16 copy (256) comes before a 32x32 one (1024).
        return a.width() * a.height() < b.width() * b.height();
    });
    return immagini;
}

QByteArray DisegniPronti::codifica(const QImage& immagine)
{
    const QImage pixel = immagine.convertToFormat(Formato);
    QByteArray dati;
    QDataStream flusso(&dati, QIODevice::WriteOnly);
    flusso.setByteOrder(QDataStream::LittleEndian);
    flusso << quint32(pixel.width()) << quint32(pixel.height());
    const qsizetype riga = qsizetype(pixel.width()) * 4;
    // Growing the array after the header keeps those 8 bytes and makes room for the pixels, which
    // are written in place rather than through the stream.
    dati.resize(Intestazione + riga * pixel.height());
    char* destinazione = dati.data() + Intestazione;
    for (int y = 0; y < pixel.height(); ++y)
        qToLittleEndian<quint32>(pixel.constScanLine(y), pixel.width(), destinazione + riga * y);
    return dati;
}

QImage DisegniPronti::decodifica(const QByteArray& dati)
{
    quint32 larghezza = 0;
    quint32 altezza = 0;
    QDataStream flusso(dati);
    flusso.setByteOrder(QDataStream::LittleEndian);
    flusso >> larghezza >> altezza;
    if (flusso.status() != QDataStream::Ok || larghezza == 0 || altezza == 0 || larghezza > LatoMassimo ||
        altezza > LatoMassimo)
        return {};
    const qsizetype riga = qsizetype(larghezza) * 4;
    // A 2 by 3 picture must be exactly 8 + 8 * 3 = 32 bytes; any other length is rejected as
    // damaged.
    if (dati.size() != Intestazione + riga * altezza)
        return {};
    QImage immagine(int(larghezza), int(altezza), Formato);
    if (immagine.isNull())
        return {};
    const char* pixel = dati.constData() + Intestazione;
    for (int y = 0; y < immagine.height(); ++y)
        qFromLittleEndian<quint32>(pixel + riga * y, immagine.width(), immagine.scanLine(y));
    return immagine;
}
