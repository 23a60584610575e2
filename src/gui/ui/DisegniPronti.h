#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

// Artwork the build has already drawn, at the sizes the program shows it, over
// a transparent background. The first window and the program's icon then show
// their pictures without parsing and drawing SVG (and loading the fonts of its
// text) while the program starts. The copy keeps the drawn pixels themselves,
// so the picture is exactly the one drawn at run time by the same code.
class DisegniPronti
{
public:
    // The build's copy of an artwork at exactly this size; a null image when
    // the build drew none of that size.
    static QImage cerca(const QString& risorsa, const QSize& dimensione);
    // Every copy the build drew of an artwork, smallest first.
    static QList<QImage> tutte(const QString& risorsa);

    // The copy's bytes, as little-endian 32-bit words: width, height, then the
    // premultiplied ARGB pixels row by row.
    static QByteArray codifica(const QImage& immagine);
    // A null image for bytes that are not a whole copy.
    static QImage decodifica(const QByteArray& dati);
};
