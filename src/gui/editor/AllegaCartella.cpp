/*
 * Dialog for a card's three attachments. Each slot has a read-only name box, a description box, a
 * clear cross, Sfoglia and Apri, built in one loop, and slot(n) maps 1–3 to m_slot. Before showing
 * it, the opener fills the slots with impostaAllegato and sets its mark with impostaMemoria.
 * Sfoglia copies the chosen file through Allegati and shows the name the card will hold. A
 * textChanged handler keeps Apri enabled only while the name is valid. Applica emits
 * allegatoApplicato once per slot, but only when the mark equals MemoriaEditor.
 */
#include "gui/editor/AllegaCartella.h"

#include "core/editor/Allegati.h"
#include "core/storage/Testo.h"
#include "grafica/app/OpenURL.h"
#include "gui/ui/Aspetto.h"
#include "gui/ui/CampoTesto.h"
#include "gui/ui/Colori.h"
#include "gui/ui/DialoghiFile.h"
#include "gui/ui/Immagine.h"
#include "gui/ui/Messaggi.h"
#include "gui/ui/Pulsante.h"
#include "gui/ui/Rettangolo.h"

#include <QFileInfo>
#include <QLabel>

namespace {

// The opener mark for which Applica hands the values back; with any other mark, or none, the
// dialog closes without emitting.
const QString MemoriaEditor = QStringLiteral("fumetti");

} // namespace

TfrmAllegaCartella::TfrmAllegaCartella(QWidget* proprietario)
    : FinestraBase(proprietario,
                   FormaFinestra::dialogo("frmAllegaCartella", " Allega file", Colori::Grigio, Qt::white,
                                          {634, 534}, {634, 534}, FormaFinestra::Centro::Schermo))
{
    QWidget* pannello = this->pannello();

    auto* testata = new Rettangolo(pannello, QStringLiteral("shpTestata"), QRect(8, 4, 616, 70), Qt::white,
                                   Colori::Testata);
    testata->impostaRaggio(8);
    new Immagine(pannello, QStringLiteral("imgLogo"), QStringLiteral(":/allegati/logo_allegati.svg"),
                 QRect(16, 11, 600, 56), false);

    // Labels are numbered lblCampo01 to lblCampo06: for slot n, number 2n−1 is the name caption
    // and 2n the description caption.
    auto etichetta = [&](int numero, const QString& testo, const QPoint& posto) {
        auto* lbl = new QLabel(testo, pannello);
        // The number is zero-padded to two digits, so 3 gives "lblCampo03".
        lbl->setObjectName(QStringLiteral("lblCampo%1").arg(numero, 2, 10, QLatin1Char('0')));
        lbl->move(posto);
        lbl->setFont(Aspetto::verdana(12, true));
        Aspetto::coloreTesto(lbl, Colori::Didascalia);
        lbl->adjustSize();
    };

    for (int numero = 1; numero <= 3; ++numero) {
        const QString nn = QStringLiteral("%1").arg(numero, 2, 10, QLatin1Char('0'));
        // Slots are 120 pixels apart: y is 80, 200 and 320 for slots 1, 2 and 3.
        const int y = 80 + (numero - 1) * 120;
        auto* riquadro = new Rettangolo(pannello, QStringLiteral("shpFile") + nn, QRect(16, y, 577, 113),
                                        Colori::Allegato);
        riquadro->impostaGradiente(Qt::white);
        riquadro->impostaRaggio(6);

        // slot() uses std::array::at, so a number outside 1 to 3 throws std::out_of_range.
        Slot& s = slot(numero);
        etichetta(2 * numero - 1, QStringLiteral("Nome %1° file allegato:").arg(numero), {28, y + 10});
        s.txtFile = new CampoTesto(pannello, QStringLiteral("txtFile") + nn, QRect(28, y + 28, 338, 22), 14);
        s.txtFile->setReadOnly(true);
        // Only shown: Tab passes it by, a click still selects the name.
        s.txtFile->setFocusPolicy(Qt::ClickFocus);
        auto* cancella =
            new Immagine(pannello, QStringLiteral("imgCancella") + nn,
                         QStringLiteral(":/allegati/cancella.svg"), QRect(370, y + 28, 22, 22), true);
        cancella->setToolTip(QStringLiteral("Svuota"));
        auto* sfoglia = new Pulsante(pannello, QStringLiteral("btnSfoglia") + nn,
                                     QStringLiteral("Sfoglia..."), QRect(400, y + 24, 86, 28));
        s.btnApri = new Pulsante(pannello, QStringLiteral("btnApri") + nn, QStringLiteral("Apri"),
                                 QRect(494, y + 24, 86, 28));
        // Apri starts disabled; txtFileChange enables it once the name box holds a valid name.
        s.btnApri->setEnabled(false);
        etichetta(2 * numero, QStringLiteral("Descrizione %1° file allegato:").arg(numero), {28, y + 60});
        s.txtDesc = new CampoTesto(pannello, QStringLiteral("txtDesc") + nn, QRect(28, y + 78, 552, 22), 14);

        // Each lambda captures numero by value, so each slot's controls act on their own slot.
        connect(sfoglia, &QPushButton::clicked, this, [this, numero] { btnSfogliaClick(numero); });
        connect(s.btnApri, &QPushButton::clicked, this, [this, numero] { btnApriClick(numero); });
        connect(cancella, &Immagine::clicked, this, [this, numero] { imgCancellaClick(numero); });
        // Any change to the name box's text checks again whether Apri should be enabled.
        connect(s.txtFile, &QLineEdit::textChanged, this, [this, numero] { txtFileChange(numero); });
    }

    auto* annulla = new Pulsante(pannello, QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"),
                                 QRect(312, 456, 126, 32));
    auto* applica = new Pulsante(pannello, QStringLiteral("btnApplica"), QStringLiteral("Applica e chiudi"),
                                 QRect(447, 456, 154, 32));
    connect(annulla, &QPushButton::clicked, this, &TfrmAllegaCartella::btnAnnullaClick);
    connect(applica, &QPushButton::clicked, this, &TfrmAllegaCartella::btnApplicaClick);

    // A hidden label holds the opener mark; it is never shown and is only compared in
    // btnApplicaClick.
    m_lblMemory = new QLabel(pannello);
    m_lblMemory->setObjectName(QStringLiteral("lblMemory"));
    m_lblMemory->hide();
}

void TfrmAllegaCartella::impostaMemoria(const QString& segno)
{
    m_lblMemory->setText(segno);
}

void TfrmAllegaCartella::impostaAllegato(int numero, const QString& file, const QString& desc)
{
    slot(numero).txtFile->mostraTesto(file);
    slot(numero).txtDesc->mostraTesto(desc);
}

void TfrmAllegaCartella::mostrataDalProgramma()
{
    // Focus goes to the first description because the name boxes take focus only on a click.
    slot(1).txtDesc->setFocus();
}

void TfrmAllegaCartella::btnSfogliaClick(int numero)
{
    const QString scelto = DialoghiFile::apri(this, QStringLiteral("dlgFile"),
                                              QStringLiteral("Selezionare il file da allegare:"),
                                              {{QStringLiteral("Tutti i file (*.*)"), {QStringLiteral("*")}}},
                                              QString(), DialoghiFile::Cartella::Documenti);
    // An empty result means the file dialog was cancelled, and the slot stays as it was.
    if (scelto.isEmpty())
        return;
    // The new name is shown before the checks below, so it stays in the slot even when a check
    // stops the copy.
    CampoTesto* txtFile = slot(numero).txtFile;
    // The name the card will hold is the name of the copy, so that the card
    // finds its file again.
    txtFile->mostraTesto(Allegati::nomePerLaScheda(QFileInfo(scelto).fileName()));
    // A name that could lead out of the folder is shown but never written.
    if (!Allegati::nomeValido(txtFile->text()) || !Allegati::preparaCartella())
        return;
    // A file already in the folder under that name is overwritten only after the user confirms; if
    // the user refuses, the slot still shows the name.
    if (QFileInfo::exists(Allegati::percorso(txtFile->text())) &&
        !Messaggi::conferma(this,
                            QStringLiteral("Attenzione: nella cartella dei documenti allegati è presente un "
                                           "file con lo stesso nome.\r\n\r\nSi vuole sovrascrivere il file "
                                           "esistente?")))
        return;
    // A failed copy is silent: the slot keeps the name all the same.
    Allegati::copia(scelto, txtFile->text());
}

void TfrmAllegaCartella::btnApriClick(int numero)
{
    // Apri is skipped when the path comes back empty. Otherwise the path is wrapped in double
    // quotes before it is handed to TMisc::Open.
    const QString percorso = Allegati::percorso(slot(numero).txtFile->text());
    if (!percorso.isEmpty())
        TMisc::Open(QLatin1Char('"') + percorso + QLatin1Char('"'));
}

void TfrmAllegaCartella::imgCancellaClick(int numero)
{
    // Only the name is emptied; the description and any file already copied stay. Apri is disabled
    // through txtFileChange.
    slot(numero).txtFile->clear();
}

void TfrmAllegaCartella::txtFileChange(int numero)
{
    Slot& s = slot(numero);
    s.btnApri->setEnabled(Allegati::nomeValido(s.txtFile->text()));
}

void TfrmAllegaCartella::btnApplicaClick()
{
    // With any other mark, Applica closes the dialog exactly as Annulla does, except that the
    // result is accepted.
    if (m_lblMemory->text() == MemoriaEditor) {
        for (int numero = 1; numero <= 3; ++numero)
            emit allegatoApplicato(numero, Rifila(slot(numero).txtFile->text()),
                                   Rifila(slot(numero).txtDesc->text()));
    }
    accept();
}

void TfrmAllegaCartella::btnAnnullaClick()
{
    // Annulla emits nothing, so edits made in the dialog are discarded.
    reject();
}
