/*
 * Tests the modal window that attaches up to three files, each with a description, to the card
 * open in the comic editor. Most tests open it the way a user does, through the editor's file
 * command, and drive it from inside the pilot that `usa` installs before the click. File and
 * message dialogs answer with choices queued beforehand, and the tests record what each asked or
 * showed. Each test then checks the boxes, the attachments folder on disk, the editor's fields
 * and, through `salvaNuova`, the card written to the collection file.
 */
#include "core/editor/Allegati.h"
#include "gui/editor/AllegaCartella.h"
#include "gui/editor/Fumetti.h"
#include "gui/ui/CampoTesto.h"
#include "gui/ui/Immagine.h"
#include "gui/ui/Pulsante.h"
#include "support/Ambiente.h"
#include "support/Desktop.h"
#include "support/FileProva.h"
#include "support/SchedeProva.h"

#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>

namespace {

// The confirmation expected, exactly once, when a chosen file has the same name as one already in
// the attachments folder.
const Messaggio Sovrascrivere =
    Messaggio::conferma("Attenzione: nella cartella dei documenti allegati è presente un file "
                        "con lo stesso nome.\r\n\r\nSi vuole sovrascrivere il file esistente?");

// Two-digit suffix that the window's control names use for a slot, e.g. 3 gives "03" and 12 gives
// "12".
QString Nn(int slot)
{
    return QStringLiteral("%1").arg(slot, 2, 10, QLatin1Char('0'));
}

// The files of a folder, each with its content.
QMap<QString, QByteArray> ContenutoCartella(const QString& cartella)
{
    // Only the top level of the folder, hidden files included. A folder that does not exist yields
    // an empty map, so tests can compare the whole content, absence included.
    QMap<QString, QByteArray> file;
    const QDir dir(cartella);
    for (const QString& nome : dir.entryList(QDir::Files | QDir::Hidden))
        file.insert(nome, LeggiFile(dir.filePath(nome)));
    return file;
}

} // namespace

// Each slot runs with a fresh environment from `init`, so files written in the attachments folder
// by one test are gone in the next.
class TstAllegaCartella : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void disposizione_data();
    void disposizione();
    void finestra();
    void apertura_data();
    void apertura();
    void sfoglia_data();
    void sfoglia();
    void sovrascrittura_data();
    void sovrascrittura();
    void dialogoAnnullato();
    void svuotaMantieneLaDescrizione();
    void applicaEAnnulla_data();
    void applicaEAnnulla();
    void applicaSoloPerLEditor();
    void apri_data();
    void apri();
    void nomeConSeparatoreNonEsce();
    void descrizioneTagliataAlSalvataggio();
    void testiLunghiDalPrincipio();
    void nomeCheLaSchedaNonPuoTenere();

private:
    // Opens the window from the editor's command and lets pilota play the user.
    void usa(const std::function<void(TfrmAllegaCartella&)>& pilota);
    // Looks up a text box of a slot by its control name, e.g. ("txtDesc", 2) finds "txtDesc02";
    // null if the name is absent.
    static CampoTesto* casella(QWidget& finestra, const char* nome, int slot)
    {
        return finestra.findChild<CampoTesto*>(QString::fromLatin1(nome) + Nn(slot));
    }
    static Pulsante* pulsante(QWidget& finestra, const char* nome, int slot)
    {
        return finestra.findChild<Pulsante*>(QString::fromLatin1(nome) + Nn(slot));
    }
    // Path inside the environment's attachments folder; with no name it is the folder itself.
    QString allegati(const QString& nome = QString()) const
    {
        return m_ambiente->percorso(QStringLiteral("Documenti_Allegati/") + nome);
    }
    // A file to attach, in a folder of its own outside the program's.
    QString daAllegare(const QString& nome, const QByteArray& contenuto);
    // Saves the editor's new card, with its three required fields filled, and
    // reads it back from the file: card 2, after the collection's only card.
    TSchedaFumetto salvaNuova();

    // Owns every window and file of a test; resetting it in `cleanup` tears them down before the
    // next test.
    std::unique_ptr<Ambiente> m_ambiente;
    // Created once per test object and not cleared between tests, so `daAllegare` overwrites files
    // left by earlier tests.
    QTemporaryDir m_altrove;
    // Not owned: it belongs to the environment's windows and dies with `m_ambiente`.
    TfrmFumetti* m_editor = nullptr;
    // The collection file the editor opened; cards are read back from it to see what was saved.
    QString m_file;
};

void TstAllegaCartella::init()
{
    // The editor starts on the collection "Albi" with a single card, "Tex", which is card 1 in the
    // file.
    m_ambiente = std::make_unique<Ambiente>();
    m_editor = m_ambiente->finestre().frmFumetti();
    m_file = m_ambiente->raccolta(QStringLiteral("Albi"), {QStringLiteral("Tex")});
    m_editor->apriRaccolta(QStringLiteral("Albi"), m_file);
    Collocazione::mostra(m_editor);
}

void TstAllegaCartella::cleanup()
{
    m_ambiente.reset();
}

void TstAllegaCartella::usa(const std::function<void(TfrmAllegaCartella&)>& pilota)
{
    // Set only if the pilot ran, so a click that opens no window fails here instead of passing
    // silently.
    bool usata = false;
    FinestreModali::impostaPilotaSuccessivo([&](QDialog& finestra) {
        auto* allega = qobject_cast<TfrmAllegaCartella*>(&finestra);
        // A failing check inside the pilot returns only from the lambda, but the test is still
        // marked failed.
        QVERIFY(allega);
        usata = true;
        pilota(*allega);
    });
    QTest::mouseClick(m_editor->findChild<Immagine*>(QStringLiteral("cmdFile")), Qt::LeftButton);
    QVERIFY(usata);
    // The modal windows recorded as opened must be exactly this one, with no nested prompt left
    // open.
    QCOMPARE(FinestreModali::prendiAperte(), QStringList{"frmAllegaCartella"});
}

QString TstAllegaCartella::daAllegare(const QString& nome, const QByteArray& contenuto)
{
    const QString percorso = m_altrove.filePath(nome);
    // A failed write only warns; the later comparisons of content then fail instead.
    if (!ScriviFile(percorso, contenuto))
        qWarning("cannot write %s", qPrintable(percorso));
    return percorso;
}

TSchedaFumetto TstAllegaCartella::salvaNuova()
{
    // Title, number and author are filled because saving needs them; the number 2 matches the card
    // read back below.
    m_editor->casella(Campo::Titolo)->setText(QStringLiteral("Tex"));
    m_editor->casella(Campo::Numero)->setText(QStringLiteral("2"));
    m_editor->casella(Campo::Autore)->setText(QStringLiteral("Bonelli"));
    QTest::mouseClick(m_editor->findChild<Immagine*>(QStringLiteral("cmdSalva")), Qt::LeftButton);
    return LeggiScheda(m_file, 2);
}

void TstAllegaCartella::disposizione_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QRect>("posto"); // zero width or height: not fixed by the layout
    QTest::addColumn<QString>("testo");
    for (int slot = 1; slot <= 3; ++slot) {
        // Each slot's group sits 120 pixels below the previous one: y is 80, 200 and 320 for slots
        // 1 to 3, so slot 2's btnApri is expected at (494, 224).
        const int y = 80 + 120 * (slot - 1);
        const QString n = Nn(slot);
        QTest::addRow("shpFile%s", qPrintable(n)) << "shpFile" + n << QRect(16, y, 577, 113) << "";
        // Labels are numbered two per slot, so slot 2 owns lblCampo03 for the name and lblCampo04
        // for the description.
        QTest::addRow("lblCampo%02d", 2 * slot - 1)
            << QStringLiteral("lblCampo%1").arg(2 * slot - 1, 2, 10, QLatin1Char('0'))
            << QRect(28, y + 10, 0, 0) << QStringLiteral("Nome %1° file allegato:").arg(slot);
        QTest::addRow("txtFile%s", qPrintable(n)) << "txtFile" + n << QRect(28, y + 28, 338, 0) << "";
        QTest::addRow("imgCancella%s", qPrintable(n))
            << "imgCancella" + n << QRect(370, y + 28, 22, 22) << "";
        QTest::addRow("btnSfoglia%s", qPrintable(n))
            << "btnSfoglia" + n << QRect(400, y + 24, 86, 28) << "Sfoglia...";
        QTest::addRow("btnApri%s", qPrintable(n)) << "btnApri" + n << QRect(494, y + 24, 86, 28) << "Apri";
        QTest::addRow("lblCampo%02d", 2 * slot)
            << QStringLiteral("lblCampo%1").arg(2 * slot, 2, 10, QLatin1Char('0')) << QRect(28, y + 60, 0, 0)
            << QStringLiteral("Descrizione %1° file allegato:").arg(slot);
        QTest::addRow("txtDesc%s", qPrintable(n)) << "txtDesc" + n << QRect(28, y + 78, 552, 0) << "";
    }
    QTest::newRow("btnAnnulla") << "btnAnnulla" << QRect(312, 456, 126, 32) << "Annulla";
    QTest::newRow("btnApplica") << "btnApplica" << QRect(447, 456, 154, 32) << "Applica e chiudi";
    QTest::newRow("imgLogo") << "imgLogo" << QRect(16, 11, 600, 56) << "";
}

void TstAllegaCartella::disposizione()
{
    QFETCH(QString, nome);
    QFETCH(QRect, posto);
    QFETCH(QString, testo);
    TfrmAllegaCartella finestra(m_editor);
    // The window is only constructed, not shown; visibility is checked relative to it below.
    auto* controllo = finestra.findChild<QWidget*>(nome);
    QVERIFY(controllo);
    // Positions are in the window's client area.
    const QRect geometria(controllo->mapTo(&finestra, QPoint(0, 0)), controllo->size());
    QCOMPARE(geometria.topLeft(), posto.topLeft());
    if (posto.width() > 0)
        QCOMPARE(geometria.width(), posto.width());
    if (posto.height() > 0)
        QCOMPARE(geometria.height(), posto.height());
    // Text is checked only for labels and buttons; for other controls the empty expected text is
    // ignored.
    if (auto* etichetta = qobject_cast<QLabel*>(controllo))
        QCOMPARE(etichetta->text(), testo);
    if (auto* bottone = qobject_cast<Pulsante*>(controllo))
        QCOMPARE(bottone->text(), testo);
    QVERIFY(controllo->isVisibleTo(&finestra));
}

void TstAllegaCartella::finestra()
{
    TfrmAllegaCartella finestra(m_editor);
    QCOMPARE(finestra.objectName(), QStringLiteral("frmAllegaCartella"));
    QCOMPARE(finestra.windowTitle(), QStringLiteral(" Allega file"));
    // Equal minimum and maximum sizes fix the window at 634 by 534.
    QCOMPARE(finestra.minimumSize(), QSize(634, 534));
    QCOMPARE(finestra.maximumSize(), QSize(634, 534));
    // No close, minimise or maximise buttons, so the window is left only through its own buttons.
    QVERIFY(!(finestra.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)));
    auto* memoria = finestra.findChild<QLabel*>(QStringLiteral("lblMemory"));
    QVERIFY(memoria);
    // lblMemory holds a marker, not text for the user, so it stays hidden.
    QVERIFY(!memoria->isVisibleTo(&finestra));
    for (int slot = 1; slot <= 3; ++slot) {
        QVERIFY(casella(finestra, "txtFile", slot)->isReadOnly());
        QVERIFY(!casella(finestra, "txtDesc", slot)->isReadOnly());
        QCOMPARE(casella(finestra, "txtDesc", slot)->maxLength(), 32767); // no limit of its own
    }
    FinestreModali::esegui(finestra);
    // Shown through the modal runner, the window must be centred on the screen area that is
    // available.
    QCOMPARE(finestra.geometry().center(), finestra.screen()->availableGeometry().center());
}

void TstAllegaCartella::apertura_data()
{
    QTest::addColumn<QStringList>("file"); // the editor's File01 … File03
    QTest::addColumn<QStringList>("mostrati");
    QTest::addColumn<QList<bool>>("apri");
    QTest::newRow("card without attachments")
        << QStringList{"", "", ""} << QStringList{"", "", ""} << QList<bool>{false, false, false};
    // Apri is enabled from the name alone: manuale.pdf is never created in the folder here.
    QTest::newRow("File02 only") << QStringList{"", "manuale.pdf", ""} << QStringList{"", "manuale.pdf", ""}
                                 << QList<bool>{false, true, false};
    // Blanks around a name are dropped, so " retro.jpg\t" shows as "retro.jpg"; a one-letter name
    // such as "a" still enables Apri.
    QTest::newRow("trimmed") << QStringList{" retro.jpg\t", "", "a"} << QStringList{"retro.jpg", "", "a"}
                             << QList<bool>{true, false, true};
    // A card file can come from anywhere: names that lead out of the folder name no file.
    QTest::newRow("names with a folder")
        << QStringList{"../../etc/passwd", "..\\unins000.dll", ".."}
        << QStringList{"../../etc/passwd", "..\\unins000.dll", ".."} << QList<bool>{false, false, false};
}

void TstAllegaCartella::apertura()
{
    QFETCH(QStringList, file);
    QFETCH(QStringList, mostrati);
    QFETCH(QList<bool>, apri);
    for (int slot = 1; slot <= 3; ++slot)
        m_editor->impostaAllegato(slot, file[slot - 1], QStringLiteral(" Descrizione %1 ").arg(slot));
    usa([&](TfrmAllegaCartella& finestra) {
        QCOMPARE(finestra.parentWidget(), m_editor);
        QVERIFY(finestra.isModal());
        // The editor marks the window with "fumetti"; `applicaSoloPerLEditor` shows that this
        // marker decides whether applying reaches the editor.
        QCOMPARE(finestra.findChild<QLabel*>(QStringLiteral("lblMemory"))->text(), QStringLiteral("fumetti"));
        for (int slot = 1; slot <= 3; ++slot) {
            QCOMPARE(casella(finestra, "txtFile", slot)->text(), mostrati[slot - 1]);
            QCOMPARE(casella(finestra, "txtDesc", slot)->text(), QStringLiteral("Descrizione %1").arg(slot));
            QCOMPARE(pulsante(finestra, "btnApri", slot)->isEnabled(), apri[slot - 1]);
        }
    });
}

void TstAllegaCartella::sfoglia_data()
{
    QTest::addColumn<int>("slot");
    QTest::newRow("1") << 1;
    QTest::newRow("2") << 2;
    QTest::newRow("3") << 3;
}

void TstAllegaCartella::sfoglia()
{
    QFETCH(int, slot);
    // The source lives in m_altrove, so the copy into the attachments folder is a real copy
    // between folders.
    const QString scelto = daAllegare(QStringLiteral("copertina.pdf"), "%PDF copertina");
    // The attachments folder does not exist yet, so choosing a file must create it.
    QVERIFY(!QDir(allegati()).exists());
    usa([&](TfrmAllegaCartella& finestra) {
        DialoghiFile::impostaSceltaSuccessiva(scelto);
        QTest::mouseClick(pulsante(finestra, "btnSfoglia", slot), Qt::LeftButton);
        const QList<DialoghiFile::Richiesta> richieste = DialoghiFile::prendiRichieste();
        QCOMPARE(richieste.size(), 1);
        QCOMPARE(richieste[0].tipo, DialoghiFile::Tipo::Apri);
        QCOMPARE(richieste[0].nome, QStringLiteral("dlgFile"));
        QCOMPARE(richieste[0].titolo, QStringLiteral("Selezionare il file da allegare:"));
        QCOMPARE(richieste[0].filtri.size(), 1);
        QCOMPARE(richieste[0].filtri[0].descrizione, QStringLiteral("Tutti i file (*.*)"));
        QCOMPARE(richieste[0].filtri[0].schemi, QStringList{"*"});
        QVERIFY(richieste[0].estensione.isEmpty());

        // Copied at once, before anything is applied.
        for (int s = 1; s <= 3; ++s) {
            QCOMPARE(casella(finestra, "txtFile", s)->text(),
                     s == slot ? QStringLiteral("copertina.pdf") : QString());
            QCOMPARE(pulsante(finestra, "btnApri", s)->isEnabled(), s == slot);
        }
        QCOMPARE(ContenutoCartella(allegati()),
                 (QMap<QString, QByteArray>{{"copertina.pdf", "%PDF copertina"}}));

        // The next dialog opens where that file was, not where the first one did.
        QVERIFY(richieste[0].cartella != m_altrove.path());
        DialoghiFile::impostaSceltaSuccessiva(QString());
        // Picks another slot: 1 goes to 2, 2 to 3 and 3 to 1. The empty choice cancels that
        // dialog, so only the folder it opened in matters.
        QTest::mouseClick(pulsante(finestra, "btnSfoglia", slot % 3 + 1), Qt::LeftButton);
        QCOMPARE(DialoghiFile::prendiRichieste().value(0).cartella, m_altrove.path());
    });
    // No overwrite prompt, since the folder was new and empty.
    QVERIFY(Ambiente::messaggi().isEmpty());
    QCOMPARE(LeggiFile(scelto), QByteArray("%PDF copertina")); // the original stays
}

void TstAllegaCartella::sovrascrittura_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("risposta");
    QTest::addColumn<QByteArray>("nellaCartella");
    QTest::newRow("yes: replaced") << QMessageBox::Yes << QByteArray("nuovo");
    QTest::newRow("no: kept") << QMessageBox::No << QByteArray("vecchio");
}

void TstAllegaCartella::sovrascrittura()
{
    QFETCH(QMessageBox::StandardButton, risposta);
    QFETCH(QByteArray, nellaCartella);
    QVERIFY(QDir().mkpath(allegati()));
    // An older file of the same name is already in the folder, so choosing manuale.pdf must
    // prompt.
    QVERIFY(ScriviFile(allegati(QStringLiteral("manuale.pdf")), "vecchio"));
    const QString scelto = daAllegare(QStringLiteral("manuale.pdf"), "nuovo");
    // The slot starts on a different name, which shows that the box takes the chosen name whatever
    // the answer.
    m_editor->impostaAllegato(1, QStringLiteral("vecchio.pdf"), QString());
    usa([&](TfrmAllegaCartella& finestra) {
        // The queued answer decides the content: Yes replaces it with "nuovo", No keeps "vecchio".
        Messaggi::impostaRispostaSuccessiva(risposta);
        DialoghiFile::impostaSceltaSuccessiva(scelto);
        QTest::mouseClick(pulsante(finestra, "btnSfoglia", 1), Qt::LeftButton);
        QCOMPARE(Ambiente::messaggi(), QList<Messaggio>{Sovrascrivere});
        // Either way the slot now names the file in the folder.
        QCOMPARE(casella(finestra, "txtFile", 1)->text(), QStringLiteral("manuale.pdf"));
        QVERIFY(pulsante(finestra, "btnApri", 1)->isEnabled());
        QCOMPARE(ContenutoCartella(allegati()), (QMap<QString, QByteArray>{{"manuale.pdf", nellaCartella}}));
    });
}

void TstAllegaCartella::dialogoAnnullato()
{
    QVERIFY(QDir().mkpath(allegati()));
    QVERIFY(ScriviFile(allegati(QStringLiteral("manuale.pdf")), "vecchio"));
    m_editor->impostaAllegato(2, QStringLiteral("manuale.pdf"), QStringLiteral("Istruzioni"));
    usa([&](TfrmAllegaCartella& finestra) {
        // An empty choice stands for a cancelled file dialog: name, description, Apri and the
        // folder must all be left as they were.
        DialoghiFile::impostaSceltaSuccessiva(QString());
        QTest::mouseClick(pulsante(finestra, "btnSfoglia", 2), Qt::LeftButton);
        QCOMPARE(DialoghiFile::prendiRichieste().size(), 1);
        QCOMPARE(casella(finestra, "txtFile", 2)->text(), QStringLiteral("manuale.pdf"));
        QCOMPARE(casella(finestra, "txtDesc", 2)->text(), QStringLiteral("Istruzioni"));
        QVERIFY(pulsante(finestra, "btnApri", 2)->isEnabled());
    });
    QVERIFY(Ambiente::messaggi().isEmpty());
    QCOMPARE(ContenutoCartella(allegati()), (QMap<QString, QByteArray>{{"manuale.pdf", "vecchio"}}));
}

void TstAllegaCartella::svuotaMantieneLaDescrizione()
{
    QVERIFY(QDir().mkpath(allegati()));
    QVERIFY(ScriviFile(allegati(QStringLiteral("retro.jpg")), "retro"));
    m_editor->impostaAllegato(3, QStringLiteral("retro.jpg"), QStringLiteral("Quarta di copertina"));
    usa([&](TfrmAllegaCartella& finestra) {
        QVERIFY(pulsante(finestra, "btnApri", 3)->isEnabled());
        // Clearing a slot touches only its name box; the description and the file on disk stay.
        QTest::mouseClick(finestra.findChild<Immagine*>(QStringLiteral("imgCancella03")), Qt::LeftButton);
        QVERIFY(casella(finestra, "txtFile", 3)->text().isEmpty());
        QVERIFY(!pulsante(finestra, "btnApri", 3)->isEnabled());
        QCOMPARE(casella(finestra, "txtDesc", 3)->text(), QStringLiteral("Quarta di copertina"));
        QTest::mouseClick(finestra.findChild<Pulsante*>(QStringLiteral("btnApplica")), Qt::LeftButton);
        QVERIFY(!finestra.isVisible());
    });
    QVERIFY(Ambiente::messaggi().isEmpty());
    QVERIFY(QFile::exists(allegati(QStringLiteral("retro.jpg")))); // nothing deleted

    // Applying and then saving shows that the cleared name reaches the card as empty while its
    // description is kept.
    const TSchedaFumetto scheda = salvaNuova();
    QVERIFY(scheda.testo(Campo::File03).isEmpty());
    QCOMPARE(scheda.testo(Campo::Desc03), QStringLiteral("Quarta di copertina"));
}

void TstAllegaCartella::applicaEAnnulla_data()
{
    QTest::addColumn<QString>("pulsante");
    QTest::addColumn<bool>("applicato");
    QTest::newRow("Applica e chiudi") << "btnApplica" << true;
    QTest::newRow("Annulla") << "btnAnnulla" << false;
}

void TstAllegaCartella::applicaEAnnulla()
{
    QFETCH(QString, pulsante);
    QFETCH(bool, applicato);
    m_editor->impostaAllegato(1, QStringLiteral("vecchio.pdf"), QStringLiteral("Vecchio"));
    const QString scelto = daAllegare(QStringLiteral("copertina.pdf"), "%PDF");
    usa([&](TfrmAllegaCartella& finestra) {
        DialoghiFile::impostaSceltaSuccessiva(scelto);
        // `this->` is needed because the fetched QString `pulsante` hides the member function of
        // that name.
        QTest::mouseClick(this->pulsante(finestra, "btnSfoglia", 1), Qt::LeftButton);
        // The padded description checks trimming on apply; slot 2 gets only a description and no
        // file.
        casella(finestra, "txtDesc", 1)->setText(QStringLiteral("  La copertina  "));
        casella(finestra, "txtDesc", 2)->setText(QStringLiteral("Seconda"));
        QTest::mouseClick(finestra.findChild<Pulsante*>(pulsante), Qt::LeftButton);
        QVERIFY(!finestra.isVisible());
        // Applica accepts the dialog and Annulla rejects it; either one closes the window.
        QCOMPARE(finestra.result(), applicato ? int(QDialog::Accepted) : int(QDialog::Rejected));
    });
    if (applicato) {
        QCOMPARE(m_editor->File(1), QStringLiteral("copertina.pdf"));
        QCOMPARE(m_editor->Desc(1), QStringLiteral("La copertina"));
        QCOMPARE(m_editor->Desc(2), QStringLiteral("Seconda"));
    } else {
        QCOMPARE(m_editor->File(1), QStringLiteral("vecchio.pdf"));
        QCOMPARE(m_editor->Desc(1), QStringLiteral("Vecchio"));
        QVERIFY(m_editor->Desc(2).isEmpty());
    }
    // Slot 2 never had a file chosen, so its name stays empty both ways.
    QVERIFY(m_editor->File(2).isEmpty());
    // The copy stays whatever happens to the window; the card is not written.
    QCOMPARE(ContenutoCartella(allegati()), (QMap<QString, QByteArray>{{"copertina.pdf", "%PDF"}}));
    QVERIFY(Ambiente::messaggi().isEmpty());
    // Neither button saves: card 1 in the collection file still has no attachment.
    QVERIFY(LeggiScheda(m_file, 1).testo(Campo::File01).isEmpty());
}

void TstAllegaCartella::applicaSoloPerLEditor()
{
    for (const QString& segno : {QStringLiteral("fumetti"), QStringLiteral("avvio"), QString()}) {
        // Built without a parent and given each marker in turn, so only the marker can decide
        // whether the signal is emitted.
        TfrmAllegaCartella finestra(nullptr);
        finestra.impostaMemoria(segno);
        finestra.impostaAllegato(1, QStringLiteral("nuovo.pdf"), QStringLiteral("Nuovo"));
        finestra.impostaAllegato(3, QString(), QStringLiteral(" Retro "));
        QSignalSpy applicato(&finestra, &TfrmAllegaCartella::allegatoApplicato);
        FinestreModali::impostaPilotaSuccessivo([](QDialog& aperta) {
            QTest::mouseClick(aperta.findChild<Pulsante*>(QStringLiteral("btnApplica")), Qt::LeftButton);
            QVERIFY(!aperta.isVisible()); // it closes all the same
        });
        // The dialog is accepted with every marker; what changes is only the signal.
        QCOMPARE(FinestreModali::esegui(finestra), int(QDialog::Accepted));
        if (segno == QLatin1String("fumetti")) {
            // With "fumetti" one signal per slot, in order, carries the slot, the name and the
            // trimmed description. The untouched slot 2 sends empty strings, and slot 3 sends a
            // description with no file.
            QCOMPARE(applicato.size(), 3);
            QCOMPARE(applicato[0], (QVariantList{1, QStringLiteral("nuovo.pdf"), QStringLiteral("Nuovo")}));
            QCOMPARE(applicato[1], (QVariantList{2, QString(), QString()}));
            QCOMPARE(applicato[2], (QVariantList{3, QString(), QStringLiteral("Retro")}));
        } else {
            // With "avvio" or an empty marker nothing is applied, although the window still closes
            // as accepted.
            QVERIFY(applicato.isEmpty());
        }
    }
}

void TstAllegaCartella::apri_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("esiste");
    QTest::newRow("file") << "manuale.pdf" << true;
    QTest::newRow("blanks in the name") << "il mio manuale.pdf" << true;
    // A missing file is still handed to the desktop, and no message is shown.
    QTest::newRow("missing: handed all the same") << "perso.pdf" << false;
}

void TstAllegaCartella::apri()
{
    QFETCH(QString, nome);
    QFETCH(bool, esiste);
    QVERIFY(QDir().mkpath(allegati()));
    if (esiste)
        QVERIFY(ScriviFile(allegati(nome), "%PDF"));
    m_editor->impostaAllegato(2, nome, QString());
    // Records the URLs handed to the desktop to open, in `desktop.aperti`, so nothing is launched
    // for real.
    Desktop desktop({QStringLiteral("file")});
    usa([&](TfrmAllegaCartella& finestra) {
        QTest::mouseClick(pulsante(finestra, "btnApri", 2), Qt::LeftButton);
        // Opening an attachment leaves the window open.
        QVERIFY(finestra.isVisible());
    });
    // The URL is built from the full local path, so a name with blanks is handed over in URL form.
    QCOMPARE(desktop.aperti, QList<QUrl>{QUrl::fromLocalFile(allegati(nome))});
    QVERIFY(Ambiente::messaggi().isEmpty());
}

void TstAllegaCartella::nomeConSeparatoreNonEsce()
{
    // Outside the program folder, a file that a name from a card points at.
    const QString fuori = m_ambiente->percorso(QStringLiteral("unins000.dll"));
    QVERIFY(ScriviFile(fuori, "password"));
    QVERIFY(QDir().mkpath(allegati()));
    m_editor->impostaAllegato(1, QStringLiteral("../unins000.dll"), QString());
    m_editor->impostaAllegato(2, QStringLiteral(".."), QString());
    Desktop desktop({QStringLiteral("file")});
    usa([&](TfrmAllegaCartella& finestra) {
        for (int slot : {1, 2}) {
            QVERIFY(!pulsante(finestra, "btnApri", slot)->isEnabled());
            // Calling the handler directly shows that the refusal lies in the handler itself, not
            // only in the disabled button.
            finestra.btnApriClick(slot); // even if reached some other way
        }
        // A chosen file whose name holds a backslash (possible here, a folder
        // separator elsewhere) is shown but not copied.
        DialoghiFile::impostaSceltaSuccessiva(daAllegare(QStringLiteral("..\\unins000.dll"), "altro"));
        QTest::mouseClick(pulsante(finestra, "btnSfoglia", 3), Qt::LeftButton);
        QCOMPARE(casella(finestra, "txtFile", 3)->text(), QStringLiteral("..\\unins000.dll"));
        QVERIFY(!pulsante(finestra, "btnApri", 3)->isEnabled());
    });
    // Nothing was opened, nothing was shown, the outside file is unchanged and the attachments
    // folder stays empty.
    QVERIFY(desktop.aperti.isEmpty());
    QVERIFY(Ambiente::messaggi().isEmpty());
    QCOMPARE(LeggiFile(fuori), QByteArray("password"));
    QVERIFY(ContenutoCartella(allegati()).isEmpty());
}

void TstAllegaCartella::descrizioneTagliataAlSalvataggio()
{
    // 300 characters: 240 'a' followed by 60 'b', so a cut at 250 keeps 10 'b' and shows where the
    // cut falls.
    const QString lunga = QString(240, QLatin1Char('a')) + QString(60, QLatin1Char('b'));
    usa([&](TfrmAllegaCartella& finestra) {
        casella(finestra, "txtDesc", 1)->setText(lunga);
        QCOMPARE(casella(finestra, "txtDesc", 1)->text(), lunga); // the box itself sets no limit
        QTest::mouseClick(finestra.findChild<Pulsante*>(QStringLiteral("btnApplica")), Qt::LeftButton);
    });
    // The editor keeps all 300 characters; only saving the card cuts the text to 250.
    QCOMPARE(m_editor->Desc(1), lunga);
    QCOMPARE(salvaNuova().testo(Campo::Desc01), lunga.left(250));
}

void TstAllegaCartella::testiLunghiDalPrincipio()
{
    // Names and descriptions longer than their boxes are seen from their start.
    const QString nome = QStringLiteral("Tex Willer - La valle della paura - scansione completa.pdf");
    const QString descrizione = QStringLiteral("Copia digitale dell'albo, pagine da 1 a 114, con le tavole "
                                               "originali e la copertina alternativa");
    m_editor->impostaAllegato(1, nome, descrizione);
    const QString scelto = daAllegare(nome, "%PDF");
    usa([&](TfrmAllegaCartella& finestra) {
        for (const char* nomeCasella : {"txtFile", "txtDesc"}) {
            CampoTesto* c = casella(finestra, nomeCasella, 1);
            // Both texts are wider than their boxes, so a cursor left at the end would hide their
            // start.
            QVERIFY(QFontMetrics(c->font()).horizontalAdvance(c->text()) > c->width());
            QCOMPARE(c->cursorPosition(), 0);
        }
        // A Yes is queued in case an overwrite prompt comes up; this test does not check whether
        // one does.
        Messaggi::impostaRispostaSuccessiva(QMessageBox::Yes);
        DialoghiFile::impostaSceltaSuccessiva(scelto);
        QTest::mouseClick(pulsante(finestra, "btnSfoglia", 2), Qt::LeftButton);
        QCOMPARE(casella(finestra, "txtFile", 2)->text(), nome);
        // A name put in by browsing is also shown from its start.
        QCOMPARE(casella(finestra, "txtFile", 2)->cursorPosition(), 0);
    });
}

void TstAllegaCartella::nomeCheLaSchedaNonPuoTenere()
{
    // A name Windows-1252 cannot hold: the copy gets a name the card holds,
    // without replacing the file a name of the same making already names.
    QVERIFY(QDir().mkpath(allegati()));
    // "__.pdf" is what the two Japanese characters turn into, one '_' each. Since that name is
    // taken, the copy must get " (2)" instead of replacing it.
    QVERIFY(ScriviFile(allegati(QStringLiteral("__.pdf")), "altro"));
    const QString scelto = daAllegare(QStringLiteral("日本.pdf"), "%PDF giapponese");
    usa([&](TfrmAllegaCartella& finestra) {
        DialoghiFile::impostaSceltaSuccessiva(scelto);
        QTest::mouseClick(pulsante(finestra, "btnSfoglia", 2), Qt::LeftButton);
        // The box shows the copy's new name, not the chosen one, and Apri works on it.
        QCOMPARE(casella(finestra, "txtFile", 2)->text(), QStringLiteral("__ (2).pdf"));
        QVERIFY(pulsante(finestra, "btnApri", 2)->isEnabled());
        QTest::mouseClick(finestra.findChild<Pulsante*>(QStringLiteral("btnApplica")), Qt::LeftButton);
    });
    QVERIFY(Ambiente::messaggi().isEmpty());
    // The older file is untouched and the copy sits beside it under its own name.
    QCOMPARE(ContenutoCartella(allegati()),
             (QMap<QString, QByteArray>{{"__.pdf", "altro"}, {"__ (2).pdf", "%PDF giapponese"}}));
    QCOMPARE(m_editor->File(2), QStringLiteral("__ (2).pdf"));
    // The card stores the very name of the copy.
    const QString salvato = salvaNuova().testo(Campo::File02);
    QCOMPARE(salvato, QStringLiteral("__ (2).pdf"));
    // The saved name resolves to the copy in the attachments folder.
    QVERIFY(QFile::exists(Allegati::percorso(salvato)));
}

ALBOGRAFO_GUI_TEST_MAIN(TstAllegaCartella)
#include "tst_allegacartella.moc"
