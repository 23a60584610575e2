/*
 * Tests how CartellaProgramma picks the program folder and how Dotazione finds the files shipped
 * with the program. init() gives every test a fresh temporary root, and eseguibile() lays out
 * either a portable folder or an installed usr/bin with usr/share/albografo beside it. Each test
 * passes that folder and a user-folder path to predefinita, scegli or avvisoCartellaUtente, then
 * checks percorso() and what exists on disk. The read-only cases run inside SenzaPrivilegi so that
 * a missing write permission really fails, and their results come back as a return value or
 * through a file. Several checks read back through percorso(), file() and percorsoRaccolta() the
 * folder that scegli or imposta set earlier.
 */
#include "core/access/ArchivioPassword.h"
#include "core/storage/CartellaProgramma.h"
#include "core/storage/Dotazione.h"
#include "support/FileProva.h"
#include "support/SenzaPrivilegi.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

namespace {

// Owner rwx, group and others r-x (0755). It has no group write, and others get write only where
// WriteOther is added.
const QFile::Permissions Aperta = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                  QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;

// Gives the absolute path with one trailing slash, the form percorso() and percorsoRaccolta() are
// compared against; for example "/tmp/x/casa" becomes "/tmp/x/casa/".
QString ConSeparatore(const QString& cartella)
{
    return QDir(cartella).absolutePath() + QLatin1Char('/');
}

} // namespace

// Where the program keeps everything: the executable's folder, the user's
// data folder or the folder named on the command line; and where it finds
// the files that come with it.
class TstCartella : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cartellaUtente();
    void predefinita_data();
    void predefinita();
    void eseguibileInSolaLettura();
    void avvisoCartellaUtente();
    void scegli_data();
    void scegli();
    void indicataInesistente_data();
    void indicataInesistente();
    void cartellaUtenteCreataPrivata();
    void dotazione_data();
    void dotazione();
    void archivioDallaDotazione();

private:
    // A portable folder, or the bin folder of an installation with its
    // share/albografo, under a fresh temporary folder.
    QString eseguibile(bool installato) const;

    // Held by pointer so that each init() can replace it. Destroying the old QTemporaryDir removes
    // the previous test's tree.
    std::unique_ptr<QTemporaryDir> m_radice;
};

void TstCartella::init()
{
    // Replacing the pointer deletes the previous root, so every test starts from an empty folder.
    m_radice = std::make_unique<QTemporaryDir>();
    QVERIFY(m_radice->isValid());
    // Reachable by the unprivileged child of the read-only case.
    QVERIFY(QFile::setPermissions(m_radice->path(), Aperta));
}

QString TstCartella::eseguibile(bool installato) const
{
    // A portable copy lives in root/Albografo and an installed one in root/usr/bin.
    const QString bin =
        m_radice->filePath(installato ? QStringLiteral("usr/bin") : QStringLiteral("Albografo"));
    // mkpath also creates missing parents, such as usr for usr/bin.
    QDir().mkpath(bin);
    // Only the installed layout gets this folder, which dotazione() expects Dotazione::cartella to
    // return for it.
    if (installato)
        QDir().mkpath(m_radice->filePath(QStringLiteral("usr/share/albografo")));
    return bin;
}

void TstCartella::cartellaUtente()
{
    // Saved so that later tests see the environment as it was.
    const QByteArray prima = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", m_radice->filePath(QStringLiteral("dati")).toLocal8Bit());
    // The expected result is XDG_DATA_HOME plus "/Albografo"; for example root/dati gives
    // root/dati/Albografo.
    const QString cartella = CartellaProgramma::cartellaUtente();
    // Restored before QCOMPARE, because a failing QCOMPARE returns from the function and would
    // skip the restore.
    qputenv("XDG_DATA_HOME", prima);
    QCOMPARE(cartella, m_radice->filePath(QStringLiteral("dati/Albografo")));
}

void TstCartella::predefinita_data()
{
    QTest::addColumn<bool>("installato");
    // Whether predefinita should return the user folder instead of the executable's folder.
    QTest::addColumn<bool>("dellUtente");

    // A portable copy, or the build folder: everything beside the executable.
    QTest::newRow("portatile, scrivibile") << false << false;
    // Installed under /usr, /opt or the user's own prefix: never beside the
    // executable, even where root or the user may write.
    QTest::newRow("installato, scrivibile") << true << true;
}

void TstCartella::predefinita()
{
    QFETCH(bool, installato);
    QFETCH(bool, dellUtente);
    const QString bin = eseguibile(installato);
    const QString utente = m_radice->filePath(QStringLiteral("casa/.local/share/Albografo"));
    // Both layouts are writable here, so the result depends only on whether the folder looks
    // installed.
    QCOMPARE(CartellaProgramma::predefinita(bin, utente), dellUtente ? utente : bin);
}

void TstCartella::eseguibileInSolaLettura()
{
    const QString bin = eseguibile(false);
    // Nobody gets write permission on bin, but a privileged runner could still write, so the calls
    // below run without privileges.
    QVERIFY(
        QFile::setPermissions(bin, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
    const QString casa = m_radice->filePath(QStringLiteral("casa"));
    QVERIFY(QDir().mkdir(casa));
    // Made writable by others so that the unprivileged child can create .local/share/Albografo
    // inside it.
    QVERIFY(QFile::setPermissions(casa, Aperta | QFile::WriteOther));
    const QString utente = casa + QStringLiteral("/.local/share/Albografo");

    // A portable copy on a read-only medium, or in a folder of another user.
    QVERIFY(SenzaPrivilegi([&] {
        // Every condition must hold in the child: predefinita falls back to the user folder,
        // scegli succeeds, percorso() names that folder with a slash, and the folder now exists
        // and is writable.
        return CartellaProgramma::predefinita(bin, utente) == utente &&
               CartellaProgramma::scegli(std::nullopt, bin, utente) &&
               CartellaProgramma::percorso() == ConSeparatore(utente) && QFileInfo(utente).isDir() &&
               QFileInfo(utente).isWritable();
    }));
    // bin must still be empty afterwards: neither predefinita nor scegli may leave a file or
    // folder in it.
    QVERIFY(QDir(bin).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

// The user hears once where a read-only portable copy keeps everything; an
// installed program, a writable copy or a copy already told say nothing.
void TstCartella::avvisoCartellaUtente()
{
    const QString portatile = eseguibile(false);
    const QString installato = eseguibile(true);
    // A second portable copy in another folder, used to show that the notice is given once for
    // each program folder and not once overall.
    const QString altrove = m_radice->filePath(QStringLiteral("Chiavetta/Albografo"));
    QVERIFY(QDir().mkpath(altrove));
    // All three program folders are made read-only for everyone.
    for (const QString& bin : {portatile, installato, altrove})
        QVERIFY(QFile::setPermissions(bin, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                               QFile::ExeOther));
    const QString casa = m_radice->filePath(QStringLiteral("casa"));
    QVERIFY(QDir().mkdir(casa));
    QVERIFY(QFile::setPermissions(casa, Aperta | QFile::WriteOther));
    const QString utente = casa + QStringLiteral("/.local/share/Albografo");
    // A writable program folder, which must produce no notice.
    const QString scrivibile = m_radice->filePath(QStringLiteral("Scrivibile"));
    QVERIFY(QDir().mkdir(scrivibile));
    QVERIFY(QFile::setPermissions(scrivibile, Aperta | QFile::WriteOther));

    QStringList avvisi;
    QVERIFY(SenzaPrivilegi([&] {
        // If scegli fails in the child, no file is written, so letto.open below fails as well.
        if (!CartellaProgramma::scegli(std::nullopt, portatile, utente))
            return false;
        // The expected order is: notice, nothing (already told), nothing (installed), nothing
        // (writable), notice (a different read-only folder), nothing (that folder already told).
        const auto tutti = {CartellaProgramma::avvisoCartellaUtente(portatile, utente),
                            CartellaProgramma::avvisoCartellaUtente(portatile, utente),
                            CartellaProgramma::avvisoCartellaUtente(installato, utente),
                            CartellaProgramma::avvisoCartellaUtente(scrivibile, utente),
                            CartellaProgramma::avvisoCartellaUtente(altrove, utente),
                            CartellaProgramma::avvisoCartellaUtente(altrove, utente)};
        QStringList testi;
        for (const std::optional<QString>& avviso : tutti)
            testi << avviso.value_or(QStringLiteral("-"));
        // What the child saw comes back through a file.
        QFile uscita(m_radice->filePath(QStringLiteral("casa/avvisi")));
        // Requiring more than zero bytes written makes the child report failure when the file
        // stays empty.
        return uscita.open(QIODevice::WriteOnly) && uscita.write(testi.join(u'|').toUtf8()) > 0;
    }));
    // Read in the parent after the child has finished.
    QFile letto(m_radice->filePath(QStringLiteral("casa/avvisi")));
    QVERIFY(letto.open(QIODevice::ReadOnly));
    avvisi = QString::fromUtf8(letto.readAll()).split(u'|');
    // %1 is the read-only program folder and %2 is the user folder chosen in its place.
    const QString atteso =
        QStringLiteral("La cartella del programma \"%1\" non consente di scrivere.\n\nLe raccolte, "
                       "le foto, gli allegati e l'archivio delle password sono conservati "
                       "nella cartella \"%2\".");
    QCOMPARE(avvisi,
             (QStringList{atteso.arg(portatile, utente), "-", "-", "-", atteso.arg(altrove, utente), "-"}));
}

void TstCartella::scegli_data()
{
    QTest::addColumn<bool>("installato");
    QTest::addColumn<bool>("indicata");
    QTest::addColumn<QString>("attesa"); // "eseguibile", "utente" or "indicata"

    // Without --cartella, a portable copy keeps the executable's folder and an installed one uses
    // the user folder. A given --cartella wins in both cases.
    QTest::newRow("portatile") << false << false << "eseguibile";
    QTest::newRow("installato") << true << false << "utente";
    QTest::newRow("portatile, --cartella") << false << true << "indicata";
    QTest::newRow("installato, --cartella") << true << true << "indicata";
}

void TstCartella::scegli()
{
    QFETCH(bool, installato);
    QFETCH(bool, indicata);
    QFETCH(QString, attesa);
    const QString bin = eseguibile(installato);
    const QString utente = m_radice->filePath(QStringLiteral("casa/.local/share/Albografo"));
    const QString altrove = m_radice->filePath(QStringLiteral("altrove"));
    QVERIFY(QDir().mkdir(altrove));

    // altrove is passed only in the rows that use --cartella. It already exists, as a folder named
    // this way must.
    QVERIFY(CartellaProgramma::scegli(indicata ? std::optional(altrove) : std::nullopt, bin, utente));
    // Maps the row's label to the folder it stands for.
    const QString scelta = attesa == QLatin1String("eseguibile") ? bin
                           : attesa == QLatin1String("utente")   ? utente
                                                                 : altrove;
    QCOMPARE(CartellaProgramma::percorso(), ConSeparatore(scelta));
    // The user's folder is made only when it is the one used.
    QCOMPARE(QFileInfo::exists(utente), attesa == QLatin1String("utente"));
    // percorsoRaccolta appends ".fum" to the name under the chosen folder; for example "Tex"
    // becomes <scelta>/Tex.fum.
    QCOMPARE(CartellaProgramma::percorsoRaccolta(QStringLiteral("Tex")),
             ConSeparatore(scelta) + QStringLiteral("Tex.fum"));
}

void TstCartella::indicataInesistente_data()
{
    QTest::addColumn<QString>("nome");

    // Both a path that does not exist and a path to a regular file must be rejected.
    QTest::newRow("cartella mancante") << "manca";
    QTest::newRow("file") << "file.fum";
}

void TstCartella::indicataInesistente()
{
    QFETCH(QString, nome);
    // file.fum is created in every row, so the "manca" row also has a file beside it.
    QVERIFY(ScriviFile(m_radice->filePath(QStringLiteral("file.fum")), {}));
    const QString bin = eseguibile(true);
    const QString utente = m_radice->filePath(QStringLiteral("casa/Albografo"));
    // Sets a known current folder first, so the checks can show that a failed scegli leaves the
    // earlier choice in place.
    CartellaProgramma::imposta(bin);

    QVERIFY(!CartellaProgramma::scegli(m_radice->filePath(nome), bin, utente));
    QCOMPARE(CartellaProgramma::percorso(), ConSeparatore(bin));
    // A missing folder that is given is not created.
    QVERIFY(!QFileInfo::exists(m_radice->filePath(QStringLiteral("manca"))));
    // A rejected folder does not fall back to the user folder either.
    QVERIFY(!QFileInfo::exists(utente));
}

void TstCartella::cartellaUtenteCreataPrivata()
{
    const QString bin = eseguibile(true);
    const QString share = m_radice->filePath(QStringLiteral("casa/.local/share"));
    const QString utente = share + QStringLiteral("/Albografo");
    // No level of casa/.local/share/Albografo exists yet, so scegli must create every missing
    // level.
    QVERIFY(CartellaProgramma::scegli(std::nullopt, bin, utente));
    for (const QString& cartella : {m_radice->filePath(QStringLiteral("casa")), share, utente}) {
        QVERIFY2(QFileInfo(cartella).isDir(), qPrintable(cartella));
        // Every level it creates, and not only the last, is private to the owner.
        QCOMPARE(ModoFile(cartella), 0700);
    }

    // A folder that is already there is used as it is.
    QVERIFY(QFile::setPermissions(utente, Aperta));
    QVERIFY(ScriviFile(utente + QStringLiteral("/Tex.fum"), QByteArray(3651, 'x')));
    QVERIFY(CartellaProgramma::scegli(std::nullopt, bin, utente));
    QCOMPARE(ModoFile(utente), 0755);
    QCOMPARE(LeggiFile(utente + QStringLiteral("/Tex.fum")), QByteArray(3651, 'x'));
}

void TstCartella::dotazione_data()
{
    QTest::addColumn<bool>("installato");

    QTest::newRow("portatile") << false;
    QTest::newRow("installato") << true;
}

void TstCartella::dotazione()
{
    QFETCH(bool, installato);
    const QString bin = eseguibile(installato);
    // installata is true only for the usr/bin layout that has usr/share/albografo beside it.
    QCOMPARE(Dotazione::installata(bin), installato);
    // Compared as canonical paths, so another spelling of the same folder, through ".." or a
    // symlinked temporary root, still matches. Both folders exist, so neither canonical path is
    // empty.
    QCOMPARE(
        QDir(Dotazione::cartella(bin)).canonicalPath(),
        QDir(installato ? m_radice->filePath(QStringLiteral("usr/share/albografo")) : bin).canonicalPath());
}

void TstCartella::archivioDallaDotazione()
{
    // The store an installation ships is readable by all and lies apart from
    // the executable; the user's copy is the user's alone.
    const QString bin = eseguibile(true);
    // The shipped store goes in the installation's share folder.
    const QString spedito =
        m_radice->filePath(QStringLiteral("usr/share/albografo/") + ArchivioPassword::NomeFile);
    ArchivioPassword::scriviArchivioIniziale(spedito);
    // 0644: readable by all, writable by the owner only.
    QVERIFY(QFile::setPermissions(spedito, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                               QFile::ReadOther));
    const QString utente = m_radice->filePath(QStringLiteral("casa/Albografo"));
    // Installed layout with no --cartella, so the user folder is chosen.
    QVERIFY(CartellaProgramma::scegli(std::nullopt, bin, utente));

    // Copies the store from the shipped folder into the chosen folder when it is not already
    // there.
    QVERIFY(ArchivioPassword::installaSeManca(CartellaProgramma::percorso(), Dotazione::cartella(bin)));
    const QString copia = CartellaProgramma::file(ArchivioPassword::NomeFile);
    QCOMPARE(LeggiFile(copia), LeggiFile(spedito));
    // The copy is 0600 even though the source is 0644, so the source's mode does not carry over.
    QCOMPARE(ModoFile(copia), 0600);
    // Nothing is placed beside the executable.
    QVERIFY(!QFileInfo::exists(bin + QLatin1Char('/') + ArchivioPassword::NomeFile));
}

QTEST_GUILESS_MAIN(TstCartella)
#include "tst_cartella.moc"
