#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

// The thumbnail of a cover photo, as the cover gallery shows it, and its copy
// on disk. Thumbnails are kept beside the photos, in
// Raccolta_Fumetti/.miniature (CartellaProgramma::percorsoMiniatura), each with the size and modification
// time of the photo it was made from: while the photo file keeps both, its thumbnail is read back in a
// fraction of the time a photo takes to decode; once either changes, it is made again. A thumbnail file is
// replaced whole or not at all, and one that does not read back whole counts as none.
class MiniaturaFoto
{
public:
    // The area a thumbnail fits in, proportions kept, never enlarged.
    static constexpr QSize Riquadro{150, 200};

    // What tells one version of a photo file from another.
    struct Firma
    {
        qint64 dimensione = 0;
        qint64 modifica = 0; // nanoseconds since the epoch
        bool operator==(const Firma&) const = default;

        // The photo file as it is now; nothing when there is no such file.
        static std::optional<Firma> di(const QString& percorso);
    };

    // The thumbnail of the photo at percorsoFoto: the one at percorsoMiniatura
    // when it was made from the photo as it is now, otherwise made from the
    // photo and written there (a write that fails is no error: the thumbnail
    // is simply made again next time). A null picture when there is no photo
    // or it holds no picture. Safe to call from several threads at once.
    static QImage leggi(const QString& percorsoFoto, const QString& percorsoMiniatura);

    // The thumbnail of a picture.
    static QImage riduci(const QImage& immagine);
    // A thumbnail as the gallery shows a missing issue: without colour and
    // lighter, so it reads as not on the shelf and still shows its cover.
    static QImage grigia(const QImage& miniatura);

    // The thumbnail file itself: written for a photo of the given firma, read
    // back only for the same firma (a null picture otherwise).
    static bool scrivi(const QString& percorsoMiniatura, const Firma& firma, const QImage& miniatura);
    static QImage leggiFile(const QString& percorsoMiniatura, const Firma& firma);
};
