// genera-foto FILE LATO [SEME]: writes a JPEG of LATO by LATO pixels that
// compresses like a photograph (shapes, gradients and grain), not like a
// flat test card that libjpeg would decode in no time.
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>

#include <cstdio>
#include <random>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication applicazione(argc, argv);
    const QStringList argomenti = applicazione.arguments();
    if (argomenti.size() < 3 || argomenti.size() > 4) {
        std::fputs("Uso: genera-foto FILE LATO [SEME]\n", stderr);
        return 2;
    }
    // Non-numeric text reads as 0 here.
    const int lato = argomenti[2].toInt();
    // A given seed always yields the same image, and 1948 is used when SEME is absent.
    std::mt19937 casuale(argomenti.size() == 4 ? argomenti[3].toUInt() : 1948);
    // A fresh distribution is built on each call and draws from the closed range da to a.
    auto numero = [&](int da, int a) {
        return std::uniform_int_distribution<int>(da, a)(casuale);
    };

    QImage foto(lato, lato, QImage::Format_RGB32);
    {
        QPainter pittore(&foto);
        // The gradient runs along the diagonal, from the top-left corner to the bottom-right.
        QLinearGradient cielo(0, 0, lato, lato);
        cielo.setColorAt(0, QColor(0xF5, 0xB0, 0x41));
        cielo.setColorAt(1, QColor(0x92, 0x2B, 0x21));
        pittore.fillRect(foto.rect(), cielo);
        pittore.setRenderHint(QPainter::Antialiasing);
        pittore.setPen(Qt::NoPen);
        for (int i = 0; i < 4000; ++i) {
            pittore.setBrush(QColor(numero(0, 255), numero(0, 255), numero(0, 255), numero(60, 255)));
            // Width and height are drawn separately: with a LATO of 4000 each falls between 10 and
            // 333 pixels. Positions start at minus the width, so some ellipses hang over the left
            // or top edge.
            const int l = numero(lato / 400, lato / 12);
            pittore.drawEllipse(numero(-l, lato), numero(-l, lato), l, numero(lato / 400, lato / 12));
        }
    }
    // The same offset goes into all three channels and is clamped to 0–255, so a red of 250 plus
    // 10 stays at 255.
    std::uniform_int_distribution<int> grana(-10, 10);
    for (int y = 0; y < lato; ++y) {
        // Each Format_RGB32 line holds one 32-bit QRgb per pixel, so x indexes it directly.
        auto* riga = reinterpret_cast<QRgb*>(foto.scanLine(y));
        for (int x = 0; x < lato; ++x) {
            const int g = grana(casuale);
            const QRgb c = riga[x];
            riga[x] = qRgb(qBound(0, qRed(c) + g, 255), qBound(0, qGreen(c) + g, 255),
                           qBound(0, qBlue(c) + g, 255));
        }
    }
    if (!QImageWriter(argomenti[1], "jpeg").write(foto)) {
        std::fprintf(stderr, "genera-foto: impossibile scrivere %s\n", qPrintable(argomenti[1]));
        return 1;
    }
    return 0;
}
