/*
 * Checks that each way the program saves a file (the ini store, an attachment copy, a photo, and
 * the CSV, XLS and XLSX exports) leaves a symbolic link's target untouched when the link sits
 * where the file is written. In each case the link is replaced by a regular file, and nothing else
 * is left beside it. init gives every test a fresh program folder and a separate outside folder,
 * and points CartellaProgramma at the first. Writers that build their own paths therefore land
 * there. Two more tests cover FileAtomico dropped without conferma and the permissions a replaced
 * file ends with.
 */
#include "core/access/FileIni.h"
#include "core/editor/Allegati.h"
#include "core/output/Esportazione.h"
#include "core/output/ModelloEsportazione.h"
#include "core/storage/CartellaProgramma.h"
#include "core/storage/FileAtomico.h"
#include "grafica/editor/Foto.h"
#include "support/FileProva.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <sys/stat.h>

namespace {

using Scrittura = std::function<bool(const QString& percorso)>;

// Anyone who can write a shared program folder can put a link where the
// program is about to save, pointing at a file of the user's elsewhere.
bool Collega(const QString& bersaglio, const QString& percorso)
{
    // QFile::link does not overwrite an existing entry, so whatever is at the path is removed
    // first.
    QFile::remove(percorso);
    return QFile::link(bersaglio, percorso);
}

// True only when the path itself is a symbolic link. lstat describes the link rather than
// following it, so a link to an existing file is not mistaken for that file.
bool TipoLink(const QString& percorso)
{
    struct stat info;
    return ::lstat(QFile::encodeName(percorso).constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

} // namespace

// Registering the std::function type lets QTest::addColumn and QFETCH carry a writer in the data
// table.
Q_DECLARE_METATYPE(Scrittura)

class TstFileAtomico : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void nonScriveAttraversoUnLink_data();
    void nonScriveAttraversoUnLink();
    void annullatoNonLasciaNulla();
    void permessi();

private:
    // The program folder that CartellaProgramma points at; the test checks its contents after each
    // write.
    std::unique_ptr<QTemporaryDir> m_cartella;
    // A folder outside the program folder that holds the user's file the link points to. In the
    // attachment row it also holds the copy's source, so the source never shows up in the program
    // folder's listing.
    std::unique_ptr<QTemporaryDir> m_fuori;
};

void TstFileAtomico::init()
{
    m_cartella = std::make_unique<QTemporaryDir>();
    m_fuori = std::make_unique<QTemporaryDir>();
    // Must follow the new QTemporaryDir: the replaced unique_ptr deletes the previous folder, and
    // every writer resolves its default paths through CartellaProgramma.
    CartellaProgramma::imposta(m_cartella->path());
}

void TstFileAtomico::nonScriveAttraversoUnLink_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<Scrittura>("scrivi");

    QTest::newRow("archivio delle password")
        << QStringLiteral("unins000.dat") << Scrittura([](const QString& p) {
               FileIni ini;
               ini.imposta(u"Sezione", u"Chiave", u"valore");
               // The result of salva is not used, so this row always returns true. A failed save
               // shows up instead in the content checks that follow.
               ini.salva(p);
               return true;
           });
    QTest::newRow("allegato") << QStringLiteral("Documenti_Allegati/scheda.txt")
                              << Scrittura([this](const QString&) {
                                     const QString sorgente =
                                         m_fuori->filePath(QStringLiteral("originale.txt"));
                                     // Each step must succeed in order: the source exists, the
                                     // attachment folder is prepared, and then scheda.txt is
                                     // copied into it. The link planted at
                                     // Documenti_Allegati/scheda.txt is where this copy has to
                                     // land.
                                     return ScriviFile(sorgente, "allegato") && Allegati::preparaCartella() &&
                                            Allegati::copia(sorgente, QStringLiteral("scheda.txt"));
                                 });
    QTest::newRow("foto") << QStringLiteral("Raccolta_Fumetti/Tex_Foto_1.jpg")
                          << Scrittura([](const QString& p) {
                                 QImage immagine(8, 8, QImage::Format_RGB32);
                                 immagine.fill(Qt::red);
                                 return QDir().mkpath(QFileInfo(p).path()) && Foto(immagine).scrivi(p);
                             });
    // One row per export format, named by its extension, so "xlsx" gives Raccolta_Fumetti.xlsx.
    // The lambda captures the format by value because coppia lives only for one loop turn.
    const std::pair<const char*, Esportazione::Formato> formati[] = {
        {"csv", Esportazione::Formato::Csv},
        {"xls", Esportazione::Formato::Xls},
        {"xlsx", Esportazione::Formato::Xlsx},
    };
    for (const auto& coppia : formati) {
        const Esportazione::Formato formato = coppia.second;
        QTest::newRow(coppia.first) << QStringLiteral("Raccolta_Fumetti.") + QLatin1String(coppia.first)
                                    << Scrittura([formato](const QString& p) {
                                           ModelloEsportazione modello;
                                           // The model is empty, yet the check below requires a
                                           // non-empty file, so every format has to write
                                           // something even with no rows.
                                           return Esportazione::esporta(modello, p, formato);
                                       });
    }
}

void TstFileAtomico::nonScriveAttraversoUnLink()
{
    QFETCH(QString, nome);
    QFETCH(Scrittura, scrivi);

    const QString bersaglio = m_fuori->filePath(QStringLiteral("del-utente"));
    // The user's file gets known content, so any write that went through the link would show as
    // changed bytes.
    QVERIFY(ScriviFile(bersaglio, "da non toccare"));
    const QString percorso = m_cartella->filePath(nome);
    // The destination's folder must exist before the link can be made, for example
    // Documenti_Allegati or Raccolta_Fumetti.
    QVERIFY(QDir().mkpath(QFileInfo(percorso).path()));
    QVERIFY(Collega(bersaglio, percorso));

    QVERIFY(scrivi(percorso));
    // The target keeps its bytes, the path is no longer a link, and the path holds the newly
    // written data.
    QCOMPARE(LeggiFile(bersaglio), QByteArray("da non toccare"));
    QVERIFY(!TipoLink(percorso));
    QVERIFY(!LeggiFile(percorso).isEmpty());
    // Nothing else is left in the folder the file was written in.
    QCOMPARE(
        QDir(QFileInfo(percorso).path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList{QFileInfo(percorso).fileName()});
}

void TstFileAtomico::annullatoNonLasciaNulla()
{
    const QString percorso = m_cartella->filePath(QStringLiteral("file"));
    QVERIFY(ScriviFile(percorso, "prima"));
    {
        FileAtomico file(percorso);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // write reports all 4 bytes of "dopo" as accepted, yet the old content must survive
        // because conferma is never called.
        QCOMPARE(file.write("dopo"), 4);
        // Dropped without conferma, as a save that fails halfway.
    }
    QCOMPARE(LeggiFile(percorso), QByteArray("prima"));
    // Only the original file remains, so an abandoned write leaves no partial or temporary file
    // behind.
    QCOMPARE(QDir(m_cartella->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("file")});
}

void TstFileAtomico::permessi()
{
    // A replaced file keeps the permissions its owner gave it; the password
    // store is its owner's alone whatever it had.
    const QString esportazione = m_cartella->filePath(QStringLiteral("Raccolta_Fumetti.csv"));
    QVERIFY(ScriviFile(esportazione, "vecchia"));
    // 0640 differs from the usual default for a new file, so keeping it shows the mode was carried
    // over rather than created afresh.
    QVERIFY(::chmod(QFile::encodeName(esportazione).constData(), 0640) == 0);
    ModelloEsportazione modello;
    QVERIFY(Esportazione::esporta(modello, esportazione, Esportazione::Formato::Csv));
    QCOMPARE(ModoFile(esportazione), 0640);

    const QString password = m_cartella->filePath(QStringLiteral("unins000.dat"));
    QVERIFY(ScriviFile(password, "[Sezione]\r\n"));
    // 0644 lets group and others read the store, and the save must still end at 0600.
    QVERIFY(::chmod(QFile::encodeName(password).constData(), 0644) == 0);
    FileIni ini;
    ini.imposta(u"Sezione", u"Chiave", u"valore");
    ini.salva(password);
    QCOMPARE(ModoFile(password), 0600);
}

QTEST_GUILESS_MAIN(TstFileAtomico)
#include "tst_fileatomico.moc"
