#include "grafica/editor/MiniaturaFoto.h"

#include "core/storage/FileAtomico.h"
#include "core/storage/Persistenza.h"
#include "grafica/editor/FotoScheda.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QtEndian>

#include <cstring>
#include <sys/stat.h>

namespace {

// The file: this mark, the photo's size and modification time and the
// length of the JPEG that follows, little-endian, then the JPEG itself.
constexpr char Marca[8] = {'A', 'L', 'B', 'O', 'M', 'I', 'N', '1'};
constexpr qsizetype Intestazione = sizeof Marca + 8 + 8 + 4;
// A thumbnail of 150 by 200 pixels is a few kilobytes; anything far larger
// is not one of ours.
constexpr qint64 DimensioneMassima = 1 << 20;
constexpr int Qualita = 85;

QByteArray Numero(qint64 valore)
{
    QByteArray byte(8, Qt::Uninitialized);
    qToLittleEndian(valore, byte.data());
    return byte;
}

} // namespace

std::optional<MiniaturaFoto::Firma> MiniaturaFoto::Firma::di(const QString& percorso)
{
    struct stat stato;
    if (::stat(QFile::encodeName(percorso).constData(), &stato) != 0 || !S_ISREG(stato.st_mode))
        return std::nullopt;
    return Firma{static_cast<qint64>(stato.st_size),
                 static_cast<qint64>(stato.st_mtim.tv_sec) * 1000000000 + stato.st_mtim.tv_nsec};
}

QImage MiniaturaFoto::riduci(const QImage& immagine)
{
    if (immagine.isNull())
        return {};
    const QSize dimensione = FotoScheda::rettangoloDisegno(immagine.size(), Riquadro).size();
    QImage ridotta(dimensione, QImage::Format_RGB32);
    // What is see-through in the photo is white, as on the editor's frame.
    ridotta.fill(Qt::white);
    QPainter pittore(&ridotta);
    pittore.setRenderHint(QPainter::SmoothPixmapTransform);
    pittore.drawImage(QRect(QPoint(0, 0), dimensione),
                      immagine.size() == dimensione
                          ? immagine
                          : immagine.scaled(dimensione, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return ridotta;
}

QImage MiniaturaFoto::grigia(const QImage& miniatura)
{
    if (miniatura.isNull())
        return {};
    QImage grigia = miniatura.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < grigia.height(); ++y) {
        auto* riga = reinterpret_cast<QRgb*>(grigia.scanLine(y));
        for (int x = 0; x < grigia.width(); ++x) {
            // Halfway to white: dark covers stay readable, none looks owned.
            const int chiaro = (qGray(riga[x]) + 255) / 2;
            riga[x] = qRgb(chiaro, chiaro, chiaro);
        }
    }
    return grigia;
}

QImage MiniaturaFoto::leggi(const QString& percorsoFoto, const QString& percorsoMiniatura)
{
    // The photo's firma is taken before it is read: a photo replaced while
    // it is read leaves a thumbnail that no longer matches it, made again
    // next time.
    const std::optional<Firma> firma = Firma::di(percorsoFoto);
    if (!firma)
        return {};
    QImage miniatura = leggiFile(percorsoMiniatura, *firma);
    if (!miniatura.isNull())
        return miniatura;

    QImageReader lettore(percorsoFoto);
    FotoScheda::preparaLettore(lettore);
    const QSize registrata = lettore.size();
    if (registrata.isEmpty())
        return {};
    // A JPEG is decoded straight at a fraction of its size (libjpeg scales
    // by eighths while it decodes), the orientation tag applied after.
    const bool girata = lettore.transformation() & QImageIOHandler::TransformationRotate90;
    const QSize mostrata = girata ? registrata.transposed() : registrata;
    const QSize ridotta = FotoScheda::rettangoloDisegno(mostrata, Riquadro).size();
    if (ridotta != mostrata)
        lettore.setScaledSize(girata ? ridotta.transposed() : ridotta);
    miniatura = riduci(lettore.read());
    if (!miniatura.isNull() && Persistenza::creaCartella(QFileInfo(percorsoMiniatura).absolutePath()))
        scrivi(percorsoMiniatura, *firma, miniatura);
    return miniatura;
}

bool MiniaturaFoto::scrivi(const QString& percorsoMiniatura, const Firma& firma, const QImage& miniatura)
{
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter scrittore(&buffer, "jpeg");
        scrittore.setQuality(Qualita);
        if (!scrittore.write(miniatura.convertToFormat(QImage::Format_RGB32)))
            return false;
    }
    QByteArray lunghezza(4, Qt::Uninitialized);
    qToLittleEndian(static_cast<quint32>(jpeg.size()), lunghezza.data());
    FileAtomico file(percorsoMiniatura);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray dati = QByteArray(Marca, sizeof Marca) + Numero(firma.dimensione) +
                            Numero(firma.modifica) + lunghezza + jpeg;
    if (file.write(dati) != dati.size()) {
        file.annulla();
        return false;
    }
    return file.conferma();
}

QImage MiniaturaFoto::leggiFile(const QString& percorsoMiniatura, const Firma& firma)
{
    QFile file(percorsoMiniatura);
    if (!file.open(QIODevice::ReadOnly) || file.size() > DimensioneMassima)
        return {};
    const QByteArray dati = file.readAll();
    if (dati.size() < Intestazione || std::memcmp(dati.constData(), Marca, sizeof Marca) != 0)
        return {};
    const char* campi = dati.constData() + sizeof Marca;
    const Firma registrata{qFromLittleEndian<qint64>(campi), qFromLittleEndian<qint64>(campi + 8)};
    const auto lunghezza = qFromLittleEndian<quint32>(campi + 16);
    if (registrata != firma || lunghezza != dati.size() - Intestazione)
        return {};
    QImage miniatura;
    if (!miniatura.loadFromData(QByteArrayView(dati).sliced(Intestazione), "jpeg"))
        return {};
    return miniatura;
}
