// Draws a piece of SVG artwork as PNG pictures of the given sizes, centred and
// scaled to fit over a transparent background: the icon in the sizes an icon
// theme keeps and a window asks for, and the first window's logo, which the
// program then shows without drawing SVG (and loading the fonts of its text)
// while it starts.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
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
        std::fputs("uso: disegna-artwork SVG LARGHEZZAxALTEZZA PNG [LARGHEZZAxALTEZZA PNG]...\n", stderr);
        return 2;
    }
    QSvgRenderer disegno(argomenti[1]);
    if (!disegno.isValid()) {
        std::fprintf(stderr, "disegna-artwork: %s non è un'immagine SVG leggibile\n",
                     qPrintable(argomenti[1]));
        return 1;
    }
    const QRegularExpression forma(QStringLiteral("^([1-9][0-9]{0,3})x([1-9][0-9]{0,3})$"));
    for (int i = 2; i < argomenti.size(); i += 2) {
        const QRegularExpressionMatch lati = forma.match(argomenti[i]);
        if (!lati.hasMatch()) {
            std::fprintf(stderr, "disegna-artwork: dimensioni non valide: %s\n", qPrintable(argomenti[i]));
            return 2;
        }
        const QSize dimensione(lati.captured(1).toInt(), lati.captured(2).toInt());
        QImage immagine(dimensione, QImage::Format_ARGB32_Premultiplied);
        immagine.fill(Qt::transparent);
        QSizeF misura = disegno.defaultSize();
        misura.scale(QSizeF(dimensione), Qt::KeepAspectRatio);
        QPainter pittore(&immagine);
        pittore.setRenderHint(QPainter::Antialiasing);
        pittore.setRenderHint(QPainter::SmoothPixmapTransform);
        disegno.render(&pittore, QRectF(QPointF((dimensione.width() - misura.width()) / 2,
                                                (dimensione.height() - misura.height()) / 2),
                                        misura));
        pittore.end();
        if (!immagine.save(argomenti[i + 1], "PNG")) {
            std::fprintf(stderr, "disegna-artwork: impossibile scrivere %s\n", qPrintable(argomenti[i + 1]));
            return 1;
        }
    }
    return 0;
}
