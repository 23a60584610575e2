/*
 * Dialog for importing a spreadsheet whose path it receives. It asks for a collection name and
 * whether the cards go into an existing collection. btnImportaClick checks these, locks the inputs
 * and starts a LavoroSeparato job that calls Importazione::importa or Importazione::aggiungi. The
 * job writes m_riepilogo, m_esito and m_errore, and on its concluso signal lavoroConcluso accepts
 * or rejects the dialog. After the dialog returns, the opener reads esito(), nome(), riepilogo()
 * and errore(). Every close goes through done, which stops the job first.
 */
#include "gui/collections/ImportaFumetti.h"

#include "core/collections/ErroreImportazione.h"
#include "core/collections/Importazione.h"
#include "core/collections/Raccolte.h"
#include "core/storage/Testo.h"
#include "gui/ui/Aspetto.h"
#include "gui/ui/CampoTesto.h"
#include "gui/ui/Colori.h"
#include "gui/ui/Immagine.h"
#include "gui/ui/LavoroSeparato.h"
#include "gui/ui/Messaggi.h"
#include "gui/ui/PannelloAvanzamento.h"
#include "gui/ui/Pulsante.h"
#include "gui/ui/Rettangolo.h"
#include "gui/ui/TastoInvio.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>

namespace {

// Makes a label with its text, geometry, font and colour; the panel is its parent and owns it.
QLabel* Etichetta(QWidget* pannello, const QString& testo, const QRect& posto, const QFont& carattere,
                  const QColor& colore)
{
    auto* etichetta = new QLabel(testo, pannello);
    etichetta->setGeometry(posto);
    etichetta->setFont(carattere);
    Aspetto::coloreTesto(etichetta, colore);
    return etichetta;
}

} // namespace

// The job object takes this dialog as its parent, so the dialog owns it.
TfrmImportaFumetti::TfrmImportaFumetti(QWidget* proprietario, const QString& sorgente)
    : FinestraBase(proprietario, FormaFinestra::dialogo("frmImportaFumetti", " Importa un foglio di calcolo",
                                                        Colori::Finestra, Qt::white, {620, 368}, {600, 348},
                                                        FormaFinestra::Centro::Proprietario)),
      m_sorgente(sorgente), m_lavoro(new LavoroSeparato(this))
{
    QWidget* pannello = this->pannello();
    auto* pagina = new Rettangolo(pannello, QStringLiteral("shpPagina"), QRect(0, 0, 600, 348), Qt::white,
                                  Colori::Acciaio);
    pagina->impostaRaggio(8);
    new Immagine(pannello, QStringLiteral("imgLogo"), QStringLiteral(":/raccolte/logo_importa.svg"),
                 QRect(16, 10, 568, 56), false);

    Etichetta(pannello, QStringLiteral("Foglio di calcolo da importare:"), QRect(16, 78, 568, 18),
              Aspetto::verdana(12, true), Colori::Didascalia);
    QLabel* lblSorgente =
        Etichetta(pannello, QString(), QRect(16, 98, 568, 20), Aspetto::verdana(13), Colori::BluScuro);
    lblSorgente->setObjectName(QStringLiteral("lblSorgente"));
    // Only the file name is shown, shortened in the middle with an ellipsis when it is wider than
    // the label, so both its start and its end stay visible; the tooltip keeps the full path.
    lblSorgente->setText(lblSorgente->fontMetrics().elidedText(QFileInfo(sorgente).fileName(),
                                                               Qt::ElideMiddle, lblSorgente->width()));
    lblSorgente->setToolTip(sorgente);

    m_lblNome = Etichetta(pannello, QString(), QRect(16, 128, 568, 18), Aspetto::verdana(12, true),
                          Colori::Didascalia);
    m_lblNome->setObjectName(QStringLiteral("lblNome"));
    auto* cornice =
        new Rettangolo(pannello, QStringLiteral("shpCornice"), QRect(16, 148, 568, 54), Colori::Acciaio);
    cornice->impostaGradiente(Qt::white);
    m_txtFile = new CampoTesto(pannello, QStringLiteral("txtFile"), QRect(26, 158, 548, 34), 21);
    m_txtFile->setMaxLength(250);
    m_txtFile->installEventFilter(this);
    TastoInvio::esegui(m_txtFile, [this] { btnImportaClick(); });

    m_chkAggiungi = new QCheckBox(QStringLiteral("Aggiungi le schede a una raccolta esistente"), pannello);
    m_chkAggiungi->setObjectName(QStringLiteral("chkAggiungi"));
    m_chkAggiungi->setGeometry(16, 210, 568, 22);
    m_chkAggiungi->setFont(Aspetto::verdana(12));
    Aspetto::coloreTesto(m_chkAggiungi, Colori::BluScuro);
    connect(m_chkAggiungi, &QCheckBox::toggled, this, &TfrmImportaFumetti::chkAggiungiClick);
    // Called once by hand because toggled fires only on a change; this sets the caption for the
    // unchecked start, "nuova raccolta".
    chkAggiungiClick(false);

    QLabel* istruzioni = Etichetta(
        pannello,
        QStringLiteral(
            "Ogni riga del foglio diventa una scheda. Le colonne sono riconosciute dal titolo, "
            "in una delle prime dieci righe: \"Titolo fumetto\" o \"Titolo\", \"Numero albo\" o \"Numero\" e "
            "così via; le altre sono ignorate."),
        QRect(16, 238, 568, 48), Aspetto::verdana(11), Colori::Didascalia);
    istruzioni->setWordWrap(true);

    m_btnAnnulla = new Pulsante(pannello, QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"),
                                QRect(16, 298, 130, 36));
    m_btnImporta = new Pulsante(pannello, QStringLiteral("btnImporta"), QStringLiteral("Importa"),
                                QRect(454, 298, 130, 36));
    connect(m_btnAnnulla, &QPushButton::clicked, this, &TfrmImportaFumetti::btnAnnullaClick);
    connect(m_btnImporta, &QPushButton::clicked, this, &TfrmImportaFumetti::btnImportaClick);
    setTabOrder(m_txtFile, m_chkAggiungi);
    setTabOrder(m_chkAggiungi, m_btnImporta);
    setTabOrder(m_btnImporta, m_btnAnnulla);

    // How far the import has gone, over the name box.
    new PannelloAvanzamento(pannello, QRect(100, 128, 400, 96), m_lavoro,
                            QStringLiteral("Importazione delle schede in corso..."));
    // The job's progress is passed on as this dialog's avanzamento signal, and its end decides how
    // the dialog closes.
    connect(m_lavoro, &LavoroSeparato::avanzamento, this, &TfrmImportaFumetti::avanzamento);
    connect(m_lavoro, &LavoroSeparato::concluso, this, &TfrmImportaFumetti::lavoroConcluso);
}

TfrmImportaFumetti::~TfrmImportaFumetti()
{
    // The job writes into this window's members.
    m_lavoro->interrompi();
}

void TfrmImportaFumetti::mostrataDalProgramma()
{
    // The source's own name is the first guess, ready to be typed over.
    m_txtFile->setText(QFileInfo(m_sorgente).completeBaseName().left(m_txtFile->maxLength()));
    // With the whole guess selected, the first key typed replaces it.
    m_txtFile->selectAll();
    m_txtFile->setFocus();
}

bool TfrmImportaFumetti::eventFilter(QObject* oggetto, QEvent* evento)
{
    // Unlike the creation window, this filter does not catch Escape, so Escape reaches the
    // dialog's own handling.
    if (oggetto == m_txtFile && evento->type() == QEvent::KeyPress) {
        const auto* tasto = static_cast<QKeyEvent*>(evento);
        // The creation window's typing filter: the same names are refused.
        const QString testo = tasto->text();
        if (!testo.isEmpty() && std::any_of(testo.cbegin(), testo.cend(), Raccolte::carattereRifiutato))
            return true;
    }
    return QDialog::eventFilter(oggetto, evento);
}

void TfrmImportaFumetti::chkAggiungiClick(bool aggiungi)
{
    // The caption tells the user whether the name must be that of an existing collection or of a
    // new one.
    m_lblNome->setText(aggiungi ? QStringLiteral("Nome della raccolta di fumetti esistente:")
                                : QStringLiteral("Nome della nuova raccolta di fumetti:"));
}

void TfrmImportaFumetti::btnImportaClick()
{
    // A second start while the job is running is ignored.
    if (m_lavoro->inCorso())
        return;
    const QString nome = Rifila(m_txtFile->text());
    const bool aggiungi = m_chkAggiungi->isChecked();
    QString avviso;
    // The checks run in order and the first match wins. An append needs a non-empty name of an
    // existing collection. A new collection's name must pass verificaNome. The verdict is computed
    // in both modes but counts only when not appending.
    if (aggiungi && nome.isEmpty())
        avviso = QStringLiteral("Attenzione: per aggiungere le schede è necessario indicare il nome della "
                                "raccolta di fumetti esistente.");
    else if (aggiungi && !Raccolte::esiste(nome))
        avviso = QStringLiteral("Attenzione: ") + Raccolte::inesistente(nome);
    else if (const Raccolte::EsitoNome verifica = Raccolte::verificaNome(nome);
             !aggiungi && verifica != Raccolte::EsitoNome::Valido)
        avviso = Raccolte::avviso(verifica);
    if (!avviso.isEmpty()) {
        Messaggi::avviso(this, avviso);
        m_txtFile->setFocus();
        return;
    }
    // Stored before the job starts, so nome() and aggiunta() describe the import that actually
    // began.
    m_nome = nome;
    m_aggiunta = aggiungi;
    // The name, the mode and Importa are locked while the job runs; Annulla stays active so it can
    // stop the job.
    m_txtFile->setReadOnly(true);
    m_chkAggiungi->setEnabled(false);
    m_btnImporta->setEnabled(false);
    // The lambda captures copies of the source, the name and the mode, so the job reads no
    // widgets. It writes only the result members, which are read after it ends. passo is the
    // progress callback handed on to the reader.
    m_lavoro->avvia([this, sorgente = m_sorgente, nome, aggiungi](const LavoroSeparato::Avanzamento& passo) {
        try {
            // An empty optional from either function means the import stopped without a summary,
            // and it is counted as Annullata.
            if (std::optional<RiepilogoImportazione> riepilogo =
                    aggiungi ? Importazione::aggiungi(sorgente, nome, passo)
                             : Importazione::importa(sorgente, nome, passo)) {
                m_riepilogo = std::move(*riepilogo);
                m_esito = Esito::Importata;
            } else {
                m_esito = Esito::Annullata;
            }
        } catch (const ErroreImportazione& e) {
            m_errore = e.messaggio();
            m_esito = Esito::Fallita;
        } catch (const std::bad_alloc&) {
            m_errore = QStringLiteral("memoria insufficiente per completare l'importazione.");
            m_esito = Esito::Fallita;
        }
    });
}

void TfrmImportaFumetti::btnAnnullaClick()
{
    // While the job runs, Annulla only asks it to stop and leaves the dialog open. The concluso
    // signal then closes the dialog through lavoroConcluso.
    if (m_lavoro->inCorso()) {
        m_lavoro->ferma();
        return;
    }
    // With no job running, Annulla closes the dialog and esito stays Nessuno.
    reject();
}

void TfrmImportaFumetti::done(int risultato)
{
    // Closed while importing: the import stops and leaves nothing, unless it
    // was already giving the collection its name, and esito tells which.
    m_lavoro->interrompi();
    // The job is stopped first, then the dialog closes with the given result.
    QDialog::done(risultato);
}

void TfrmImportaFumetti::attendiLavoro()
{
    // Lets a caller wait for the job to end before reading the result members.
    m_lavoro->attendi();
}

void TfrmImportaFumetti::lavoroConcluso()
{
    // Only Importata accepts; Fallita and Annullata both reject, and the opener tells them apart
    // with esito().
    if (m_esito == Esito::Importata)
        accept();
    else
        reject();
}
