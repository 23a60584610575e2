// Draws the program icon as the square PNG pictures of the sizes an icon
// theme keeps, from its SVG artwork: desktops that cannot use the SVG, and
// menus at small sizes, take these.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char* argv[])
{
    // A build step has no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication applicazione(argc, argv);
    const QStringList argomenti = applicazione.arguments();
    if (argomenti.size() < 4 || argomenti.size() % 2 != 0) {
        std::fputs("uso: disegna-icona SVG LATO PNG [LATO PNG]...\n", stderr);
        return 2;
    }
    QSvgRenderer disegno(argomenti[1]);
    if (!disegno.isValid()) {
        std::fprintf(stderr, "disegna-icona: %s non è un'immagine SVG leggibile\n", qPrintable(argomenti[1]));
        return 1;
    }
    for (int i = 2; i < argomenti.size(); i += 2) {
        bool numero = false;
        const int lato = argomenti[i].toInt(&numero);
        if (!numero || lato <= 0 || lato > 1024) {
            std::fprintf(stderr, "disegna-icona: lato non valido: %s\n", qPrintable(argomenti[i]));
            return 2;
        }
        QImage icona(lato, lato, QImage::Format_ARGB32_Premultiplied);
        icona.fill(Qt::transparent);
        // Centred and scaled to fit, in case the artwork is not square.
        QSizeF misura = disegno.defaultSize();
        misura.scale(lato, lato, Qt::KeepAspectRatio);
        QPainter pittore(&icona);
        pittore.setRenderHint(QPainter::Antialiasing);
        pittore.setRenderHint(QPainter::SmoothPixmapTransform);
        disegno.render(&pittore,
                       QRectF(QPointF((lato - misura.width()) / 2, (lato - misura.height()) / 2), misura));
        pittore.end();
        if (!icona.save(argomenti[i + 1], "PNG")) {
            std::fprintf(stderr, "disegna-icona: impossibile scrivere %s\n", qPrintable(argomenti[i + 1]));
            return 1;
        }
    }
    return 0;
}
