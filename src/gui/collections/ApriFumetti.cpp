/*
 * Shows the collections of the program folder and lets the user delete one, import one from a
 * spreadsheet or choose one to open. The hidden label m_lblMemory records how the window is left:
 * "fumetti" after Apri archivio, "avvio" otherwise. closeEvent reads it together with the
 * selection and emits either raccoltaScelta with a name and a file path, or chiusa. Each showing
 * by the program resets the label and reloads the list.
 */
#include "gui/collections/ApriFumetti.h"

#include "core/collections/Importazione.h"
#include "core/collections/Raccolte.h"
#include "core/storage/CartellaProgramma.h"
#include "core/storage/ErroreArchivio.h"
#include "core/storage/Testo.h"
#include "gui/collections/ImportaFumetti.h"
#include "gui/help/Guida.h"
#include "gui/ui/Aspetto.h"
#include "gui/ui/Colori.h"
#include "gui/ui/DialoghiFile.h"
#include "gui/ui/FinestreModali.h"
#include "gui/ui/Immagine.h"
#include "gui/ui/Messaggi.h"
#include "gui/ui/Rettangolo.h"
#include "gui/ui/Scorciatoie.h"

#include <QCloseEvent>
#include <QKeySequence>
#include <QLabel>
#include <QListView>
#include <QStringListModel>

namespace {

// Shown in place of the caller's text when there is nothing to select.
const QString ElencoVuoto = QStringLiteral("Attenzione: l'elenco non contiene nessuna raccolta di fumetti.");

} // namespace

TfrmApriFumetti::TfrmApriFumetti()
    : FinestraBase(nullptr,
                   FormaFinestra::massimizzata("frmApriFumetti", " Albografo - Apertura raccolta fumetti",
                                               Colori::Finestra, Qt::white, {995, 692}))
{
    QWidget* pannello = this->pannello();

    // The order matters: later siblings are drawn over earlier ones, so the page goes first and
    // the pictures lie over it.
    new Rettangolo(pannello, QStringLiteral("shpPagina"), QRect(8, 8, 978, 676), Colori::Acciaio, Qt::white);
    new Rettangolo(pannello, QStringLiteral("shpIcona"), QRect(8, 8, 129, 121), Qt::white, Qt::white);
    new Rettangolo(pannello, QStringLiteral("shpFascia"), QRect(8, 144, 978, 417), Qt::white, Qt::white);
    new Immagine(pannello, QStringLiteral("icoIcona04"), QStringLiteral(":/raccolte/icona04.svg"),
                 QRect(18, 10, 116, 116), false);
    new Immagine(pannello, QStringLiteral("icoIstruzioni"), QStringLiteral(":/raccolte/istruzioni_apri.svg"),
                 QRect(168, 20, 594, 108), false);
    auto* elimina = new Immagine(pannello, QStringLiteral("btnElimina"),
                                 QStringLiteral(":/raccolte/cestino.svg"), QRect(24, 156, 46, 45), true);
    new Immagine(pannello, QStringLiteral("icoMano"), QStringLiteral(":/raccolte/mano.svg"),
                 QRect(490, 148, 30, 58), false);
    auto* guida = new Immagine(pannello, QStringLiteral("imgGuida"), QStringLiteral(":/avvio/guida.svg"),
                               QRect(946, 156, 29, 28), true);
    new Rettangolo(pannello, QStringLiteral("shpCornice"), QRect(24, 216, 946, 316), Colori::Piastra);

    // The model is a child of the window and the view a child of the panel, so each is freed with
    // its parent.
    m_modello = new QStringListModel(this);
    m_lstFiles = new QListView(pannello);
    m_lstFiles->setObjectName(QStringLiteral("lstFiles"));
    m_lstFiles->setGeometry(34, 224, 926, 298);
    m_lstFiles->setModel(m_modello);
    // Single selection keeps selezionata() to one row, and no edit triggers keep the names
    // read-only.
    m_lstFiles->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lstFiles->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lstFiles->setUniformItemSizes(true);
    m_lstFiles->setFont(Aspetto::courierNewPunti(14));
    m_lstFiles->setStyleSheet(QStringLiteral("QListView { color: black; background: white; }"));

    m_lblCreati = new QLabel(pannello);
    m_lblCreati->setObjectName(QStringLiteral("lblCreati"));
    m_lblCreati->setGeometry(24, 537, 700, 22);
    m_lblCreati->setFont(Aspetto::verdana(16));
    Aspetto::coloreTesto(m_lblCreati, Colori::Verde);
    m_lblCreati->setText(QStringLiteral("Sono state create 0 raccolte di fumetti."));

    // Never visible, only a memory of the exit. It starts as "avvio", so a plain close leads back.
    m_lblMemory = new QLabel(QStringLiteral("avvio"), pannello);
    m_lblMemory->setObjectName(QStringLiteral("lblMemory"));
    m_lblMemory->hide();

    new Rettangolo(pannello, QStringLiteral("shpPiastraAnnulla"), QRect(30, 582, 220, 81), Colori::Piastra);
    new Rettangolo(pannello, QStringLiteral("shpPiastraApri"), QRect(745, 582, 220, 81), Colori::Piastra);
    auto* annulla = new Immagine(pannello, QStringLiteral("btnAnnulla"),
                                 QStringLiteral(":/raccolte/btn_annulla.svg"), QRect(44, 594, 193, 58), true);
    auto* apri =
        new Immagine(pannello, QStringLiteral("btnApri"), QStringLiteral(":/raccolte/btn_apri_archivio.svg"),
                     QRect(758, 594, 193, 58), true);

    connect(elimina, &Immagine::clicked, this, &TfrmApriFumetti::btnEliminaClick);
    connect(guida, &Immagine::clicked, this, &TfrmApriFumetti::imgGuidaClick);
    Scorciatoie::aggiungi(this, guida, QKeySequence(Qt::Key_F1));
    connect(annulla, &Immagine::clicked, this, &TfrmApriFumetti::btnAnnullaClick);
    connect(apri, &Immagine::clicked, this, &TfrmApriFumetti::btnApriClick);
    // Tab goes from the list to Apri, Annulla and the bin, then to Importa, which is added last.
    setTabOrder(m_lstFiles, apri);
    setTabOrder(apri, annulla);
    setTabOrder(annulla, elimina);

    // Between the two commands of the bottom row, which keep their places.
    new Rettangolo(pannello, QStringLiteral("shpPiastraImporta"), QRect(387, 582, 220, 81), Colori::Piastra);
    auto* importa =
        new Immagine(pannello, QStringLiteral("btnImporta"), QStringLiteral(":/raccolte/btn_importa.svg"),
                     QRect(401, 594, 193, 58), true);
    importa->setToolTip(QStringLiteral("Crea una nuova raccolta di fumetti da un foglio di calcolo "
                                       "(.csv, .xlsx o il file .xls esportato dal programma)."));
    connect(importa, &Immagine::clicked, this, &TfrmApriFumetti::btnImportaClick);
    setTabOrder(elimina, importa);
}

void TfrmApriFumetti::mostrataDalProgramma()
{
    // Reset at each showing, because an earlier Apri leaves "fumetti" in the label.
    m_lblMemory->setText(QStringLiteral("avvio"));
    riempiElenco();
    m_lstFiles->setFocus();
}

void TfrmApriFumetti::riempiElenco()
{
    // After a reload nothing is selected or current, and the count follows the rows read: three
    // files give "Sono state create 3 raccolte di fumetti."
    m_modello->setStringList(Raccolte::elenco());
    m_lstFiles->clearSelection();
    m_lstFiles->setCurrentIndex(QModelIndex());
    m_lblCreati->setText(
        QStringLiteral("Sono state create %1 raccolte di fumetti.").arg(m_modello->rowCount()));
}

QString TfrmApriFumetti::selezionata() const
{
    const QModelIndexList scelte = m_lstFiles->selectionModel()->selectedIndexes();
    // The display text of the first selected index, the file name as listed, or an empty string
    // when nothing is selected.
    return scelte.isEmpty() ? QString() : scelte.first().data().toString();
}

bool TfrmApriFumetti::verificaSelezione(const QString& senzaSelezione)
{
    // An empty list gets its own message whatever the caller passed, and it is checked before the
    // selection.
    if (m_modello->rowCount() == 0) {
        Messaggi::avviso(this, ElencoVuoto);
        return false;
    }
    if (selezionata().isEmpty()) {
        Messaggi::avviso(this, senzaSelezione);
        return false;
    }
    return true;
}

void TfrmApriFumetti::btnApriClick()
{
    if (!verificaSelezione(
            QStringLiteral("Attenzione: selezionare la raccolta di fumetti dall'elenco prima di "
                           "premere il pulsante Apri archivio.")))
        return;
    // Apri only records the choice and closes; the signal is sent from closeEvent.
    m_lblMemory->setText(QStringLiteral("fumetti"));
    close();
}

void TfrmApriFumetti::btnEliminaClick()
{
    if (!verificaSelezione(
            QStringLiteral("Attenzione: selezionare dall'elenco la raccolta di fumetti da eliminare "
                           "prima di premere il pulsante del cestino.")))
        return;
    // The file cannot be recovered: Enter alone keeps it.
    if (!Messaggi::conferma(
            this,
            QStringLiteral("Si sta per eliminare la raccolta di fumetti selezionata. Si "
                           "ricorda che il file eliminato non potrà essere recuperato.\r\n\r\n"
                           "Si conferma l'eliminazione dell'archivio?"),
            QMessageBox::No))
        return;
    // An archive error ends in a warning with its message. In both cases the list is reloaded
    // below, so it matches the folder.
    try {
        Raccolte::elimina(selezionata());
        Messaggi::informazione(this,
                               QStringLiteral("La raccolta di fumetti è stata eliminata con successo."));
    } catch (const ErroreArchivio& errore) {
        Messaggi::avviso(this,
                         QStringLiteral("Attenzione: la raccolta di fumetti non è stata eliminata.\r\n\r\n") +
                             errore.messaggio());
    }
    // Back to "avvio", so a close after a deletion returns to the start window.
    m_lblMemory->setText(QStringLiteral("avvio"));
    riempiElenco();
}

void TfrmApriFumetti::btnImportaClick()
{
    const QString sorgente = DialoghiFile::apri(
        this, QStringLiteral("dlgImporta"), QStringLiteral("Importa un foglio di calcolo"),
        {{QStringLiteral("Fogli di calcolo (*.csv *.xlsx *.xls)"),
          {QStringLiteral("*.csv"), QStringLiteral("*.xlsx"), QStringLiteral("*.xls")}},
         {QStringLiteral("File CSV (*.csv)"), {QStringLiteral("*.csv")}},
         {QStringLiteral("Cartella di lavoro Excel (*.xlsx)"), {QStringLiteral("*.xlsx")}},
         {QStringLiteral("Foglio esportato da Albografo (*.xls)"), {QStringLiteral("*.xls")}}});
    // An empty path means there is no file to import, and nothing happens.
    if (sorgente.isEmpty())
        return;
    // A file whose format Importazione does not recognise stops here, before the import window
    // opens.
    if (!Importazione::formato(sorgente)) {
        Messaggi::avviso(this, QStringLiteral("Attenzione: si possono importare soltanto file .csv, .xlsx e "
                                              ".xls."));
        return;
    }
    // Runs modally on the stack. Its result, name, summary and error are read after it closes.
    TfrmImportaFumetti finestra(this, sorgente);
    FinestreModali::esegui(finestra);
    switch (finestra.esito()) {
    case TfrmImportaFumetti::Esito::Importata: {
        riempiElenco();
        // The new or grown collection is selected, ready to be opened.
        const int riga = m_modello->stringList().indexOf(finestra.nome() + QStringLiteral(".fum"));
        if (riga >= 0)
            m_lstFiles->setCurrentIndex(m_modello->index(riga));
        Messaggi::informazione(
            this, Importazione::messaggioRiuscita(finestra.nome(), sorgente, finestra.riepilogo()));
        break;
    }
    case TfrmImportaFumetti::Esito::Fallita:
        // Whether rows were being added to an existing collection picks which of the two failure
        // texts is shown.
        Messaggi::avviso(this, finestra.aggiunta() ? Importazione::messaggioAggiuntaFallita(finestra.errore())
                                                   : Importazione::messaggioFallita(finestra.errore()));
        break;
    // A cancelled import or one with no result has nothing to report and leaves the list as it is.
    case TfrmImportaFumetti::Esito::Annullata:
    case TfrmImportaFumetti::Esito::Nessuno:
        break;
    }
}

void TfrmApriFumetti::btnAnnullaClick()
{
    // Closing with the label still at "avvio" makes closeEvent emit chiusa.
    close();
}

void TfrmApriFumetti::imgGuidaClick()
{
    TfrmGuida::mostra(this, ArgomentiGuida::Argomento::Raccolte);
}

void TfrmApriFumetti::closeEvent(QCloseEvent* evento)
{
    // Accepted in every case: the window goes, and the signal decides where the program moves.
    evento->accept();
    const QString scelta = selezionata();
    // An opening needs both the label set by Apri and a selection still present. For example,
    // "fumetti" with no row selected still gives chiusa. Rifila is applied to the label and to the
    // file name before they are compared or turned into a path.
    if (Rifila(m_lblMemory->text()) == QLatin1String("fumetti") && !scelta.isEmpty())
        emit raccoltaScelta(Raccolte::nomeRaccolta(scelta), CartellaProgramma::file(Rifila(scelta)));
    else
        emit chiusa();
}
