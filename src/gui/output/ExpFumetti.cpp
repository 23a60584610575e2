/*
 * Exports a comic collection to a spreadsheet file. When the program shows the window, a
 * background job reads the collection into rows that fill the editable grid. The export and Save
 * As commands start a second job, which writes the grid's model to the default path or to a chosen
 * .xlsx or .csv file. m_attivita records which job is running, impegna keeps the writing buttons,
 * grid editing and progress panel in step with it, and lavoroConcluso reacts when a job ends.
 * Closing with unexported changes asks first and can export on the way out.
 */
#include "gui/output/ExpFumetti.h"

#include "core/help/ArgomentiGuida.h"
#include "core/output/ErroreEsportazione.h"
#include "core/output/ModelloEsportazione.h"
#include "core/storage/Testo.h"
#include "grafica/app/OpenURL.h"
#include "gui/help/Guida.h"
#include "gui/output/GrigliaEsportazione.h"
#include "gui/ui/Aspetto.h"
#include "gui/ui/Colori.h"
#include "gui/ui/DialoghiFile.h"
#include "gui/ui/Immagine.h"
#include "gui/ui/LavoroSeparato.h"
#include "gui/ui/Messaggi.h"
#include "gui/ui/PannelloAvanzamento.h"
#include "gui/ui/Pulsante.h"
#include "gui/ui/Rettangolo.h"
#include "gui/ui/Scorciatoie.h"
#include "gui/ui/Suggerimenti.h"

#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QStandardPaths>

#include <utility>

TfrmExpFumetti::TfrmExpFumetti(QWidget* proprietario, const QString& percorsoArchivio)
    : FinestraBase(proprietario,
                   FormaFinestra::dialogo("frmExpFumetti", " Esporta archivio fumetti in Microsoft Excel",
                                          Colori::Perla, Colori::Perla, {862, 560}, {837, 533},
                                          FormaFinestra::Centro::Schermo)),
      m_percorsoArchivio(percorsoArchivio), m_modello(new ModelloEsportazione(this)),
      m_lavoro(new LavoroSeparato(this))
{
    QWidget* pannello = this->pannello();
    auto* shpSfondo = new Rettangolo(pannello, QStringLiteral("shpSfondo"), QRect(8, 8, 821, 65), Qt::white);
    new Immagine(pannello, QStringLiteral("imgLogo"), QStringLiteral(":/esporta/logo.svg"),
                 QRect(13, 13, 505, 55), false);
    new Immagine(pannello, QStringLiteral("icoHand"), QStringLiteral(":/esporta/mano.svg"),
                 QRect(528, 32, 31, 25), false);

    m_grdRecords =
        new GrigliaEsportazione(pannello, QStringLiteral("grdRecords"), QRect(8, 80, 821, 409), m_modello);

    auto* shpInfo =
        new Rettangolo(pannello, QStringLiteral("shpInfo"), QRect(8, 493, 821, 32), Colori::Ardesia);
    m_panInfo = new QLabel(QStringLiteral("Esportazione archivio in Microsoft Excel."), pannello);
    m_panInfo->setObjectName(QStringLiteral("panInfo"));
    m_panInfo->setGeometry(14, 499, 809, 20);
    m_panInfo->setFont(Aspetto::tahoma(15));
    Aspetto::coloreTesto(m_panInfo, Qt::white);
    auto* suggerimenti = new Suggerimenti(m_panInfo);
    // The bare surfaces; every part of the grid (cells, titles, scroll bars) is the grid.
    QList<QWidget*> sfondi{this, pannello, shpSfondo, shpInfo, m_grdRecords};
    // findChildren searches recursively, so every widget inside the grid counts as background for
    // the hints.
    sfondi << m_grdRecords->findChildren<QWidget*>();
    for (QWidget* superficie : std::as_const(sfondi))
        suggerimenti->aggiungiSfondo(superficie);

    struct Comando
    {
        const char* nome;
        const char* risorsa;
        QRect posto;
        void (TfrmExpFumetti::*gestore)();
        const char* suggerimento;
    };
    // One row per command image. The loop builds each button with its hint and tab order, plus
    // extra wiring for some of them.
    const Comando comandi[] = {
        {"cmdEsporta",
         "esporta",
         {566, 15, 49, 50},
         &TfrmExpFumetti::cmdEsportaClick,
         "Esporta l'archivio in formato Microsoft Excel."},
        {"cmdSalvaCome",
         "salva_come",
         {623, 15, 40, 50},
         &TfrmExpFumetti::cmdSalvaComeClick,
         "Salva l'archivio come cartella di lavoro Excel (.xlsx) o come file CSV, dove si preferisce."},
        {"cmdGuida",
         "guida",
         {670, 13, 50, 55},
         &TfrmExpFumetti::cmdGuidaClick,
         "Visualizza la pagina della guida sensibile al contesto."},
        {"cmdEsci",
         "esci",
         {766, 15, 40, 50},
         &TfrmExpFumetti::cmdEsciClick,
         "Esci da questo ambiente di lavoro."},
    };
    QWidget* precedente = nullptr;
    for (const Comando& c : comandi) {
        auto* pulsante =
            new Immagine(pannello, QString::fromLatin1(c.nome),
                         QStringLiteral(":/esporta/%1.svg").arg(QLatin1String(c.risorsa)), c.posto, true);
        connect(pulsante, &Immagine::clicked, this, c.gestore);
        suggerimenti->aggiungiComando(pulsante, QString::fromUtf8(c.suggerimento));
        if (precedente)
            setTabOrder(precedente, pulsante);
        precedente = pulsante;
        // Buttons are recognised by their handler rather than by their position, so the order of
        // the rows in the table does not matter.
        if (c.gestore == &TfrmExpFumetti::cmdGuidaClick)
            Scorciatoie::aggiungi(this, pulsante, QKeySequence(Qt::Key_F1));
        // The two that write are idle while a job runs.
        if (c.gestore == &TfrmExpFumetti::cmdEsportaClick)
            m_cmdEsporta = pulsante;
        else if (c.gestore == &TfrmExpFumetti::cmdSalvaComeClick)
            m_cmdSalvaCome = pulsante;
    }
    // After the last command, Tab moves on to the grid.
    setTabOrder(precedente, m_grdRecords);

    // How far a long job has gone, over the middle of the grid.
    m_panAvanzamento = new PannelloAvanzamento(pannello, QRect(218, 216, 400, 136), m_lavoro);
    // The Annulla button is a child of the progress panel, so it is shown and hidden together with
    // it.
    m_btnAnnulla = new Pulsante(m_panAvanzamento, QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"),
                                QRect(135, 80, 130, 36));
    connect(m_btnAnnulla, &QPushButton::clicked, this, &TfrmExpFumetti::btnAnnullaClick);
    connect(m_lavoro, &LavoroSeparato::avanzamento, this, &TfrmExpFumetti::avanzamento);
    connect(m_lavoro, &LavoroSeparato::concluso, this, &TfrmExpFumetti::lavoroConcluso);
}

TfrmExpFumetti::~TfrmExpFumetti()
{
    // The job writes into this window's members.
    m_lavoro->interrompi();
}

void TfrmExpFumetti::mostrataDalProgramma()
{
    // Reading starts whenever the window is shown while idle; while a job is running, showing the
    // window starts nothing.
    if (m_attivita != Attivita::Nessuna)
        return;
    impegna(Attivita::Lettura);
    // A file that fails ends the reading without a word, with the rows read so far.
    m_lavoro->avvia([this, percorso = Rifila(m_percorsoArchivio)](const LavoroSeparato::Avanzamento& passo) {
        // The job fills the member m_righeLette, which lavoroConcluso moves into the model on the
        // window's thread once the job ends.
        RigheGriglia::leggi(percorso, m_righeLette, passo);
    });
}

void TfrmExpFumetti::done(int risultato)
{
    // Only an idle window checks for edits. A window closed during a job skips the question, and
    // the job is stopped below.
    if (m_attivita == Attivita::Nessuna) {
        // An edit still open in a cell is committed first, so that it counts as a change to
        // export.
        m_grdRecords->confermaModifica();
        if (m_modello->modificheDaEsportare()) {
            switch (Messaggi::domanda(this, Esportazione::domandaChiusura())) {
            case QMessageBox::Yes:
                // The close result is kept and the window stays open. lavoroConcluso calls done
                // with this result once the export has been written.
                m_chiusura = risultato;
                esporta(Esportazione::percorsoPredefinito(), Esportazione::Formato::Xls);
                return;
            case QMessageBox::No:
                break;
            default:
                // Any other answer keeps the window open.
                return;
            }
        }
    }
    // A closed window neither fills its grid nor asks about an export.
    m_chiusura.reset();
    // Any job still running is stopped before the dialog ends.
    m_lavoro->interrompi();
    impegna(Attivita::Nessuna);
    QDialog::done(risultato);
}

void TfrmExpFumetti::attendiLavoro()
{
    m_lavoro->attendi();
}

void TfrmExpFumetti::impegna(Attivita attivita)
{
    m_attivita = attivita;
    // While a job runs, both writing commands are disabled and the grid cannot be edited.
    const bool libera = attivita == Attivita::Nessuna;
    m_cmdEsporta->setEnabled(libera);
    m_cmdSalvaCome->setEnabled(libera);
    // The export reads the grid while it writes.
    m_grdRecords->consentiModifiche(libera);
    if (libera)
        return;
    const bool lettura = attivita == Attivita::Lettura;
    m_panAvanzamento->testo()->setText(lettura ? QStringLiteral("Lettura delle schede in corso...")
                                               : QStringLiteral("Esportazione delle schede in corso..."));
    // The reading stops when the window closes.
    m_btnAnnulla->setVisible(!lettura);
}

void TfrmExpFumetti::lavoroConcluso()
{
    // The current activity is read before impegna resets it to Nessuna.
    const Attivita conclusa = m_attivita;
    impegna(Attivita::Nessuna);
    if (conclusa == Attivita::Lettura) {
        // The rows move into the model, leaving m_righeLette empty for any later reading.
        m_modello->imposta(std::exchange(m_righeLette, RigheGriglia()));
        m_grdRecords->setFocus();
        return;
    }
    // The kept close result is taken and cleared, so an export started later by hand does not
    // close the window.
    const std::optional<int> chiusura = std::exchange(m_chiusura, std::nullopt);
    switch (m_esito) {
    case Esito::Scritta:
        // The model is marked exported only when the file was written, so a failed or cancelled
        // export still triggers the question on closing.
        m_modello->segnaEsportata();
        // Exported on the way out: the window closes without a word.
        if (chiusura) {
            // done runs again, now with the window idle and the changes marked exported.
            done(*chiusura);
            return;
        }
        if (Messaggi::conferma(this, Esportazione::domandaApertura()))
            TMisc::Open(QLatin1Char('"') + m_percorsoEsportazione + QLatin1Char('"'));
        break;
    case Esito::Fallita:
        Messaggi::semplice(this, ErroreEsportazione::messaggioFallimento());
        break;
    // An export stopped by Annulla ends without a message.
    case Esito::Annullata:
        break;
    }
}

void TfrmExpFumetti::esporta(const QString& percorso, Esportazione::Formato formato)
{
    // An open cell edit is committed before the job starts reading the model.
    m_grdRecords->confermaModifica();
    impegna(Attivita::Esportazione);
    m_percorsoEsportazione = percorso;
    // m_esito and m_percorsoEsportazione are read by lavoroConcluso after the job ends.
    m_lavoro->avvia([this, percorso, formato](const LavoroSeparato::Avanzamento& passo) {
        try {
            // A false result from the export is treated as cancelled, not as failed.
            m_esito = Esportazione::esporta(*m_modello, percorso, formato, passo) ? Esito::Scritta
                                                                                  : Esito::Annullata;
        } catch (const std::exception&) {
            // Whatever went wrong, the earlier file is as it was.
            m_esito = Esito::Fallita;
        }
    });
}

void TfrmExpFumetti::cmdEsportaClick()
{
    // A command pressed while a job runs does nothing.
    if (m_attivita != Attivita::Nessuna)
        return;
    if (!Messaggi::conferma(this, Esportazione::domandaConferma()))
        return;
    esporta(Esportazione::percorsoPredefinito(), Esportazione::Formato::Xls);
}

void TfrmExpFumetti::cmdSalvaComeClick()
{
    if (m_attivita != Attivita::Nessuna)
        return;
    // The user's documents, where there is such a folder, under the collection's name.
    const QString documenti = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The proposed name is the collection's base name with .xlsx added. completeBaseName keeps
    // every dot except the last, so a.b.dat gives a.b.xlsx, placed in the documents folder or else
    // the home folder.
    const QString proposto =
        (!documenti.isEmpty() && QDir(documenti).exists() ? QDir(documenti) : QDir::home())
            .filePath(QFileInfo(Rifila(m_percorsoArchivio)).completeBaseName() + QStringLiteral(".xlsx"));
    const QString scelto = DialoghiFile::salva(
        this, QStringLiteral("dlgSalvaFile"), QStringLiteral("Salva l'archivio in un foglio di calcolo"),
        {{QStringLiteral("Cartella di lavoro Excel (*.xlsx)"), {QStringLiteral("*.xlsx")}},
         {QStringLiteral("CSV UTF-8, separato da punto e virgola (*.csv)"), {QStringLiteral("*.csv")}}},
        QStringLiteral("xlsx"), proposto);
    // An empty name writes nothing.
    if (scelto.isEmpty())
        return;
    // The format follows the chosen name's extension. A name ending in neither .xlsx nor .csv gets
    // a warning and no export.
    const std::optional<Esportazione::Formato> formato = Esportazione::formato(scelto);
    if (!formato) {
        Messaggi::avviso(this,
                         QStringLiteral("Attenzione: il nome del file deve terminare con .xlsx (cartella "
                                        "di lavoro Excel) o con .csv (file CSV)."));
        return;
    }
    esporta(scelto, *formato);
}

void TfrmExpFumetti::cmdGuidaClick()
{
    TfrmGuida::mostra(this, ArgomentiGuida::Argomento::Esportazione);
}

void TfrmExpFumetti::cmdEsciClick()
{
    close();
}

void TfrmExpFumetti::btnAnnullaClick()
{
    // This asks the running job to stop. The window stays busy until the job's concluso signal
    // reaches lavoroConcluso.
    m_lavoro->ferma();
}
