/*
 * Helpers shared by the photo code. One places a picture in a frame by fitting and centring it.
 * One sets up every image reader the same way before it decodes. One saves atomically through
 * FileAtomico, flattening transparency onto white when the target is JPEG.
 */
#include "grafica/editor/FotoScheda.h"

#include "core/storage/CartellaProgramma.h"
#include "core/storage/FileAtomico.h"
#include "core/storage/Persistenza.h"

#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <cmath>

QRect FotoScheda::rettangoloDisegno(const QSize& immagine, const QSize& area)
{
    if (immagine.isEmpty() || area.isEmpty())
        return {};
    double larghezza = immagine.width();
    double altezza = immagine.height();
    // Only shrinks. A 400x300 picture in a 200x200 area gives scala = min(0.5, 0.667) = 0.5, so
    // 200x150 placed at (0, 25). A 100x50 picture stays 100x50 and goes at (50, 75).
    if (larghezza > area.width() || altezza > area.height()) {
        const double scala = std::min(area.width() / larghezza, area.height() / altezza);
        larghezza *= scala;
        altezza *= scala;
    }
    const int l = static_cast<int>(std::lround(larghezza));
    const int a = static_cast<int>(std::lround(altezza));
    return QRect(static_cast<int>(std::lround((area.width() - l) / 2.0)),
                 static_cast<int>(std::lround((area.height() - a) / 2.0)), l, a);
}

bool FotoScheda::preparaCartella()
{
    return Persistenza::creaCartella(CartellaProgramma::cartellaFoto());
}

void FotoScheda::preparaLettore(QImageReader& lettore)
{
    // The allocation limit is a static setting for the whole process, so it is set again on each
    // call.
    QImageReader::setAllocationLimit(1024);
    lettore.setAutoTransform(true);
}

bool FotoScheda::salva(const QImage& immagine, const QString& percorso)
{
    if (immagine.isNull())
        return false;
    FileAtomico file(percorso);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Taken from the extension. Unlike Foto's mapping, "jpg" stays "jpg" here, so the alpha check
    // tests both spellings.
    const QByteArray formato = QFileInfo(percorso).suffix().toLower().toLatin1();
    QImage daScrivere = immagine;
    if (immagine.hasAlphaChannel() && (formato == "jpg" || formato == "jpeg")) {
        // JPEG has no transparency: what is see-through on screen is white.
        daScrivere = QImage(immagine.size(), QImage::Format_RGB32);
        daScrivere.fill(Qt::white);
        QPainter pittore(&daScrivere);
        pittore.drawImage(0, 0, immagine);
    }
    QImageWriter scrittore(&file, formato);
    // A failed encode abandons the file, so nothing is confirmed.
    if (!scrittore.write(daScrivere)) {
        file.annulla();
        return false;
    }
    return file.conferma();
}
