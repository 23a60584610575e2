#pragma once

#include <QImage>
#include <QRect>
#include <QString>

class QImageReader;

// Cover photos: the photo file of a card and the rule by which a picture is
// drawn in a frame.
class FotoScheda
{
public:
    // Where a picture of the given size is drawn in an area: at its own size
    // when it fits, otherwise scaled down with its proportions kept until it
    // fits; centred either way, never enlarged, rounded to whole pixels.
    static QRect rettangoloDisegno(const QSize& immagine, const QSize& area);

    // Creates Raccolta_Fumetti when missing, durably; false when it cannot be made.
    static bool preparaCartella();
    // How every photo is read: turned as its orientation tag says, and admitted
    // up to 1 GB decoded (Qt's own limit of 128 MB refuses a 50-megapixel
    // camera picture).
    static void preparaLettore(QImageReader& lettore);
    // Writes the picture in the format the file name's extension names (JPEG
    // for .jpg), replacing the file only once the new one is complete and on
    // disk.
    static bool salva(const QImage& immagine, const QString& percorso);
};
