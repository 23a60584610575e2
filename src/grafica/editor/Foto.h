#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// A cover photo as the editor holds it. A JPEG read from a file is kept as the
// file's bytes plus a preview decoded at an eighth of its size, which libjpeg
// makes almost for free while it decodes; the frame and the zoom draw from the
// preview, and only a bigger view or a save in another format decodes the
// bytes again. Any other picture is kept decoded. So a photo of 8000 by 8000
// pixels costs its file size in memory rather than 256 MB, and showing it does
// not wait for a full decode.
class Foto
{
public:
    Foto() = default;
    explicit Foto(const QImage& immagine);

    // The picture in a file, or a null photo when the file cannot be read or
    // holds no picture.
    static Foto leggi(const QString& percorso);

    bool isNull() const { return m_dimensione.isEmpty(); }
    // As shown, after the turn that the file's orientation tag asks for.
    QSize dimensione() const { return m_dimensione; }
    // The picture at full size; for a JPEG kept as bytes a fresh decode each time.
    QImage immagine() const;
    // The picture at exactly the given size (callers ask for a size that keeps
    // the proportions).
    QImage ridotta(const QSize& dimensione) const;
    // Writes the photo in the format that the file name's extension names,
    // replacing the file only once the new one is complete and on disk. A JPEG saved as
    // JPEG is written back byte for byte, so saving a card again and again
    // does not wear its photo down.
    bool scrivi(const QString& percorso) const;

private:
    QImage decodifica(const QSize& dimensione) const;

    QImage m_immagine;     // a decoded picture, or
    QByteArray m_jpeg;     // the bytes of a JPEG file,
    QImage m_anteprima;    // with its preview at an eighth of the size
    bool m_girata = false; // whether the JPEG's orientation tag turns or mirrors it
    QSize m_dimensione;
};
