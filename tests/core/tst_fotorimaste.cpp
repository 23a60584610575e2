/*
 * Tests FotoRimaste, which finds the cover photos and thumbnails left in Raccolta_Fumetti by a
 * deleted collection of a given name and moves them into a new dated folder. It also tests what
 * Raccolte::crea and Importazione::importa report about that move. Each case gets a fresh
 * temporary program folder, set through CartellaProgramma::imposta. metti plants files there, and
 * FileSotto takes a sorted listing before and after. The order of calls is accantona(Quando) and
 * then conferma to keep the move; a FotoRimaste destroyed without conferma puts everything back.
 * Permission cases close one folder, run the work under SenzaPrivilegi, and require a failure
 * reason, zero moved files, no folder and an unchanged tree.
 */
#include "core/collections/ErroreImportazione.h"
#include "core/collections/FotoRimaste.h"
#include "core/collections/Importazione.h"
#include "core/collections/Raccolte.h"
#include "core/storage/CartellaProgramma.h"
#include "core/storage/ErroreArchivio.h"
#include "support/FileProva.h"
#include "support/SenzaPrivilegi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// A fixed instant is passed to accantona so that the dated folder name is predictable.
const QDateTime Quando(QDate(2026, 12, 15), QTime(3, 24, 5));
// This is the folder accantona is expected to make for Quando, relative to the program folder.
const QString Accantonate = QStringLiteral("Raccolta_Fumetti/Foto_accantonate_2026-12-15_03-24-05");

// All read, write and execute bits for owner, group and others. It is set on every planted file
// and folder so that the unprivileged user of SenzaPrivilegi can move them.
constexpr QFile::Permissions Tutti = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                     QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                     QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
// Without write bits, a folder can be listed and entered, but its entries cannot be added, removed
// or moved.
constexpr QFile::Permissions SolaLettura = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                           QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
// With execute bits only, a file whose name is known can be reached, but the folder cannot be
// listed.
constexpr QFile::Permissions SoloAttraversabile = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;

// Every file under a folder, as paths relative to it.
QStringList FileSotto(const QString& cartella)
{
    QStringList file;
    const QDir radice(cartella);
    const auto filtri = QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot;
    // Hidden entries such as .miniature are included, and names are sorted, so two listings of the
    // same tree compare equal. A folder appears only through the files under it, so empty folders
    // add nothing.
    for (const QFileInfo& voce : radice.entryInfoList(filtri, QDir::Name)) {
        if (voce.isDir()) {
            for (const QString& interno : FileSotto(voce.filePath()))
                file << voce.fileName() + QLatin1Char('/') + interno;
        } else {
            file << voce.fileName();
        }
    }
    return file;
}

} // namespace

class TstFotoRimaste : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void qualiSiSpostano_data();
    void qualiSiSpostano();
    void cartellaUnica();
    void ripristinoSenzaConferma();
    void spostamentoImpossibile_data();
    void spostamentoImpossibile();
    void creazione_data();
    void creazione();
    void creazioneFallita_data();
    void creazioneFallita();

private:
    // Writes a file holding its own relative path, with any missing folders.
    void metti(const QString& relativo);
    QString percorso(const QString& relativo) const { return m_cartella->filePath(relativo); }

    std::unique_ptr<QTemporaryDir> m_cartella;
};

void TstFotoRimaste::init()
{
    // A new temporary folder for each case keeps files from one case from reaching the next.
    m_cartella = std::make_unique<QTemporaryDir>();
    QVERIFY(m_cartella->isValid());
    // Reachable by the unprivileged user of the permission cases.
    QVERIFY(QFile::setPermissions(m_cartella->path(), Tutti));
    // From here on, collection code works under the temporary folder as the program folder.
    CartellaProgramma::imposta(m_cartella->path());
}

void TstFotoRimaste::cleanup()
{
    // Folders a case left closed, so that the temporary folder goes.
    for (const QString& cartella : {QStringLiteral(""), QStringLiteral("Raccolta_Fumetti"),
                                    QStringLiteral("Raccolta_Fumetti/.miniature")})
        QFile::setPermissions(percorso(cartella), Tutti);
    // Destroying the QTemporaryDir deletes the folder and everything under it.
    m_cartella.reset();
}

void TstFotoRimaste::metti(const QString& relativo)
{
    const QString file = percorso(relativo);
    // The missing parent folders are created first. The loop then walks up from the file's folder
    // to the temporary root and opens each one. It ends only if relativo lies under the root.
    QVERIFY(QDir().mkpath(QFileInfo(file).path()));
    for (QString cartella = QFileInfo(file).path(); cartella != m_cartella->path();
         cartella = QFileInfo(cartella).path())
        QVERIFY(QFile::setPermissions(cartella, Tutti));
    // The content is the file's own relative path, so a later LeggiFile proves which file arrived
    // where.
    QVERIFY(ScriviFile(file, relativo.toUtf8()));
    QVERIFY(QFile::setPermissions(file, Tutti));
}

void TstFotoRimaste::qualiSiSpostano_data()
{
    QTest::addColumn<QString>("nome");
    // The file column is relative to the program folder.
    QTest::addColumn<QString>("file"); // relative to the program folder
    // The dove column is relative to the dated folder, and is empty when the file stays.
    QTest::addColumn<QString>("dove"); // relative to the dated folder; empty when it stays

    // A photo that moves is one in Raccolta_Fumetti named exactly after the collection, followed
    // by "_Foto_", digits or nothing, and ".jpg". A thumbnail is the same with ".min", inside
    // .miniature. Anything else stays where it is.
    QTest::newRow("photo") << "Tex"
                           << "Raccolta_Fumetti/Tex_Foto_1.jpg"
                           << "Tex_Foto_1.jpg";
    QTest::newRow("photo of a long collection") << "Tex"
                                                << "Raccolta_Fumetti/Tex_Foto_12345.jpg"
                                                << "Tex_Foto_12345.jpg";
    // What the blank card of an empty collection would open.
    QTest::newRow("photo without a position") << "Tex"
                                              << "Raccolta_Fumetti/Tex_Foto_.jpg"
                                              << "Tex_Foto_.jpg";
    // Thumbnails land in a "miniature" subfolder, without the dot, inside the dated folder.
    QTest::newRow("thumbnail") << "Tex"
                               << "Raccolta_Fumetti/.miniature/Tex_Foto_1.min"
                               << "miniature/Tex_Foto_1.min";
    QTest::newRow("blanks and signs in the name") << "Albi rari (1948)+"
                                                  << "Raccolta_Fumetti/Albi rari (1948)+_Foto_3.jpg"
                                                  << "Albi rari (1948)+_Foto_3.jpg";
    QTest::newRow("hidden name") << ".Tex"
                                 << "Raccolta_Fumetti/.Tex_Foto_2.jpg"
                                 << ".Tex_Foto_2.jpg";
    // Other collections' photos.
    QTest::newRow("longer name") << "Tex"
                                 << "Raccolta_Fumetti/Tex Willer_Foto_1.jpg"
                                 << "";
    QTest::newRow("name running on") << "Tex"
                                     << "Raccolta_Fumetti/Texas_Foto_1.jpg"
                                     << "";
    QTest::newRow("shorter name") << "Tex"
                                  << "Raccolta_Fumetti/Te_Foto_1.jpg"
                                  << "";
    QTest::newRow("name ending like it") << "Tex"
                                         << "Raccolta_Fumetti/Il Tex_Foto_1.jpg"
                                         << "";
    // After "Tex_Foto_" comes "X_Foto_1", which is not all digits, so this file belongs to another
    // name.
    QTest::newRow("name holding _Foto_") << "Tex"
                                         << "Raccolta_Fumetti/Tex_Foto_X_Foto_1.jpg"
                                         << "";
    QTest::newRow("other letter case") << "Tex"
                                       << "Raccolta_Fumetti/TEX_Foto_1.jpg"
                                       << "";
    QTest::newRow("other letter case, thumbnail") << "Tex"
                                                  << "Raccolta_Fumetti/.miniature/tex_Foto_1.min"
                                                  << "";
    // Files no card opens.
    QTest::newRow("foto in small letters") << "Tex"
                                           << "Raccolta_Fumetti/Tex_foto_1.jpg"
                                           << "";
    QTest::newRow("position not a number") << "Tex"
                                           << "Raccolta_Fumetti/Tex_Foto_1a.jpg"
                                           << "";
    QTest::newRow("other extension") << "Tex"
                                     << "Raccolta_Fumetti/Tex_Foto_1.png"
                                     << "";
    QTest::newRow("extension in capitals") << "Tex"
                                           << "Raccolta_Fumetti/Tex_Foto_1.JPG"
                                           << "";
    QTest::newRow("backup copy") << "Tex"
                                 << "Raccolta_Fumetti/Tex_Foto_1.jpg.bak"
                                 << "";
    QTest::newRow("thumbnail among the photos") << "Tex"
                                                << "Raccolta_Fumetti/Tex_Foto_1.min"
                                                << "";
    QTest::newRow("photo among the thumbnails") << "Tex"
                                                << "Raccolta_Fumetti/.miniature/Tex_Foto_1.jpg"
                                                << "";
    QTest::newRow("photo of an earlier set aside")
        << "Tex"
        << "Raccolta_Fumetti/Foto_accantonate_2026-01-01_10-00-00/Tex_Foto_1.jpg"
        << "";
    QTest::newRow("attachment") << "Tex"
                                << "Documenti_Allegati/Tex_Foto_1.jpg"
                                << "";
    QTest::newRow("beside the collections") << "Tex"
                                            << "Tex_Foto_1.jpg"
                                            << "";
}

void TstFotoRimaste::qualiSiSpostano()
{
    QFETCH(QString, nome);
    QFETCH(QString, file);
    QFETCH(QString, dove);
    metti(file);
    const QStringList prima = FileSotto(m_cartella->path());
    FotoRimaste rimaste(nome);
    QVERIFY(rimaste.accantona(Quando));
    rimaste.conferma();
    // A file that moves must be gone from its place, and one that stays must still be there.
    QCOMPARE(QFileInfo::exists(percorso(file)), dove.isEmpty());
    if (dove.isEmpty()) {
        // Nothing moved, no folder made for it.
        QCOMPARE(rimaste.spostati(), 0);
        QCOMPARE(rimaste.cartella(), QString());
        QCOMPARE(rimaste.nota(), QString());
        QCOMPARE(FileSotto(m_cartella->path()), prima);
        // FileSotto does not show empty folders, so the absence of the dated folder is checked on
        // its own.
        QVERIFY(!QFileInfo::exists(percorso(Accantonate)));
    } else {
        QCOMPARE(rimaste.spostati(), 1);
        // cartella gives the absolute path of the dated folder.
        QCOMPARE(rimaste.cartella(), percorso(Accantonate));
        // The same file, not a copy.
        QCOMPARE(LeggiFile(percorso(Accantonate + QLatin1Char('/') + dove)), file.toUtf8());
        // Only the one planted file may be in the dated folder, at its expected relative place.
        QCOMPARE(FileSotto(percorso(Accantonate)), QStringList{dove});
    }
}

void TstFotoRimaste::cartellaUnica()
{
    // Twice in the same second, and a folder of that name made by hand: each
    // set aside gets a folder of its own, and none is added to or replaced.
    QVERIFY(QDir().mkpath(percorso(Accantonate + QStringLiteral("_2"))));
    QList<QString> cartelle;
    for (int volta = 0; volta < 2; ++volta) {
        metti(QStringLiteral("Raccolta_Fumetti/Tex_Foto_1.jpg"));
        metti(QStringLiteral("Raccolta_Fumetti/.miniature/Tex_Foto_1.min"));
        FotoRimaste rimaste(QStringLiteral("Tex"));
        QVERIFY(rimaste.accantona(Quando));
        rimaste.conferma();
        // Both the photo and its thumbnail move each time, so the count is 2.
        QCOMPARE(rimaste.spostati(), 2);
        cartelle << rimaste.cartella();
    }
    QCOMPARE(cartelle, (QList<QString>{percorso(Accantonate), percorso(Accantonate + QStringLiteral("_3"))}));
    for (const QString& cartella : cartelle)
        QCOMPARE(FileSotto(cartella), (QStringList{"Tex_Foto_1.jpg", "miniature/Tex_Foto_1.min"}));
    // The folder made by hand stays empty.
    QCOMPARE(FileSotto(percorso(Accantonate + QStringLiteral("_2"))), QStringList());
    // Every thumbnail has moved out of .miniature.
    QCOMPARE(FileSotto(percorso(QStringLiteral("Raccolta_Fumetti/.miniature"))), QStringList());
}

void TstFotoRimaste::ripristinoSenzaConferma()
{
    // A creation that fails after the files were moved leaves them as it found them.
    const QStringList file{"Raccolta_Fumetti/Tex_Foto_1.jpg", "Raccolta_Fumetti/Tex_Foto_2.jpg",
                           "Raccolta_Fumetti/.miniature/Tex_Foto_1.min"};
    for (const QString& f : file)
        metti(f);
    const QStringList prima = FileSotto(m_cartella->path());
    {
        FotoRimaste rimaste(QStringLiteral("Tex"));
        QVERIFY(rimaste.accantona(Quando));
        // Inside the block, the files are really gone from their places.
        QCOMPARE(rimaste.spostati(), 3);
        for (const QString& f : file)
            QVERIFY(!QFileInfo::exists(percorso(f)));
    }
    QCOMPARE(FileSotto(m_cartella->path()), prima);
    for (const QString& f : file)
        QCOMPARE(LeggiFile(percorso(f)), f.toUtf8());
    // Once the files are restored, the dated folder must not remain either.
    QVERIFY(!QFileInfo::exists(percorso(Accantonate)));
}

void TstFotoRimaste::spostamentoImpossibile_data()
{
    QTest::addColumn<QString>("chiusa");   // the folder the user may not change
    QTest::addColumn<bool>("leggibile");   // whether it can be listed
    QTest::addColumn<QStringList>("file"); // relative to the program folder
    // RACCOLTA in the message is replaced below with the real path.
    QTest::addColumn<QString>("motivo");   // RACCOLTA stands for Raccolta_Fumetti's path

    // In the two-file case, the message uses the plural, "i 2 file".
    QTest::newRow("photos' folder read-only")
        << "Raccolta_Fumetti" << true
        << QStringList{"Raccolta_Fumetti/Tex_Foto_1.jpg", "Raccolta_Fumetti/.miniature/Tex_Foto_1.min"}
        << "non è stato possibile spostare i 2 file (foto di copertina e miniature) rimasti nella cartella "
           "\"RACCOLTA\" da una raccolta eliminata con lo stesso nome, che comparirebbero sulle schede della "
           "nuova raccolta (permesso negato)";
    // The photos move, the thumbnail does not: the photos come back.
    QTest::newRow("thumbnails' folder read-only")
        << "Raccolta_Fumetti/.miniature" << true
        << QStringList{"Raccolta_Fumetti/Tex_Foto_1.jpg", "Raccolta_Fumetti/Tex_Foto_2.jpg",
                       "Raccolta_Fumetti/.miniature/Tex_Foto_1.min"}
        << "non è stato possibile spostare i 3 file (foto di copertina e miniature) rimasti nella cartella "
           "\"RACCOLTA\" da una raccolta eliminata con lo stesso nome, che comparirebbero sulle schede della "
           "nuova raccolta (permesso negato)";
    // A single file changes the message to the singular forms.
    QTest::newRow("one photo")
        << "Raccolta_Fumetti" << true << QStringList{"Raccolta_Fumetti/Tex_Foto_7.jpg"}
        << "non è stato possibile spostare il file (foto di copertina o miniatura) "
           "rimasto nella cartella \"RACCOLTA\" da una raccolta eliminata con lo stesso "
           "nome, che comparirebbe sulle schede della nuova raccolta (permesso negato)";
    // A folder that cannot be listed still gives its photos to whoever knows their names.
    QTest::newRow("photos' folder not listable")
        << "Raccolta_Fumetti" << false << QStringList{"Raccolta_Fumetti/Tex_Foto_1.jpg"}
        << "non è stato possibile leggere la cartella \"RACCOLTA\", che potrebbe contenere foto di copertina "
           "rimaste da una raccolta eliminata con lo stesso nome (permesso negato)";
}

void TstFotoRimaste::spostamentoImpossibile()
{
    QFETCH(QString, chiusa);
    QFETCH(bool, leggibile);
    QFETCH(QStringList, file);
    QFETCH(QString, motivo);
    for (const QString& f : file)
        metti(f);
    const QStringList prima = FileSotto(m_cartella->path());
    // The folder is closed only after the snapshot, so the snapshot itself could still list it.
    QVERIFY(QFile::setPermissions(percorso(chiusa), leggibile ? SolaLettura : SoloAttraversabile));
    motivo.replace(QStringLiteral("RACCOLTA"), percorso(QStringLiteral("Raccolta_Fumetti")));
    // The check runs inside SenzaPrivilegi and returns a boolean for QVERIFY. The qWarning shows
    // the actual reason, which a bare false would hide.
    QVERIFY(SenzaPrivilegi([&] {
        FotoRimaste rimaste(QStringLiteral("Tex"));
        const bool spostate = rimaste.accantona(Quando);
        if (spostate || rimaste.motivo() != motivo || rimaste.spostati() != 0 ||
            !rimaste.cartella().isEmpty())
            qWarning("%s", qPrintable(rimaste.motivo()));
        return !spostate && rimaste.motivo() == motivo && rimaste.spostati() == 0 &&
               rimaste.cartella().isEmpty();
    }));
    // The folder is reopened before comparing, so that FileSotto can list it again.
    QVERIFY(QFile::setPermissions(percorso(chiusa), Tutti));
    // Nothing half done: every file where it was, no folder left behind.
    QCOMPARE(FileSotto(m_cartella->path()), prima);
}

void TstFotoRimaste::creazione_data()
{
    QTest::addColumn<bool>("importa");
    // The file column is relative to Raccolta_Fumetti.
    QTest::addColumn<QStringList>("file"); // relative to Raccolta_Fumetti
    // DOVE in the note is replaced below with the dated folder that was actually made.
    QTest::addColumn<QString>("nota");     // DOVE stands for the dated folder

    // "Tex Willer" is not the name "Tex", so nothing moves and no note is added.
    QTest::newRow("created, nothing left") << false << QStringList{"Tex Willer_Foto_1.jpg"} << QString();
    QTest::newRow("created, one photo")
        << false << QStringList{"Tex_Foto_1.jpg"}
        << "\r\n\r\nNella cartella Raccolta_Fumetti c'era 1 file (foto di copertina o miniatura) rimasto da "
           "una raccolta eliminata con lo stesso nome: è stato spostato nella cartella \"DOVE\", perché non "
           "comparisse sulle schede della nuova raccolta.";
    QTest::newRow("imported, photos and thumbnails")
        << true << QStringList{"Tex_Foto_1.jpg", "Tex_Foto_2.jpg", ".miniature/Tex_Foto_1.min"}
        << "\r\n\r\nNella cartella Raccolta_Fumetti c'erano 3 file (foto di copertina e miniature) rimasti "
           "da "
           "una raccolta eliminata con lo stesso nome: sono stati spostati nella cartella \"DOVE\", perché "
           "non "
           "comparissero sulle schede della nuova raccolta.";
    QTest::newRow("imported, nothing left") << true << QStringList() << QString();
}

void TstFotoRimaste::creazione()
{
    QFETCH(bool, importa);
    QFETCH(QStringList, file);
    QFETCH(QString, nota);
    for (const QString& f : file)
        metti(QStringLiteral("Raccolta_Fumetti/") + f);
    QString messaggio;
    if (importa) {
        // Importing needs a CSV source. Its header and one row give the "1 scheda importata" the
        // message is checked for.
        const QString sorgente = percorso(QStringLiteral("tex.csv"));
        QVERIFY(ScriviFile(sorgente, "Titolo;Numero;Autore\nTex;1;Bonelli\n"));
        const std::optional<RiepilogoImportazione> riepilogo =
            Importazione::importa(sorgente, QStringLiteral("Tex"));
        QVERIFY(riepilogo);
        messaggio = Importazione::messaggioRiuscita(QStringLiteral("Tex"), sorgente, *riepilogo);
        QVERIFY(
            messaggio.startsWith(QStringLiteral("La raccolta di fumetti \"Tex\" è stata creata con "
                                                "successo dal file \"tex.csv\".\r\n\r\n1 scheda importata")));
    } else {
        messaggio = Raccolte::crea(QStringLiteral("Tex"));
        QVERIFY(messaggio.startsWith(QStringLiteral("Il file di archivio relativo alla nuova raccolta di "
                                                    "fumetti è stato creato con successo.")));
    }
    QVERIFY(QFileInfo(percorso(QStringLiteral("Tex.fum"))).isFile());
    // The dated folder carries the current time, not Quando, so it is found by pattern and its
    // name is put in place of DOVE.
    const QStringList accantonate = QDir(percorso(QStringLiteral("Raccolta_Fumetti")))
                                        .entryList({QStringLiteral("Foto_accantonate_*")}, QDir::Dirs);
    // One dated folder must exist exactly when a note is expected.
    QCOMPARE(accantonate.size(), nota.isEmpty() ? 0 : 1);
    if (!nota.isEmpty())
        nota.replace(QStringLiteral("DOVE"), percorso(QStringLiteral("Raccolta_Fumetti/") + accantonate[0]));
    // The note is appended at the very end of the success message, after its fixed last words. An
    // empty note means the message ends there.
    QVERIFY2(messaggio.endsWith(importa ? QStringLiteral("importata") + nota
                                        : QStringLiteral("raccolte esistenti.") + nota),
             qPrintable(messaggio));
}

void TstFotoRimaste::creazioneFallita_data()
{
    QTest::addColumn<bool>("importa");
    // "." closes the program folder itself, so the collection file cannot be made. An empty string
    // closes nothing.
    QTest::addColumn<QString>("chiusa"); // the folder the user may not write to, if any
    // presa set to true plants Tex.fum beforehand, so the name is already taken.
    QTest::addColumn<bool>("presa");     // whether a collection of the name appears meanwhile
    QTest::addColumn<QString>("errore"); // RACCOLTA stands for Raccolta_Fumetti's path

    const QString nonSpostate =
        "Impossibile creare la raccolta di fumetti \"Tex\": non è stato possibile spostare i 3 file (foto di "
        "copertina e miniature) rimasti nella cartella \"RACCOLTA\" da una raccolta eliminata con lo stesso "
        "nome, che comparirebbero sulle schede della nuova raccolta (permesso negato).";
    const QString nonCreata = "Impossibile creare la raccolta di fumetti \"Tex\": permesso negato.";
    QTest::newRow("create, photos stuck") << false << "Raccolta_Fumetti" << false << nonSpostate;
    QTest::newRow("import, photos stuck") << true << "Raccolta_Fumetti" << false << nonSpostate;
    QTest::newRow("import, collection refused") << true << "." << false << nonCreata;
    // The photos moved, then the collection could not be named: they come back.
    QTest::newRow("create, collection refused") << false << "." << false << nonCreata;
    QTest::newRow("import, name taken meanwhile")
        << true << "" << true
        << "Impossibile creare la raccolta di fumetti \"Tex\": il nome è già stato utilizzato.";
}

void TstFotoRimaste::creazioneFallita()
{
    QFETCH(bool, importa);
    QFETCH(QString, chiusa);
    QFETCH(bool, presa);
    QFETCH(QString, errore);
    metti(QStringLiteral("Raccolta_Fumetti/Tex_Foto_1.jpg"));
    metti(QStringLiteral("Raccolta_Fumetti/Tex_Foto_2.jpg"));
    metti(QStringLiteral("Raccolta_Fumetti/.miniature/Tex_Foto_2.min"));
    const QString sorgente = percorso(QStringLiteral("tex.csv"));
    QVERIFY(ScriviFile(sorgente, "Titolo\nTex\n"));
    if (presa)
        metti(QStringLiteral("Tex.fum"));
    // The snapshot includes Tex.fum when presa is set. After a failure, the tree must equal it
    // exactly, with no new collection and no photo left moved.
    const QStringList prima = FileSotto(m_cartella->path());
    if (!chiusa.isEmpty())
        QVERIFY(QFile::setPermissions(percorso(chiusa), SolaLettura));
    errore.replace(QStringLiteral("RACCOLTA"), percorso(QStringLiteral("Raccolta_Fumetti")));
    QVERIFY(SenzaPrivilegi([&] {
        QString messaggio;
        // crea must throw ErroreArchivio and importa must throw ErroreImportazione. An exception
        // of the other type leaves the message empty, so the comparison fails. The calls' return
        // values are not needed here.
        try {
            if (importa)
                Importazione::importa(sorgente, QStringLiteral("Tex"));
            else
                Raccolte::crea(QStringLiteral("Tex"));
        } catch (const ErroreArchivio& e) {
            messaggio = importa ? QString() : e.messaggio();
        } catch (const ErroreImportazione& e) {
            messaggio = importa ? e.messaggio() : QString();
        }
        // The message actually received is printed when it differs, since SenzaPrivilegi passes on
        // only a boolean.
        if (messaggio != errore)
            qWarning("%s", qPrintable(messaggio));
        return messaggio == errore;
    }));
    if (!chiusa.isEmpty())
        QVERIFY(QFile::setPermissions(percorso(chiusa), Tutti));
    // No new collection, and the photos where they were.
    QCOMPARE(FileSotto(m_cartella->path()), prima);
}

QTEST_GUILESS_MAIN(TstFotoRimaste)
#include "tst_fotorimaste.moc"
