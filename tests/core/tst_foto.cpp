/*
 * Tests Foto, which reads a picture file and gives its shown size, a reduced copy and the full
 * image, and writes it back. Foto follows the JPEG orientation tag and handles pictures larger
 * than Qt's default allocation limit. It also tests FotoScheda::rettangoloDisegno, which centres
 * and fits a picture in an area, and FotoScheda::salva, which saves in the format the extension
 * names. The helpers in the anonymous namespace build test pictures in memory: Quarti draws four
 * coloured quarters so that turns show, Jpeg encodes them, and ConOrientamento inserts an
 * orientation tag. ScriviFile and LeggiFile come from the support folder.
 */
#include "grafica/editor/Foto.h"
#include "grafica/editor/FotoScheda.h"
#include "support/FileProva.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {

// A picture whose quarters have different colours, so that a turn or a
// mirror shows: red top left, green top right, blue bottom left, yellow
// bottom right.
QImage Quarti(const QSize& dimensione)
{
    // The whole picture is filled yellow first, and the loop then paints the other three quarters.
    // With odd sides, l and a round down, so the right and bottom quarters get the extra column or
    // row.
    QImage immagine(dimensione, QImage::Format_RGB32);
    const int l = dimensione.width() / 2;
    const int a = dimensione.height() / 2;
    immagine.fill(Qt::yellow);
    for (int y = 0; y < dimensione.height(); ++y)
        for (int x = 0; x < dimensione.width(); ++x)
            if (x < l || y < a)
                immagine.setPixel(x, y,
                                  y < a ? (x < l ? qRgb(255, 0, 0) : qRgb(0, 255, 0)) : qRgb(0, 0, 255));
    return immagine;
}

QByteArray Jpeg(const QImage& immagine)
{
    // The JPEG is encoded into a QByteArray through a QBuffer, at the writer's default quality. A
    // failed write is not checked and leaves the array empty.
    QByteArray byte;
    QBuffer dati(&byte);
    dati.open(QIODevice::WriteOnly);
    QImageWriter(&dati, "jpeg").write(immagine);
    return byte;
}

// The JPEG with an Exif orientation tag (6: turn a quarter clockwise to show).
QByteArray ConOrientamento(const QByteArray& jpeg, quint16 orientamento)
{
    QByteArray tiff("MM\0\x2a\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01", 18);
    // The tag value is written high byte first and padded with two zero bytes.
    tiff.append(char(orientamento >> 8)).append(char(orientamento & 0xFF)).append(QByteArray(2, '\0'));
    tiff.append(QByteArray(4, '\0')); // no further directory
    const QByteArray exif = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segmento("\xFF\xE1");
    // A JPEG segment length counts its own two bytes but not the marker, hence the +2. It is
    // stored big-endian.
    const quint16 lunghezza = qToBigEndian<quint16>(exif.size() + 2);
    segmento.append(reinterpret_cast<const char*>(&lunghezza), 2).append(exif);
    // The segment is placed right after the two-byte start-of-image marker, ahead of every other
    // segment.
    return jpeg.left(2) + segmento + jpeg.mid(2);
}

// Near enough for a JPEG.
bool Simile(QRgb a, QRgb b)
{
    // All three channels must differ by less than 40. This absorbs the colour loss and the
    // blurring at colour borders that JPEG coding brings.
    return qAbs(qRed(a) - qRed(b)) < 40 && qAbs(qGreen(a) - qGreen(b)) < 40 && qAbs(qBlue(a) - qBlue(b)) < 40;
}

} // namespace

class TstFoto : public QObject
{
    Q_OBJECT

private slots:
    void regolaDiDisegno_data();
    void regolaDiDisegno();
    void salvaNelFormatoDellEstensione();
    void jpegSenzaTrasparenza();
    void salvataggioFallitoLasciaIlFile();
    void caricaNonImmagine();

    void fotoJpeg_data();
    void fotoJpeg();
    void fotoGirata();
    void fotoNonJpeg();
    void fotoIllegibile_data();
    void fotoIllegibile();
    void jpegRiscrittoTaleQuale();
    void fotoMoltoGrande();
};

void TstFoto::regolaDiDisegno_data()
{
    QTest::addColumn<QSize>("immagine");
    QTest::addColumn<QSize>("area");
    QTest::addColumn<QRect>("atteso");
    // A picture that fits keeps its size: x = (307 − 200) / 2 = 53.5 and y = 154.5, expected as 54
    // and 155, so halves round up.
    QTest::newRow("fits: own size, centred")
        << QSize(200, 100) << QSize(307, 409) << QRect(54, 155, 200, 100);
    // 614x409 in 307x409 scales by 0.5 to 307x204.5. The height is rounded to 205, and y = (409 −
    // 205) / 2 = 102.
    QTest::newRow("too wide") << QSize(614, 409) << QSize(307, 409) << QRect(0, 102, 307, 205);
    QTest::newRow("too tall") << QSize(100, 818) << QSize(307, 409) << QRect(129, 0, 50, 409);
    QTest::newRow("exact") << QSize(307, 409) << QSize(307, 409) << QRect(0, 0, 307, 409);
    // A picture smaller than the area is not enlarged, only centred.
    QTest::newRow("zoom, small photo") << QSize(300, 400) << QSize(1860, 990) << QRect(780, 295, 300, 400);
    // The scale is the smaller of 1860/3000 and 990/4000, which is 0.2475. The width 742.5 becomes
    // 743, and x = (1860 − 743) / 2 = 558.5 becomes 559.
    QTest::newRow("zoom, large photo") << QSize(3000, 4000) << QSize(1860, 990) << QRect(559, 0, 743, 990);
    // An empty picture size gives a null rectangle.
    QTest::newRow("no picture") << QSize() << QSize(307, 409) << QRect();
}

void TstFoto::regolaDiDisegno()
{
    QFETCH(QSize, immagine);
    QFETCH(QSize, area);
    QFETCH(QRect, atteso);
    QCOMPARE(FotoScheda::rettangoloDisegno(immagine, area), atteso);
}

void TstFoto::salvaNelFormatoDellEstensione()
{
    QTemporaryDir cartella;
    QImage immagine(40, 30, QImage::Format_RGB32);
    immagine.fill(Qt::blue);
    for (const char* nome : {"a.jpg", "b.bmp", "c.png"}) {
        const QString percorso = cartella.filePath(QString::fromLatin1(nome));
        QVERIFY(FotoScheda::salva(immagine, percorso));
        // QImageReader names the "jpg" suffix "jpeg", so only that suffix is mapped. For bmp and
        // png the format name equals the suffix, which shows that salva chose the format from the
        // extension.
        QCOMPARE(QImageReader(percorso).format(), QFileInfo(percorso).suffix() == QLatin1String("jpg")
                                                      ? QByteArray("jpeg")
                                                      : QFileInfo(percorso).suffix().toLatin1());
        QCOMPARE(Foto::leggi(percorso).immagine().size(), QSize(40, 30));
    }
}

void TstFoto::jpegSenzaTrasparenza()
{
    QTemporaryDir cartella;
    QImage trasparente(10, 10, QImage::Format_ARGB32);
    trasparente.fill(Qt::transparent);
    const QString percorso = cartella.filePath(QStringLiteral("t.jpg"));
    QVERIFY(FotoScheda::salva(trasparente, percorso));
    const QColor colore = Foto::leggi(percorso).immagine().pixelColor(5, 5);
    // A fully transparent picture saved as JPEG must come back near white, with lightness above
    // 245. The colour name is printed if it does not.
    QVERIFY2(colore.lightness() > 245, qPrintable(colore.name()));
}

void TstFoto::salvataggioFallitoLasciaIlFile()
{
    QTemporaryDir cartella;
    const QString percorso = cartella.filePath(QStringLiteral("foto.xyz"));
    QFile esistente(percorso);
    QVERIFY(esistente.open(QIODevice::WriteOnly));
    esistente.write("prima");
    esistente.close();
    QImage immagine(4, 4, QImage::Format_RGB32);
    QVERIFY(!FotoScheda::salva(immagine, percorso)); // no codec for the extension
    // A null image cannot be saved either, and no file of that name may appear.
    QVERIFY(!FotoScheda::salva(QImage(), cartella.filePath(QStringLiteral("vuota.jpg"))));
    QVERIFY(esistente.open(QIODevice::ReadOnly));
    // The file that was already there keeps its old content after the failed save.
    QCOMPARE(esistente.readAll(), QByteArray("prima"));
    QVERIFY(!QFile::exists(cartella.filePath(QStringLiteral("vuota.jpg"))));
}

void TstFoto::caricaNonImmagine()
{
    QTemporaryDir cartella;
    const QString percorso = cartella.filePath(QStringLiteral("finta.jpg"));
    QFile file(percorso);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("testo, non una foto");
    file.close();
    QVERIFY(Foto::leggi(percorso).isNull());
    // Unreadable content and a path that does not exist both give a null Foto, not an error.
    QVERIFY(Foto::leggi(cartella.filePath(QStringLiteral("manca.jpg"))).isNull());
}

void TstFoto::fotoJpeg_data()
{
    QTest::addColumn<QSize>("dimensione");
    QTest::addColumn<QSize>("richiesta");
    // From the preview when it is big enough, otherwise from the bytes.
    QTest::newRow("frame, from the preview") << QSize(2400, 3200) << QSize(307, 409);
    QTest::newRow("larger than the preview") << QSize(800, 600) << QSize(400, 300);
    QTest::newRow("own size") << QSize(120, 80) << QSize(120, 80);
    // 1001x67 halved is not a whole number of pixels, yet ridotta must give exactly the requested
    // 500x33.
    QTest::newRow("sides not multiples of 8") << QSize(1001, 67) << QSize(500, 33);
}

void TstFoto::fotoJpeg()
{
    QFETCH(QSize, dimensione);
    QFETCH(QSize, richiesta);
    QTemporaryDir cartella;
    const QString percorso = cartella.filePath(QStringLiteral("foto.jpg"));
    QVERIFY(ScriviFile(percorso, Jpeg(Quarti(dimensione))));

    const Foto foto = Foto::leggi(percorso);
    QVERIFY(!foto.isNull());
    QCOMPARE(foto.dimensione(), dimensione);
    const QImage ridotta = foto.ridotta(richiesta);
    QCOMPARE(ridotta.size(), richiesta);
    const QImage intera = foto.immagine();
    QCOMPARE(intera.size(), dimensione);
    // Each quarter is sampled at its centre, at 1/4 and 3/4 of each side, away from the borders
    // where JPEG mixes colours. For 307x409 this is at (76, 102) and (230, 306).
    for (const QImage& immagine : {ridotta, intera}) {
        const int l = immagine.width(), a = immagine.height();
        QVERIFY(Simile(immagine.pixel(l / 4, a / 4), qRgb(255, 0, 0)));
        QVERIFY(Simile(immagine.pixel(3 * l / 4, a / 4), qRgb(0, 255, 0)));
        QVERIFY(Simile(immagine.pixel(l / 4, 3 * a / 4), qRgb(0, 0, 255)));
        QVERIFY(Simile(immagine.pixel(3 * l / 4, 3 * a / 4), qRgb(255, 255, 0)));
    }
}

void TstFoto::fotoGirata()
{
    QTemporaryDir cartella;
    const QString percorso = cartella.filePath(QStringLiteral("girata.jpg"));
    // Stored 80 by 40, shown a quarter turn clockwise: 40 by 80, with the
    // stored bottom left (blue) at the top left.
    QVERIFY(ScriviFile(percorso, ConOrientamento(Jpeg(Quarti(QSize(80, 40))), 6)));
    const Foto foto = Foto::leggi(percorso);
    QCOMPARE(foto.dimensione(), QSize(40, 80));
    const QImage intera = foto.immagine();
    QCOMPARE(intera.size(), QSize(40, 80));
    const QImage ridotta = foto.ridotta(QSize(20, 40));
    QCOMPARE(ridotta.size(), QSize(20, 40));
    for (const QImage& immagine : {intera, ridotta}) {
        QVERIFY(
            Simile(immagine.pixelColor(immagine.width() / 4, immagine.height() / 4).rgb(), qRgb(0, 0, 255)));
        QVERIFY(Simile(immagine.pixelColor(3 * immagine.width() / 4, immagine.height() / 4).rgb(),
                       qRgb(255, 0, 0)));
    }

    // Written turned, since a reader that ignores the tag would show it lying.
    const QString copia = cartella.filePath(QStringLiteral("copia.jpg"));
    QVERIFY(foto.scrivi(copia));
    QImageReader lettore(copia);
    // The copy opens as 40 by 80.
    QCOMPARE(lettore.size(), QSize(40, 80));
    // The copy reports no transformation, so its pixels are stored already upright.
    QCOMPARE(lettore.transformation(), QImageIOHandler::TransformationNone);
}

void TstFoto::fotoNonJpeg()
{
    QTemporaryDir cartella;
    const QString bmp = cartella.filePath(QStringLiteral("foto.bmp"));
    QVERIFY(Quarti(QSize(64, 48)).save(bmp));
    const Foto foto = Foto::leggi(bmp);
    QCOMPARE(foto.dimensione(), QSize(64, 48));
    // BMP is lossless, so the comparison is exact, unlike the JPEG cases that use Simile.
    QCOMPARE(foto.immagine(), Quarti(QSize(64, 48)));

    // Saved as the extension says, whatever it was read from.
    const QString jpg = cartella.filePath(QStringLiteral("foto.jpg"));
    QVERIFY(foto.scrivi(jpg));
    // The picture came from a BMP but is saved as JPEG, because the new extension decides the
    // format.
    QCOMPARE(QImageReader(jpg).format(), QByteArray("jpeg"));

    // A picture held in memory (pasted, the placeholder).
    const Foto memoria(Quarti(QSize(10, 6)));
    QCOMPARE(memoria.dimensione(), QSize(10, 6));
    // A reduction to the picture's own size gives back the same pixels.
    QCOMPARE(memoria.ridotta(QSize(10, 6)), Quarti(QSize(10, 6)));
    QCOMPARE(memoria.ridotta(QSize(5, 3)).size(), QSize(5, 3));
    QVERIFY(Foto(QImage()).isNull());
    // A default Foto cannot be written, and the check on the next line confirms that no file is
    // created.
    QVERIFY(!Foto().scrivi(cartella.filePath(QStringLiteral("nulla.jpg"))));
    QVERIFY(!QFile::exists(cartella.filePath(QStringLiteral("nulla.jpg"))));
}

void TstFoto::fotoIllegibile_data()
{
    QTest::addColumn<QByteArray>("contenuto");
    QTest::newRow("text") << QByteArray("testo, non una foto");
    QTest::newRow("empty") << QByteArray();
    // The first 20 bytes of a real JPEG: a valid start with no image data after it.
    QTest::newRow("JPEG header only") << Jpeg(Quarti(QSize(16, 16))).left(20);
}

void TstFoto::fotoIllegibile()
{
    QFETCH(QByteArray, contenuto);
    QTemporaryDir cartella;
    const QString percorso = cartella.filePath(QStringLiteral("rotta.jpg"));
    QVERIFY(ScriviFile(percorso, contenuto));
    QVERIFY(Foto::leggi(percorso).isNull());
    // The same Foto::leggi call with a missing file must also give null.
    QVERIFY(Foto::leggi(cartella.filePath(QStringLiteral("manca.jpg"))).isNull());
}

void TstFoto::jpegRiscrittoTaleQuale()
{
    QTemporaryDir cartella;
    const QString originale = cartella.filePath(QStringLiteral("originale.jpg"));
    const QByteArray byte = Jpeg(Quarti(QSize(300, 200)));
    QVERIFY(ScriviFile(originale, byte));
    const Foto foto = Foto::leggi(originale);

    const QString copia = cartella.filePath(QStringLiteral("Copia.JPG"));
    QVERIFY(foto.scrivi(copia));
    // Writing a JPEG to a JPEG copies the original bytes unchanged, with no re-encoding loss. The
    // upper-case ".JPG" still counts as JPEG.
    QCOMPARE(LeggiFile(copia), byte);
    // Another format is encoded.
    const QString bmp = cartella.filePath(QStringLiteral("copia.bmp"));
    QVERIFY(foto.scrivi(bmp));
    // Another extension forces an encode, and the size survives it.
    QCOMPARE(QImageReader(bmp).format(), QByteArray("bmp"));
    QCOMPARE(QImageReader(bmp).size(), QSize(300, 200));
}

void TstFoto::fotoMoltoGrande()
{
    // 8000 by 8000 is 244 MiB decoded, above the 128 MiB that Qt admits by default.
    QTemporaryDir cartella;
    const QString percorso = cartella.filePath(QStringLiteral("grande.jpg"));
    {
        // The block frees the large image once it is written, before Foto reads the file.
        QImage grande(8000, 8000, QImage::Format_RGB32);
        grande.fill(QColor(0x20, 0x60, 0xA0));
        QVERIFY(QImageWriter(percorso, "jpeg").write(grande));
    }
    const Foto foto = Foto::leggi(percorso);
    QCOMPARE(foto.dimensione(), QSize(8000, 8000));
    // The picture is one colour, so a sample near the centre of the 307x307 reduction checks that
    // decoding gave real pixels.
    QVERIFY(Simile(foto.ridotta(QSize(307, 307)).pixel(150, 150), qRgb(0x20, 0x60, 0xA0)));
    // The full image must also decode at 8000 by 8000, despite Qt's default allocation limit.
    QCOMPARE(foto.immagine().size(), QSize(8000, 8000));
}

QTEST_MAIN(TstFoto)
#include "tst_foto.moc"
