#include "editor/FotoScheda.h"

#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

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
};

void TstFoto::regolaDiDisegno_data()
{
    QTest::addColumn<QSize>("immagine");
    QTest::addColumn<QSize>("area");
    QTest::addColumn<QRect>("atteso");
    QTest::newRow("fits: own size, centred")
        << QSize(200, 100) << QSize(307, 409) << QRect(54, 155, 200, 100);
    QTest::newRow("too wide") << QSize(614, 409) << QSize(307, 409) << QRect(0, 102, 307, 205);
    QTest::newRow("too tall") << QSize(100, 818) << QSize(307, 409) << QRect(129, 0, 50, 409);
    QTest::newRow("exact") << QSize(307, 409) << QSize(307, 409) << QRect(0, 0, 307, 409);
    QTest::newRow("zoom, small photo") << QSize(300, 400) << QSize(1860, 990) << QRect(780, 295, 300, 400);
    QTest::newRow("zoom, large photo") << QSize(3000, 4000) << QSize(1860, 990) << QRect(559, 0, 743, 990);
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
        QCOMPARE(QImageReader(percorso).format(), QFileInfo(percorso).suffix() == QLatin1String("jpg")
                                                      ? QByteArray("jpeg")
                                                      : QFileInfo(percorso).suffix().toLatin1());
        QCOMPARE(FotoScheda::carica(percorso).size(), QSize(40, 30));
    }
}

void TstFoto::jpegSenzaTrasparenza()
{
    QTemporaryDir cartella;
    QImage trasparente(10, 10, QImage::Format_ARGB32);
    trasparente.fill(Qt::transparent);
    const QString percorso = cartella.filePath(QStringLiteral("t.jpg"));
    QVERIFY(FotoScheda::salva(trasparente, percorso));
    const QColor colore = FotoScheda::carica(percorso).pixelColor(5, 5);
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
    QVERIFY(!FotoScheda::salva(QImage(), cartella.filePath(QStringLiteral("vuota.jpg"))));
    QVERIFY(esistente.open(QIODevice::ReadOnly));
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
    QVERIFY(FotoScheda::carica(percorso).isNull());
    QVERIFY(FotoScheda::carica(cartella.filePath(QStringLiteral("manca.jpg"))).isNull());
}

QTEST_MAIN(TstFoto)
#include "tst_foto.moc"
