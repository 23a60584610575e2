#include "DisegniPronti.h"

#include <QDataStream>
#include <QFile>
#include <QtEndian>

namespace {

constexpr QImage::Format Formato = QImage::Format_ARGB32_Premultiplied;
constexpr qsizetype Intestazione = 2 * sizeof(quint32);
// Far larger than any artwork; it keeps a damaged header from asking for gigabytes.
constexpr quint32 LatoMassimo = 8192;

} // namespace

QString DisegniPronti::risorsaPronta(const QString& risorsa)
{
    // ":/accesso/logo.svg" is kept as ":/disegni-pronti/accesso/logo.svg.argb32".
    return QStringLiteral(":/disegni-pronti/") + risorsa.mid(2) + QStringLiteral(".argb32");
}

QImage DisegniPronti::cerca(const QString& risorsa, const QSize& dimensione)
{
    if (!risorsa.startsWith(QLatin1String(":/")))
        return {};
    QFile copia(risorsaPronta(risorsa));
    if (!copia.open(QIODevice::ReadOnly))
        return {};
    const QImage immagine = decodifica(copia.readAll());
    return immagine.size() == dimensione ? immagine : QImage();
}

QByteArray DisegniPronti::codifica(const QImage& immagine)
{
    const QImage pixel = immagine.convertToFormat(Formato);
    QByteArray dati;
    QDataStream flusso(&dati, QIODevice::WriteOnly);
    flusso.setByteOrder(QDataStream::LittleEndian);
    flusso << quint32(pixel.width()) << quint32(pixel.height());
    const qsizetype riga = qsizetype(pixel.width()) * 4;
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
