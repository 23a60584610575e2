/*
 * Tests DisegniPronti, which hands out images drawn ahead of time for a resource at one exact
 * size, and its byte encoding of images. A lookup must equal what Aspetto::disegnaRisorsa draws
 * for the same path and size, and any other size or path gives a null image. The encoding is an
 * 8-byte little-endian header holding width and height, then 4 bytes per premultiplied pixel.
 * decodifica returns a null image for data whose length or sides do not fit.
 */
#include "ui/Aspetto.h"
#include "ui/DisegniPronti.h"
#include "ui/Immagine.h"

#include <QDataStream>
#include <QTest>

namespace {

const QString Logo = QStringLiteral(":/accesso/logo_accesso.svg");
const QSize DimensioneLogo(328, 160);

// A small picture with opaque, half-transparent and empty pixels.
QImage Campione()
{
    // 3 by 2 is 6 pixels, so the image encodes to 8 + 24 = 32 bytes.
    QImage immagine(3, 2, QImage::Format_ARGB32_Premultiplied);
    immagine.fill(Qt::transparent);
    immagine.setPixel(0, 0, qRgba(200, 10, 30, 255));
    // Stored premultiplied, as the image's format requires.
    immagine.setPixel(1, 0, qPremultiply(qRgba(90, 180, 40, 128)));
    immagine.setPixel(2, 1, qPremultiply(qRgba(255, 255, 255, 1)));
    return immagine;
}

// A header alone with the given sides, used to build malformed data.
QByteArray Intestazione(quint32 larghezza, quint32 altezza)
{
    QByteArray dati;
    QDataStream flusso(&dati, QIODevice::WriteOnly);
    flusso.setByteOrder(QDataStream::LittleEndian);
    flusso << larghezza << altezza;
    return dati;
}

} // namespace

class TstDisegniPronti : public QObject
{
    Q_OBJECT

private slots:
    void copiaComeIlDisegno();
    void soloAllaSuaDimensione();
    void immagineMostraIlDisegno();
    void iconaDelProgramma();
    void andataERitorno();
    void datiNonValidi_data();
    void datiNonValidi();
};

void TstDisegniPronti::copiaComeIlDisegno()
{
    const QImage copia = DisegniPronti::cerca(Logo, DimensioneLogo);
    QVERIFY(!copia.isNull());
    QCOMPARE(copia.format(), QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(copia, Aspetto::disegnaRisorsa(Logo, DimensioneLogo));
}

void TstDisegniPronti::soloAllaSuaDimensione()
{
    // Another size, say on a high-density screen, is drawn afresh.
    QVERIFY(DisegniPronti::cerca(Logo, DimensioneLogo * 2).isNull());
    QVERIFY(DisegniPronti::cerca(Logo, QSize(327, 160)).isNull());
    // Artwork the build did not draw, and a file outside the resources.
    QVERIFY(DisegniPronti::cerca(QStringLiteral(":/accesso/logo_cambia.svg"), QSize(353, 148)).isNull());
    QVERIFY(DisegniPronti::cerca(QStringLiteral("/accesso/logo_accesso.svg"), DimensioneLogo).isNull());
}

void TstDisegniPronti::immagineMostraIlDisegno()
{
    QWidget pannello;
    Immagine logo(&pannello, QStringLiteral("imgLogo"), Logo, QRect(QPoint(16, 16), DimensioneLogo), false);
    QImage dipinta(DimensioneLogo, QImage::Format_ARGB32_Premultiplied);
    dipinta.fill(Qt::transparent);
    // Paints the widget into an image of the logo's size, to compare it pixel by pixel with the
    // direct drawing.
    logo.render(&dipinta, QPoint(), QRegion(), QWidget::RenderFlags());
    QCOMPARE(dipinta, Aspetto::disegnaRisorsa(Logo, DimensioneLogo));
}

void TstDisegniPronti::iconaDelProgramma()
{
    // The sizes a desktop asks a window's icon for, each the icon drawn afresh.
    const QList<QSize> lati{{16, 16}, {32, 32}, {64, 64}, {128, 128}};
    const QIcon icona = Aspetto::iconaProgramma();
    QCOMPARE(icona.availableSizes(), lati);
    for (const QSize& lato : lati)
        QCOMPARE(icona.pixmap(lato).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 Aspetto::disegnaRisorsa(QStringLiteral(":/avvio/icona_app.svg"), lato));
}

void TstDisegniPronti::andataERitorno()
{
    const QImage campione = Campione();
    const QByteArray dati = DisegniPronti::codifica(campione);
    // 8 header bytes plus 6 pixels of 4 bytes each: 32.
    QCOMPARE(dati.size(), 8 + 3 * 2 * 4);
    // Little-endian words: the width first, then the first pixel's blue byte.
    QCOMPARE(dati.left(4), QByteArray("\x03\0\0\0", 4));
    // Byte 8 is the blue value 30 of pixel (0, 0), so each pixel is a little-endian ARGB32 word
    // stored as B, G, R, A.
    QCOMPARE(quint8(dati.at(8)), quint8(30));
    QCOMPARE(DisegniPronti::decodifica(dati), campione);
    // Another format is kept as the premultiplied pixels it stands for.
    QCOMPARE(
        DisegniPronti::decodifica(DisegniPronti::codifica(campione.convertToFormat(QImage::Format_ARGB32))),
        campione);
}

void TstDisegniPronti::datiNonValidi_data()
{
    QTest::addColumn<QByteArray>("dati");
    const QByteArray intere = DisegniPronti::codifica(Campione());
    QTest::newRow("vuoti") << QByteArray();
    // 6 bytes, fewer than the 8-byte header.
    QTest::newRow("mezza intestazione") << intere.left(6);
    QTest::newRow("un pixel in meno") << intere.chopped(4);
    QTest::newRow("un byte in più") << intere + '\0';
    QTest::newRow("larghezza zero") << Intestazione(0, 2);
    // 100000 by 100000 pixels would need 40 billion bytes, while only 64 follow the header, so the
    // data must be rejected.
    QTest::newRow("lato enorme") << Intestazione(100000, 100000) + QByteArray(64, '\0');
}

void TstDisegniPronti::datiNonValidi()
{
    QFETCH(QByteArray, dati);
    QVERIFY(DisegniPronti::decodifica(dati).isNull());
}

QTEST_MAIN(TstDisegniPronti)
#include "tst_disegnipronti.moc"
