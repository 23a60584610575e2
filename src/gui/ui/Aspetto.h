#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>

class QWidget;

// What every window shares: the caption, a vertical gradient background and a
// fixed-size panel kept centred in the window, on which controls are placed at
// their pixel positions.
class Aspetto
{
public:
    // Sets up finestra and returns its panel (named nomePannello when given).
    static QWidget* preparaFinestra(QWidget* finestra, const QString& nome, const QString& titolo,
                                    const QColor& alto, const QColor& basso, const QSize& pannello,
                                    const QString& nomePannello = QString());
    static void sfondoGradiente(QWidget* widget, const QColor& alto, const QColor& basso);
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
