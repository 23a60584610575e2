#include "core/editor/RaccoltaAperta.h"
#include "core/storage/ArchivioSchede.h"
#include "core/storage/CartellaProgramma.h"
#include "core/storage/ErroreArchivio.h"
#include "support/FileProva.h"
#include "support/SchedeProva.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using Comando = RaccoltaAperta::Comando;
using Esito = RaccoltaAperta::Passo::Esito;
using Salvataggio = RaccoltaAperta::Salvataggio;

Q_DECLARE_METATYPE(Comando)
Q_DECLARE_METATYPE(Esito)
Q_DECLARE_METATYPE(Salvataggio)

// The open collection of the card editor, without the window: navigation,
// save, new and duplicate.
class TstRaccoltaAperta : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void navigazione_data();
    void navigazione();
    void navigazioneFallita_data();
    void navigazioneFallita();
    void raccoltaMancanteCreataVuota();
    void leggi();
    void mostraNuovaEDuplica();
    void salvataggio_data();
    void salvataggio();
    void salvataggioFallito_data();
    void salvataggioFallito();
    void salvataggioNellaRaccoltaRimossa();
    void percorsoFoto();

private:
    // A collection of cards titled "Albo 1" … "Albo schede", open at posizione.
    RaccoltaAperta apri(int schede, const QString& posizione);

    std::unique_ptr<QTemporaryDir> m_cartella;
    QString m_file;
};

void TstRaccoltaAperta::init()
{
    m_cartella = std::make_unique<QTemporaryDir>();
    CartellaProgramma::imposta(m_cartella->path());
    m_file = m_cartella->filePath(QStringLiteral("Albi.fum"));
}

RaccoltaAperta TstRaccoltaAperta::apri(int schede, const QString& posizione)
{
    ArchivioSchede archivio;
    archivio.ApriArchivio(m_file);
    for (int i = 1; i <= schede; ++i)
        archivio.AccodaScheda(SchedaConTitolo(QStringLiteral("Albo %1").arg(i)));
    archivio.ChiudiArchivio();

    RaccoltaAperta raccolta;
    raccolta.apri(QStringLiteral("Albi"), m_file);
    raccolta.impostaPosizione(posizione);
    return raccolta;
}

void TstRaccoltaAperta::navigazione_data()
{
    QTest::addColumn<int>("schede");
    QTest::addColumn<QString>("partenza");
    QTest::addColumn<Comando>("comando");
    QTest::addColumn<Esito>("esito");
    QTest::addColumn<qint64>("letta");      // the card read, with Letta
    QTest::addColumn<QString>("posizione"); // held after the command

    QTest::newRow("first, empty") << 0 << "" << Comando::Primo << Esito::ArchivioVuoto << 0LL << "";
    QTest::newRow("first, empty, keeps the position")
        << 0 << "3" << Comando::Primo << Esito::ArchivioVuoto << 0LL << "3";
    QTest::newRow("last, empty, keeps the position")
        << 0 << "2" << Comando::Ultimo << Esito::ArchivioVuoto << 0LL << "2";
    QTest::newRow("next, empty, empties the position")
        << 0 << "3" << Comando::Avanti << Esito::ArchivioVuoto << 0LL << "";
    QTest::newRow("next, empty, even from no number")
        << 0 << "x" << Comando::Avanti << Esito::ArchivioVuoto << 0LL << "";
    QTest::newRow("previous, empty") << 0 << "" << Comando::Indietro << Esito::ArchivioVuoto << 0LL << "";
    QTest::newRow("previous, empty, keeps the position")
        << 0 << "3" << Comando::Indietro << Esito::ArchivioVuoto << 0LL << "3";
    QTest::newRow("previous at 1, emptied collection")
        << 0 << "1" << Comando::Indietro << Esito::Nessuna << 0LL << "1";
    QTest::newRow("previous at 1 with blanks")
        << 3 << " 1 " << Comando::Indietro << Esito::Nessuna << 0LL << " 1 ";
    QTest::newRow("next from a new card") << 1 << "" << Comando::Avanti << Esito::Letta << 1LL << "";
    QTest::newRow("previous from a new card") << 1 << "" << Comando::Indietro << Esito::Letta << 1LL << "";
    QTest::newRow("first") << 3 << "2" << Comando::Primo << Esito::Letta << 1LL << "2";
    QTest::newRow("last") << 3 << "1" << Comando::Ultimo << Esito::Letta << 3LL << "1";
    QTest::newRow("first and last need no number")
        << 3 << "x" << Comando::Ultimo << Esito::Letta << 3LL << "x";
    QTest::newRow("next at the last") << 3 << "3" << Comando::Avanti << Esito::Nessuna << 0LL << "3";
    QTest::newRow("next past the last") << 3 << "7" << Comando::Avanti << Esito::Nessuna << 0LL << "7";
    QTest::newRow("previous from 2") << 3 << "2" << Comando::Indietro << Esito::Letta << 1LL << "2";
    QTest::newRow("next from 5 of 9") << 9 << "5" << Comando::Avanti << Esito::Letta << 6LL << "5";
    QTest::newRow("position with blanks") << 3 << " 2\t" << Comando::Avanti << Esito::Letta << 3LL << " 2\t";
}

void TstRaccoltaAperta::navigazione()
{
    QFETCH(int, schede);
    QFETCH(QString, partenza);
    QFETCH(Comando, comando);
    QFETCH(Esito, esito);
    QFETCH(qint64, letta);
    QFETCH(QString, posizione);
    RaccoltaAperta raccolta = apri(schede, partenza);
    TSchedaFumetto scheda = SchedaConTitolo(QStringLiteral("nel buffer"));

    const RaccoltaAperta::Passo passo = raccolta.naviga(comando, scheda);
    QCOMPARE(passo.esito, esito);
    QCOMPARE(passo.posizione, letta);
    QCOMPARE(raccolta.posizione(), posizione);
    QCOMPARE(scheda.testo(Campo::Titolo),
             esito == Esito::Letta ? QStringLiteral("Albo %1").arg(letta) : QStringLiteral("nel buffer"));
    QCOMPARE(raccolta.file(1), QString()); // the card becomes current only when shown
}

void TstRaccoltaAperta::navigazioneFallita_data()
{
    QTest::addColumn<int>("schede");
    QTest::addColumn<QString>("partenza");
    QTest::addColumn<Comando>("comando");
    QTest::addColumn<bool>("cartella"); // the collection file is a folder

    QTest::newRow("next from no number") << 3 << "tre" << Comando::Avanti << false;
    QTest::newRow("previous from 0") << 3 << "0" << Comando::Indietro << false;
    QTest::newRow("previous from a negative") << 3 << "-2" << Comando::Indietro << false;
    QTest::newRow("next from a fraction") << 3 << "1.5" << Comando::Avanti << false;
    QTest::newRow("previous past the last but one") << 3 << "9" << Comando::Indietro << false;
    QTest::newRow("first, file is a folder") << 0 << "" << Comando::Primo << true;
    QTest::newRow("previous at 1, file is a folder") << 0 << "1" << Comando::Indietro << true;
}

void TstRaccoltaAperta::navigazioneFallita()
{
    QFETCH(int, schede);
    QFETCH(QString, partenza);
    QFETCH(Comando, comando);
    QFETCH(bool, cartella);
    RaccoltaAperta raccolta = apri(schede, partenza);
    if (cartella) {
        QVERIFY(QDir(m_cartella->path()).mkdir(QStringLiteral("Cartella.fum")));
        raccolta.apri(QStringLiteral("Cartella"), m_cartella->filePath(QStringLiteral("Cartella.fum")));
    }
    TSchedaFumetto scheda;
    QVERIFY_THROWS_EXCEPTION(ErroreArchivio, raccolta.naviga(comando, scheda));
    QCOMPARE(raccolta.posizione(), partenza);
}

void TstRaccoltaAperta::raccoltaMancanteCreataVuota()
{
    RaccoltaAperta raccolta = apri(1, QStringLiteral("1"));
    QVERIFY(QFile::remove(m_file));
    TSchedaFumetto scheda;
    QCOMPARE(raccolta.naviga(Comando::Avanti, scheda).esito, Esito::ArchivioVuoto);
    QVERIFY(QFile::exists(m_file));
    QCOMPARE(QFileInfo(m_file).size(), 0);
    QVERIFY(raccolta.posizione().isEmpty());
}

void TstRaccoltaAperta::leggi()
{
    const RaccoltaAperta raccolta = apri(3, QString());
    TSchedaFumetto scheda;
    const RaccoltaAperta::Passo passo = raccolta.leggi(2, scheda);
    QCOMPARE(passo.esito, Esito::Letta);
    QCOMPARE(passo.posizione, 2);
    QCOMPARE(scheda.testo(Campo::Titolo), QStringLiteral("Albo 2"));
    QVERIFY(raccolta.posizione().isEmpty());
    QVERIFY_THROWS_EXCEPTION(ErroreArchivio, raccolta.leggi(4, scheda));
}

void TstRaccoltaAperta::mostraNuovaEDuplica()
{
    RaccoltaAperta raccolta = apri(0, QString());
    // A new card cannot be duplicated, and nothing changes.
    raccolta.impostaAllegato(2, QStringLiteral("tenuto.pdf"), QStringLiteral("Tenuto"));
    for (const char* posizione : {"", "  "}) {
        raccolta.impostaPosizione(QString::fromLatin1(posizione));
        QVERIFY(!raccolta.duplica());
        QCOMPARE(raccolta.posizione(), QString::fromLatin1(posizione));
        QCOMPARE(raccolta.file(2), QStringLiteral("tenuto.pdf"));
    }

    TSchedaFumetto scheda;
    scheda.impostaByte(Campo::File01, QByteArray(" manuale.pdf\t"));
    scheda.impostaTesto(Campo::Desc01, QStringLiteral("Istruzioni"));
    scheda.impostaTesto(Campo::Desc03, QStringLiteral("Retro"));
    raccolta.mostra(scheda, 7);
    QCOMPARE(raccolta.posizione(), QStringLiteral("7"));
    QCOMPARE(raccolta.file(1), QStringLiteral("manuale.pdf"));
    QCOMPARE(raccolta.desc(1), QStringLiteral("Istruzioni"));
    QCOMPARE(raccolta.file(2), QString()); // every slot comes from the card
    QCOMPARE(raccolta.desc(3), QStringLiteral("Retro"));

    QVERIFY(raccolta.duplica());
    QVERIFY(raccolta.posizione().isEmpty());
    for (int slot = 1; slot <= 3; ++slot)
        QVERIFY(raccolta.file(slot).isEmpty() && raccolta.desc(slot).isEmpty());

    raccolta.mostra(scheda, 8);
    raccolta.nuova();
    QVERIFY(raccolta.posizione().isEmpty());
    QVERIFY(raccolta.file(1).isEmpty() && raccolta.desc(3).isEmpty());
    QCOMPARE(raccolta.nome(), QStringLiteral("Albi"));
    QCOMPARE(raccolta.percorso(), m_file);
}

void TstRaccoltaAperta::salvataggio_data()
{
    QTest::addColumn<int>("schede");
    QTest::addColumn<QString>("partenza");
    QTest::addColumn<Salvataggio>("esito");
    QTest::addColumn<QString>("posizione"); // after the save: the card written

    QTest::newRow("new card, empty collection") << 0 << "" << Salvataggio::Inserita << "1";
    QTest::newRow("new card after 12") << 12 << "" << Salvataggio::Inserita << "13";
    QTest::newRow("new card, position of blanks") << 2 << " " << Salvataggio::Inserita << "3";
    QTest::newRow("stored card 4 of 12") << 12 << "4" << Salvataggio::Aggiornata << "4";
    QTest::newRow("stored card with blanks") << 5 << " 2 " << Salvataggio::Aggiornata << "2";
    QTest::newRow("stored last card") << 5 << "5" << Salvataggio::Aggiornata << "5";
}

void TstRaccoltaAperta::salvataggio()
{
    QFETCH(int, schede);
    QFETCH(QString, partenza);
    QFETCH(Salvataggio, esito);
    QFETCH(QString, posizione);
    RaccoltaAperta raccolta = apri(schede, partenza);
    raccolta.impostaAllegato(1, QStringLiteral(" copertina.pdf "), QString(300, QLatin1Char('d')));
    raccolta.impostaAllegato(3, QString(), QStringLiteral("Retro"));
    TSchedaFumetto scheda = SchedaConTitolo(QStringLiteral("Salvata"));
    scheda.impostaTesto(Campo::File02, QStringLiteral("nel buffer.pdf"));

    QCOMPARE(raccolta.salva(scheda), esito);
    QCOMPARE(raccolta.posizione(), posizione);
    const qint64 scritta = posizione.toLongLong();
    QCOMPARE(ContaSchede(m_file), esito == Salvataggio::Inserita ? schede + 1 : schede);
    const TSchedaFumetto letta = LeggiScheda(m_file, scritta);
    QCOMPARE(letta.testo(Campo::Titolo), QStringLiteral("Salvata"));
    QCOMPARE(letta.testo(Campo::File01), QStringLiteral("copertina.pdf"));
    QCOMPARE(letta.testo(Campo::Desc01), QString(250, QLatin1Char('d')));
    QCOMPARE(letta.testo(Campo::File02), QString()); // every attachment field is set on every save
    QCOMPARE(letta.testo(Campo::Desc03), QStringLiteral("Retro"));
    // The other cards are untouched.
    for (qint64 altra = 1; altra <= schede; ++altra) {
        if (altra != scritta)
            QCOMPARE(LeggiScheda(m_file, altra).testo(Campo::Titolo), QStringLiteral("Albo %1").arg(altra));
    }
}

void TstRaccoltaAperta::salvataggioFallito_data()
{
    QTest::addColumn<QString>("partenza");
    QTest::addColumn<bool>("cartella"); // the collection file is a folder

    QTest::newRow("position not a number") << "quattro" << false;
    QTest::newRow("position 0") << "0" << false;
    QTest::newRow("new card, file is a folder") << "" << true;
    QTest::newRow("stored card, file is a folder") << "2" << true;
}

void TstRaccoltaAperta::salvataggioFallito()
{
    QFETCH(QString, partenza);
    QFETCH(bool, cartella);
    RaccoltaAperta raccolta = apri(3, partenza);
    if (cartella) {
        QVERIFY(QDir(m_cartella->path()).mkdir(QStringLiteral("Cartella.fum")));
        raccolta.apri(QStringLiteral("Cartella"), m_cartella->filePath(QStringLiteral("Cartella.fum")));
    }
    const QByteArray prima = LeggiFile(m_file);
    TSchedaFumetto scheda = SchedaConTitolo(QStringLiteral("Salvata"));
    QVERIFY_THROWS_EXCEPTION(ErroreArchivio, raccolta.salva(scheda));
    QCOMPARE(raccolta.posizione(), partenza);
    QCOMPARE(LeggiFile(m_file), prima);
}

void TstRaccoltaAperta::salvataggioNellaRaccoltaRimossa()
{
    // The file removed behind the editor's back: a new card saved becomes card 1.
    RaccoltaAperta raccolta = apri(4, QString());
    QVERIFY(QFile::remove(m_file));
    TSchedaFumetto scheda = SchedaConTitolo(QStringLiteral("Salvata"));
    QCOMPARE(raccolta.salva(scheda), Salvataggio::Inserita);
    QCOMPARE(raccolta.posizione(), QStringLiteral("1"));
    QCOMPARE(ContaSchede(m_file), 1);
}

void TstRaccoltaAperta::percorsoFoto()
{
    RaccoltaAperta raccolta;
    raccolta.apri(QStringLiteral(" Raccolta Estate "), m_file);
    raccolta.impostaPosizione(QStringLiteral(" 12"));
    QCOMPARE(raccolta.percorsoFoto(),
             m_cartella->filePath(QStringLiteral("Raccolta_Fumetti/Raccolta Estate_Foto_12.jpg")));
}

QTEST_GUILESS_MAIN(TstRaccoltaAperta)
#include "tst_raccoltaaperta.moc"
