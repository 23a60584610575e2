#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>

// The program's look shared by every window: its fonts and its artwork.
class Aspetto
{
public:
    // Artwork from the resources drawn at an exact size over a background.
    static QImage disegnaRisorsa(const QString& risorsa, const QSize& dimensione,
                                 const QColor& sfondo = Qt::transparent);
    // Verdana at a pixel size.
    static QFont verdana(int pixel, bool grassetto = false);

    // Font families asked for by name; fontconfig substitutes the metric twins.
    static QString verdana() { return QStringLiteral("Verdana"); }
    static QString tahoma() { return QStringLiteral("Tahoma"); }
    static QString courierNew() { return QStringLiteral("Courier New"); }
};
