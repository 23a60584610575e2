/*
 * Reads a picture file into a Foto and later serves it whole, reduced or written back. The format
 * is taken from the file's content: a JPEG keeps its raw bytes plus an eighth-size preview, and
 * anything else is decoded once and kept. immagine and ridotta pick the cheapest source: the kept
 * picture, the preview, or a fresh decode of the bytes at the asked size. scrivi either copies the
 * kept bytes through FileAtomico or re-encodes through FotoScheda::salva. Every reader is set up
 * by FotoScheda::preparaLettore, and an empty m_dimensione marks a null photo.
 */
#include "grafica/editor/Foto.h"

#include "core/storage/FileAtomico.h"
#include "grafica/editor/FotoScheda.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>

namespace {

// Lowercases the extension and turns "jpg" into "jpeg", so "Cover.JPG" and "x.jpeg" both give
// "jpeg"; a path with no extension gives an empty array.
QByteArray FormatoDaEstensione(const QString& percorso)
{
    const QByteArray estensione = QFileInfo(percorso).suffix().toLower().toLatin1();
    return estensione == "jpg" ? QByteArray("jpeg") : estensione;
}

} // namespace

Foto::Foto(const QImage& immagine) : m_immagine(immagine), m_dimensione(immagine.size()) {}

Foto Foto::leggi(const QString& percorso)
{
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray formato = QImageReader::imageFormat(&file);
    // An unrecognised format also lands here: the read gives a null picture and so a null photo.
    if (formato != "jpeg") {
        QImageReader lettore(&file, formato);
        FotoScheda::preparaLettore(lettore);
        const QImage immagine = lettore.read();
        return immagine.isNull() ? Foto() : Foto(immagine);
    }

    Foto foto;
    foto.m_jpeg = file.readAll();
    // The buffer reads the bytes now held by the Foto itself, so the preview is decoded from
    // exactly what is kept.
    QBuffer dati(&foto.m_jpeg);
    dati.open(QIODevice::ReadOnly);
    QImageReader lettore(&dati, "jpeg");
    FotoScheda::preparaLettore(lettore);
    // The size as stored in the file, before the orientation tag is applied.
    const QSize registrata = lettore.size();
    if (registrata.isEmpty())
        return {};
    // Any transform counts, a mirror alone included, and it makes scrivi re-encode instead of
    // copying the bytes.
    foto.m_girata = lettore.transformation() != QImageIOHandler::TransformationNone;
    // An eighth of each side is what libjpeg decodes fastest (the DC
    // coefficients alone); reading it also proves that the data decodes.
    lettore.setScaledSize(QSize(std::max(1, registrata.width() / 8), std::max(1, registrata.height() / 8)));
    foto.m_anteprima = lettore.read();
    if (foto.m_anteprima.isNull())
        return {};
    // Only the quarter-turn bit swaps the sides: stored 4000x3000 with a 90-degree turn shows as
    // 3000x4000, while a 180-degree turn or a mirror keeps 4000x3000.
    foto.m_dimensione = lettore.transformation() & QImageIOHandler::TransformationRotate90
                            ? registrata.transposed()
                            : registrata;
    return foto;
}

QImage Foto::immagine() const
{
    if (m_jpeg.isEmpty())
        return m_immagine;
    return decodifica(m_dimensione);
}

QImage Foto::ridotta(const QSize& dimensione) const
{
    if (isNull() || dimensione.isEmpty())
        return {};
    if (m_jpeg.isEmpty())
        return m_immagine.size() == dimensione
                   ? m_immagine
                   : m_immagine.scaled(dimensione, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The preview is used only when it is at least as large on both sides, so it is only ever
    // shrunk. For a 6000x4000 photo the preview is 750x500: a 150x100 request scales the preview,
    // a 900x600 request decodes the bytes.
    if (m_anteprima.width() >= dimensione.width() && m_anteprima.height() >= dimensione.height())
        return m_anteprima.scaled(dimensione, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return decodifica(dimensione);
}

QImage Foto::decodifica(const QSize& dimensione) const
{
    QByteArray copia = m_jpeg; // shares the bytes; QBuffer wants a non-const array
    QBuffer dati(&copia);
    dati.open(QIODevice::ReadOnly);
    QImageReader lettore(&dati, "jpeg");
    FotoScheda::preparaLettore(lettore);
    // The size is asked for as stored; the turn comes after the decode.
    const bool girata = lettore.transformation() & QImageIOHandler::TransformationRotate90;
    // A shown size of 300x400 under a quarter turn asks the reader for 400x300, and the reader's
    // auto-transform turns the result back to 300x400.
    const QSize registrata = girata ? dimensione.transposed() : dimensione;
    // When the asked size equals the stored one, no scaling is set and the decode is full.
    if (registrata != lettore.size())
        lettore.setScaledSize(registrata);
    return lettore.read();
}

bool Foto::scrivi(const QString& percorso) const
{
    if (isNull())
        return false;
    // Re-encodes when there are no kept bytes, when the tag turns or mirrors the picture, or when
    // the target extension does not name JPEG.
    if (m_jpeg.isEmpty() || m_girata || FormatoDaEstensione(percorso) != "jpeg")
        return FotoScheda::salva(immagine(), percorso);
    FileAtomico file(percorso);
    // On a failed open or a short write the file is abandoned with annulla and never confirmed.
    if (!file.open(QIODevice::WriteOnly) || file.write(m_jpeg) != m_jpeg.size()) {
        file.annulla();
        return false;
    }
    return file.conferma();
}
