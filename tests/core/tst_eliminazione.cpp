// Deleting a card stopped at every one of its steps, as a crash would stop
// it: the next opening leaves every card as it was or as it would be after
// the deletion, each with its own cover photo, none with a thumbnail of
// another card's, and no photo lost.
#include "core/storage/ArchivioSchede.h"
#include "core/storage/CartellaProgramma.h"
#include "core/storage/EliminazioneScheda.h"
#include "core/storage/ErroreArchivio.h"
#include "support/FermataSonda.h"
#include "support/FileProva.h"
#include "support/SenzaPrivilegi.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

constexpr int D = TSchedaFumetto::Dimensione;
using Passo = ArchivioSchede::Passo;
using Modo = ArchivioSchede::Modo;
const QString Nome = QStringLiteral("Albi");

// The title is repeated in the first and the last fields, so that a card
// half one, half another shows at once.
QByteArray Scheda(int numero)
{
    const QString titolo = QStringLiteral("Albo %1").arg(numero);
    TSchedaFumetto scheda;
    scheda.impostaTesto(Campo::Titolo, titolo);
    scheda.impostaTesto(Campo::Numero, QString::number(numero));
    scheda.impostaTesto(Campo::Mancante, TSchedaFumetto::No);
    scheda.impostaTesto(Campo::Desc03, titolo);
    return QByteArray(reinterpret_cast<const char*>(scheda.dati()), D);
}

// Each photo's bytes name the card it belongs to.
QByteArray Foto(int numero)
{
    return QByteArray("foto dell'albo ") + QByteArray::number(numero);
}

QString PercorsoFoto(qint64 posizione)
{
    return CartellaProgramma::percorsoFoto(Nome, QString::number(posizione));
}

QString PercorsoMiniatura(qint64 posizione)
{
    return CartellaProgramma::percorsoMiniatura(Nome, QString::number(posizione));
}

// How often a deletion of posizione out of conteggio cards, photos on the
// cards in foto, reaches passo.
int Volte(Passo passo, qint64 posizione, qint64 conteggio, const QList<int>& foto)
{
    const auto conFoto = [&](qint64 da) {
        return int(
            std::count_if(foto.cbegin(), foto.cend(), [&](int k) { return k >= da && k <= conteggio; }));
    };
    switch (passo) {
    case Passo::FotoInAttesa:
        return conFoto(posizione);
    case Passo::FotoRiportata:
        return conFoto(posizione + 1);
    case Passo::FotoAccantonata:
        return foto.contains(posizione) ? 1 : 0;
    default:
        return 1;
    }
}

const Passo Passi[] = {
    Passo::GiornaleEliminazioneSincronizzato,
    Passo::MiniatureRimosse,
    Passo::FotoInAttesa,
    Passo::FotoPronte,
    Passo::SchedeRiscritte,
    Passo::ArchivioAccorciato,
    Passo::FotoAccantonata,
    Passo::FotoRiportata,
    Passo::CartellaProntaRimossa,
    Passo::GiornaleEliminazioneRimosso,
};

const char* NomePasso(Passo passo)
{
    switch (passo) {
    case Passo::GiornaleEliminazioneSincronizzato:
        return "journal synced";
    case Passo::MiniatureRimosse:
        return "thumbnails removed";
    case Passo::FotoInAttesa:
        return "photo moved aside";
    case Passo::FotoPronte:
        return "photos ready";
    case Passo::SchedeRiscritte:
        return "cards rewritten";
    case Passo::ArchivioAccorciato:
        return "file shortened";
    case Passo::FotoAccantonata:
        return "deleted card's photo set aside";
    case Passo::FotoRiportata:
        return "photo moved back";
    case Passo::CartellaProntaRimossa:
        return "ready folder removed";
    case Passo::GiornaleEliminazioneRimosso:
        return "journal removed";
    default:
        return "?";
    }
}

struct Caso
{
    const char* nome;
    int conteggio;
    int posizione;
    QList<int> foto;
};

const Caso Casi[] = {
    {"middle card, photos with a gap", 6, 2, {1, 2, 3, 5, 6}},
    {"first card", 4, 1, {1, 2, 3, 4}},
    {"last card", 4, 4, {2, 4}},
    {"card without a photo", 4, 2, {1, 3, 4}},
    {"no photos at all", 3, 2, {}},
    {"the only card", 1, 1, {1}},
    {"the only card, no photo", 1, 1, {}},
};

} // namespace

class TstEliminazione : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void interrotta_data();
    void interrotta();
    void interrottaDueVolte_data();
    void interrottaDueVolte();
    void giornaleDanneggiato_data();
    void giornaleDanneggiato();
    void giornaleDiUnAltroFile();
    void giornaleImpossibile();
    void solaLettura();
    void letturaSenzaPermessi();
    void senzaCartellaFoto();
    void cartellaFotoDelGiornale();

private:
    // The collection of conteggio cards, "Albo 1" …, each card in foto with
    // its photo, and a thumbnail for every position.
    void prepara(int conteggio, const QList<int>& foto);
    // Deletes card posizione, stopped at the volta-th time it reaches fermata:
    // by an exception, or, uccisa, by killing the process that deletes with
    // SIGKILL, which leaves no destructor to run and no lock released but by
    // the system.
    void eliminaFermata(int posizione, Passo fermata, int volta, bool uccisa = false);
    // Checks the collection as a deletion of posizione, from conteggio cards
    // with the photos in foto, left it: every card and photo as before, or
    // as after.
    void verifica(int conteggio, int posizione, const QList<int>& foto, bool eliminata);
    QString accantonata() const;

    std::unique_ptr<QTemporaryDir> m_cartella;
    QString m_file;
};

void TstEliminazione::init()
{
    m_cartella = std::make_unique<QTemporaryDir>();
    QVERIFY(m_cartella->isValid());
    CartellaProgramma::imposta(m_cartella->path());
    m_file = CartellaProgramma::percorsoRaccolta(Nome);
}

void TstEliminazione::cleanup()
{
    ArchivioSchede::impostaSonda({});
    if (m_cartella)
        QProcess::execute(QStringLiteral("chmod"), {"-R", "u+rwx", m_cartella->path()});
}

void TstEliminazione::prepara(int conteggio, const QList<int>& foto)
{
    QByteArray byte;
    for (int k = 1; k <= conteggio; ++k)
        byte += Scheda(k);
    QVERIFY(ScriviFile(m_file, byte));
    QVERIFY(QDir().mkpath(CartellaProgramma::cartellaMiniature()));
    for (int k = 1; k <= conteggio; ++k) {
        if (foto.contains(k))
            QVERIFY(ScriviFile(PercorsoFoto(k), Foto(k)));
        QVERIFY(ScriviFile(PercorsoMiniatura(k), "miniatura " + QByteArray::number(k)));
    }
}

void TstEliminazione::eliminaFermata(int posizione, Passo fermata, int volta, bool uccisa)
{
    if (!uccisa) {
        FermaA ferma(fermata, volta);
        ArchivioSchede archivio;
        archivio.ApriArchivio(m_file);
        QVERIFY_THROWS_EXCEPTION(Interruzione, archivio.EliminaScheda(posizione, Nome));
        return;
    }
    QVERIFY(UccisoA(fermata, volta, [&] {
        ArchivioSchede archivio;
        archivio.ApriArchivio(m_file);
        archivio.EliminaScheda(posizione, Nome);
    }));
}

QString TstEliminazione::accantonata() const
{
    const QStringList cartelle =
        QDir(CartellaProgramma::cartellaFoto()).entryList({QStringLiteral("Foto_accantonate_*")}, QDir::Dirs);
    return cartelle.size() == 1 ? CartellaProgramma::cartellaFoto() + QLatin1Char('/') + cartelle.first()
                                : QString();
}

void TstEliminazione::verifica(int conteggio, int posizione, const QList<int>& foto, bool eliminata)
{
    // The card now at each position: the same one, or the one after.
    QList<int> schede;
    for (int k = 1; k <= conteggio; ++k) {
        if (!eliminata || k != posizione)
            schede << k;
    }
    QByteArray attese;
    for (int k : std::as_const(schede))
        attese += Scheda(k);
    QCOMPARE(LeggiFile(m_file), attese);
    for (qsizetype i = 0; i < schede.size(); ++i) {
        const qint64 dove = i + 1;
        const int albo = schede[i];
        if (foto.contains(albo))
            QCOMPARE(LeggiFile(PercorsoFoto(dove)), Foto(albo));
        else
            QVERIFY2(!QFile::exists(PercorsoFoto(dove)), qPrintable(PercorsoFoto(dove)));
    }
    for (qsizetype dove = schede.size() + 1; dove <= conteggio; ++dove)
        QVERIFY2(!QFile::exists(PercorsoFoto(dove)), qPrintable(PercorsoFoto(dove)));
    if (eliminata) {
        // The thumbnails of the positions that changed are made again from the photos.
        for (int k = 1; k <= conteggio; ++k)
            QCOMPARE(QFile::exists(PercorsoMiniatura(k)), k < posizione);
        if (foto.contains(posizione))
            QCOMPARE(
                LeggiFile(accantonata() + QLatin1Char('/') + QFileInfo(PercorsoFoto(posizione)).fileName()),
                Foto(posizione));
        else
            QVERIFY(accantonata().isEmpty());
    } else {
        QVERIFY(accantonata().isEmpty());
    }
    // Nothing else is left behind in the photo folder or beside the file.
    QStringList attesi;
    for (qsizetype i = 0; i < schede.size(); ++i) {
        if (foto.contains(schede[i]))
            attesi << QFileInfo(PercorsoFoto(i + 1)).fileName();
    }
    if (!accantonata().isEmpty())
        attesi << QFileInfo(accantonata()).fileName();
    attesi << QStringLiteral(".miniature");
    QStringList trovati = QDir(CartellaProgramma::cartellaFoto())
                              .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    attesi.sort();
    trovati.sort();
    QCOMPARE(trovati, attesi);
    QVERIFY(!QFile::exists(EliminazioneScheda::percorsoGiornale(m_file)));
}

void TstEliminazione::interrotta_data()
{
    QTest::addColumn<int>("conteggio");
    QTest::addColumn<int>("posizione");
    QTest::addColumn<QList<int>>("foto");
    QTest::addColumn<Passo>("fermata");
    QTest::addColumn<int>("volta");
    QTest::addColumn<QString>("apertura");
    QTest::addColumn<bool>("uccisa");

    // Every step of every case, each photo's move on its own.
    for (const Caso& caso : Casi) {
        for (const Passo passo : Passi) {
            const int volte = Volte(passo, caso.posizione, caso.conteggio, caso.foto);
            for (int volta = 1; volta <= volte; ++volta) {
                QTest::addRow("%s; %s %d of %d", caso.nome, NomePasso(passo), volta, volte)
                    << caso.conteggio << caso.posizione << caso.foto << passo << volta
                    << QStringLiteral("store") << false;
                if (&caso == &Casi[0])
                    QTest::addRow("%s; %s %d of %d; killed", caso.nome, NomePasso(passo), volta, volte)
                        << caso.conteggio << caso.posizione << caso.foto << passo << volta
                        << QStringLiteral("store") << true;
            }
        }
    }
    // The other ways the program opens a collection finish it too.
    for (const char* apertura : {"store read-only", "albografo-cli"}) {
        for (const auto& [passo, volta] :
             {std::pair(Passo::FotoInAttesa, 2), std::pair(Passo::SchedeRiscritte, 1),
              std::pair(Passo::FotoRiportata, 2), std::pair(Passo::CartellaProntaRimossa, 1)})
            QTest::addRow("%s; %s %d; opened by %s", Casi[0].nome, NomePasso(passo), volta, apertura)
                << Casi[0].conteggio << Casi[0].posizione << Casi[0].foto << passo << volta
                << QString::fromLatin1(apertura) << false;
    }
}

void TstEliminazione::interrotta()
{
    QFETCH(int, conteggio);
    QFETCH(int, posizione);
    QFETCH(QList<int>, foto);
    QFETCH(Passo, fermata);
    QFETCH(int, volta);
    QFETCH(QString, apertura);
    QFETCH(bool, uccisa);

    prepara(conteggio, foto);
    eliminaFermata(posizione, fermata, volta, uccisa);
    QVERIFY(QFile::exists(EliminazioneScheda::percorsoGiornale(m_file)) ||
            fermata == Passo::GiornaleEliminazioneRimosso);

    if (apertura == QLatin1String("albografo-cli")) {
        QProcess cli;
        cli.start(QStringLiteral(ALBOGRAFO_CLI), {"--cartella", m_cartella->path(), "conta", m_file});
        QVERIFY(cli.waitForFinished(20000));
        QCOMPARE(cli.exitCode(), 0);
        QCOMPARE(cli.readAllStandardOutput(), QByteArray::number(conteggio - 1) + '\n');
    } else {
        ArchivioSchede archivio;
        archivio.ApriArchivio(m_file, apertura == QLatin1String("store") ? Modo::LetturaScrittura
                                                                         : Modo::SolaLettura);
        QCOMPARE(archivio.ContaSchede(), conteggio - 1);
    }
    verifica(conteggio, posizione, foto, true);
}

void TstEliminazione::interrottaDueVolte_data()
{
    QTest::addColumn<Passo>("fermata");
    QTest::addColumn<int>("volta");
    QTest::addColumn<Passo>("seconda");
    QTest::addColumn<int>("secondaVolta");

    // Stopped again while the next opening finishes it: whatever the first
    // stop left, every step of the finish can be done twice.
    const Caso& caso = Casi[0];
    const std::pair<Passo, int> prime[] = {
        {Passo::GiornaleEliminazioneSincronizzato, 1},
        {Passo::FotoInAttesa, 2},
        {Passo::FotoPronte, 1},
        {Passo::SchedeRiscritte, 1},
        {Passo::FotoRiportata, 1},
    };
    for (const auto& [prima, volta] : prime) {
        for (const Passo seconda : Passi) {
            if (seconda == Passo::GiornaleEliminazioneSincronizzato)
                continue; // only a deletion that begins writes its journal
            const int volte = Volte(seconda, caso.posizione, caso.conteggio, caso.foto);
            for (int secondaVolta = 1; secondaVolta <= volte; ++secondaVolta)
                QTest::addRow("%s %d, then %s %d", NomePasso(prima), volta, NomePasso(seconda), secondaVolta)
                    << prima << volta << seconda << secondaVolta;
        }
    }
}

void TstEliminazione::interrottaDueVolte()
{
    QFETCH(Passo, fermata);
    QFETCH(int, volta);
    QFETCH(Passo, seconda);
    QFETCH(int, secondaVolta);
    const Caso& caso = Casi[0];

    prepara(caso.conteggio, caso.foto);
    eliminaFermata(caso.posizione, fermata, volta);
    {
        // A step the first run had passed is not reached again: that opening finishes.
        FermaA ferma(seconda, secondaVolta);
        ArchivioSchede archivio;
        try {
            archivio.ApriArchivio(m_file);
        } catch (const Interruzione&) {
        }
    }
    ArchivioSchede archivio;
    archivio.ApriArchivio(m_file);
    archivio.ChiudiArchivio();
    verifica(caso.conteggio, caso.posizione, caso.foto, true);
}

void TstEliminazione::giornaleDanneggiato_data()
{
    QTest::addColumn<int>("lunghezza"); // the bytes kept from its start; -1: all
    QTest::addColumn<int>("taglio");    // the bytes cut from its end
    QTest::addColumn<int>("alterato");  // a byte changed at this offset, from the end when negative; 0: none

    QTest::newRow("empty") << 0 << 0 << 0;
    QTest::newRow("mark only") << 8 << 0 << 0;
    QTest::newRow("cut in the header") << 40 << 0 << 0;
    QTest::newRow("cut in the cards") << 3000 << 0 << 0;
    QTest::newRow("digest missing") << -1 << 32 << 0;
    QTest::newRow("one byte short") << -1 << 1 << 0;
    QTest::newRow("position changed") << -1 << 0 << 8;
    QTest::newRow("count changed") << -1 << 0 << 16;
    QTest::newRow("a card changed") << -1 << 0 << -2000;
    QTest::newRow("digest changed") << -1 << 0 << -2;
}

void TstEliminazione::giornaleDanneggiato()
{
    QFETCH(int, lunghezza);
    QFETCH(int, taglio);
    QFETCH(int, alterato);
    const Caso& caso = Casi[0];
    prepara(caso.conteggio, caso.foto);
    // A power cut while the journal was written leaves any part of it: the
    // deletion then never began, and nothing else had been touched.
    eliminaFermata(caso.posizione, Passo::GiornaleEliminazioneSincronizzato, 1);
    const QString percorso = EliminazioneScheda::percorsoGiornale(m_file);
    QByteArray giornale = LeggiFile(percorso);
    QVERIFY(giornale.size() > 4000);
    if (lunghezza >= 0)
        giornale.truncate(lunghezza);
    giornale.chop(taglio);
    if (alterato != 0)
        giornale[alterato > 0 ? alterato : giornale.size() + alterato] ^= 0x01;
    QVERIFY(ScriviFile(percorso, giornale));
    for (const Modo modo : {Modo::SolaLettura, Modo::LetturaScrittura}) {
        ArchivioSchede archivio;
        archivio.ApriArchivio(m_file, modo);
        QCOMPARE(archivio.ContaSchede(), caso.conteggio);
    }
    // The empty waiting folder is the next deletion's to take over.
    QVERIFY(QDir(CartellaProgramma::cartellaFoto() + QStringLiteral("/.eliminazione_Albi")).isEmpty());
    QVERIFY(QDir().rmdir(CartellaProgramma::cartellaFoto() + QStringLiteral("/.eliminazione_Albi")));
    verifica(caso.conteggio, caso.posizione, caso.foto, false);
    for (int k = 1; k <= caso.conteggio; ++k)
        QVERIFY(QFile::exists(PercorsoMiniatura(k)));

    ArchivioSchede archivio;
    archivio.ApriArchivio(m_file);
    archivio.EliminaScheda(caso.posizione, Nome);
    archivio.ChiudiArchivio();
    verifica(caso.conteggio, caso.posizione, caso.foto, true);
}

void TstEliminazione::giornaleDiUnAltroFile()
{
    // A journal left beside a file of the same name whose count it does not
    // match was made on another file: it is dropped, the file left alone.
    const Caso& caso = Casi[0];
    prepara(caso.conteggio, caso.foto);
    eliminaFermata(caso.posizione, Passo::GiornaleEliminazioneSincronizzato, 1);
    QByteArray byte = LeggiFile(m_file);
    byte += Scheda(7) + Scheda(8);
    QVERIFY(ScriviFile(m_file, byte));
    ArchivioSchede archivio;
    archivio.ApriArchivio(m_file);
    QCOMPARE(archivio.ContaSchede(), caso.conteggio + 2);
    QCOMPARE(LeggiFile(m_file), byte);
    QVERIFY(!QFile::exists(EliminazioneScheda::percorsoGiornale(m_file)));
    for (int k : caso.foto)
        QCOMPARE(LeggiFile(PercorsoFoto(k)), Foto(k));
}

void TstEliminazione::giornaleImpossibile()
{
    // A deletion that cannot write its journal has changed nothing.
    const Caso& caso = Casi[0];
    prepara(caso.conteggio, caso.foto);
    QVERIFY(QDir().mkdir(EliminazioneScheda::percorsoGiornale(m_file)));
    ArchivioSchede archivio;
    archivio.ApriArchivio(m_file);
    try {
        archivio.EliminaScheda(caso.posizione, Nome);
        QFAIL("deleted without a journal");
    } catch (const ErroreArchivio& e) {
        QVERIFY2(e.messaggio().startsWith(QStringLiteral("Impossibile eliminare la scheda 2 dall'archivio")),
                 qPrintable(e.messaggio()));
    }
    archivio.ChiudiArchivio();
    QVERIFY(QDir().rmdir(EliminazioneScheda::percorsoGiornale(m_file)));
    verifica(caso.conteggio, caso.posizione, caso.foto, false);
    for (int k = 1; k <= caso.conteggio; ++k)
        QVERIFY(QFile::exists(PercorsoMiniatura(k)));
}

void TstEliminazione::solaLettura()
{
    // A read-only opening that may write finishes the deletion as any other.
    const Caso& caso = Casi[0];
    prepara(caso.conteggio, caso.foto);
    eliminaFermata(caso.posizione, Passo::FotoPronte, 1);
    ArchivioSchede archivio;
    archivio.ApriArchivio(m_file, Modo::SolaLettura);
    TSchedaFumetto scheda;
    archivio.LeggiScheda(caso.posizione, scheda);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(scheda.dati()), D), Scheda(caso.posizione + 1));
    archivio.ChiudiArchivio();
    verifica(caso.conteggio, caso.posizione, caso.foto, true);
}

void TstEliminazione::letturaSenzaPermessi()
{
    // Stopped with the cards half moved: a reader who may not finish the
    // deletion is refused rather than shown torn cards or misplaced photos.
    const Caso& caso = Casi[0];
    prepara(caso.conteggio, caso.foto);
    eliminaFermata(caso.posizione, Passo::SchedeRiscritte, 1);
    const QByteArray strappato = LeggiFile(m_file);
    QVERIFY(QFile::setPermissions(m_file, QFile::ReadOwner | QFile::ReadOther));
    QVERIFY(QFile::setPermissions(m_cartella->path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                                          QFile::ExeOther | QFile::WriteOwner));
    const QString file = m_file;
    QVERIFY(SenzaPrivilegi([file] {
        ArchivioSchede archivio;
        try {
            archivio.ApriArchivio(file, Modo::SolaLettura);
            return false;
        } catch (const ErroreArchivio& e) {
            return e.messaggio().contains(QStringLiteral("l'eliminazione di una scheda è stata interrotta"));
        }
    }));
    QCOMPARE(LeggiFile(m_file), strappato);
    QVERIFY(QFile::setPermissions(m_file, QFile::ReadOwner | QFile::WriteOwner));
    ArchivioSchede archivio;
    archivio.ApriArchivio(m_file);
    archivio.ChiudiArchivio();
    verifica(caso.conteggio, caso.posizione, caso.foto, true);
}

void TstEliminazione::senzaCartellaFoto()
{
    // A program folder that never had a photo: the cards alone move up.
    QVERIFY(ScriviFile(m_file, Scheda(1) + Scheda(2) + Scheda(3)));
    ArchivioSchede archivio;
    archivio.ApriArchivio(m_file);
    const ArchivioSchede::Eliminata eliminata = archivio.EliminaScheda(1, Nome);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(eliminata.scheda.dati()), D), Scheda(1));
    QVERIFY(eliminata.cartellaFoto.isEmpty());
    QCOMPARE(archivio.ContaSchede(), 2);
    archivio.ChiudiArchivio();
    QCOMPARE(LeggiFile(m_file), Scheda(2) + Scheda(3));
    QVERIFY(!QFileInfo::exists(CartellaProgramma::cartellaFoto()));
}

void TstEliminazione::cartellaFotoDelGiornale()
{
    // Finished by a program using another folder, the deletion still moves
    // the photos of the folder it began in, and no other.
    const Caso& caso = Casi[0];
    prepara(caso.conteggio, caso.foto);
    eliminaFermata(caso.posizione, Passo::FotoInAttesa, 2);
    QTemporaryDir altra;
    CartellaProgramma::imposta(altra.path());
    QVERIFY(QDir().mkpath(CartellaProgramma::cartellaFoto()));
    QVERIFY(ScriviFile(PercorsoFoto(3), "foto di un'altra raccolta"));
    {
        ArchivioSchede archivio;
        archivio.ApriArchivio(m_file);
    }
    QCOMPARE(LeggiFile(PercorsoFoto(3)), QByteArray("foto di un'altra raccolta"));
    CartellaProgramma::imposta(m_cartella->path());
    verifica(caso.conteggio, caso.posizione, caso.foto, true);
}

QTEST_GUILESS_MAIN(TstEliminazione)
#include "tst_eliminazione.moc"
