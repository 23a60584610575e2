#pragma once

#include "core/collections/RiepilogoImportazione.h"
#include "gui/ui/FinestraBase.h"

class CampoTesto;
class QCheckBox;
class QLabel;
class LavoroSeparato;
class Pulsante;

// Asks for the name of the collection to make from a spreadsheet the user has
// chosen, with the creation window's rules, or of the existing collection to
// add its cards to (chkAggiungi), then does so beside the window: how far it
// has gone shows after a moment, and Annulla stops it, leaving nothing behind
// (an append adds no card). The window closes once the import has
// ended; esito says how it ended, for the window that opened it to tell the user.
class TfrmImportaFumetti : public FinestraBase<QDialog>
{
    Q_OBJECT

public:
    enum class Esito
    {
        Nessuno, // closed before an import began
        Importata,
        Fallita,
        Annullata,
    };

    TfrmImportaFumetti(QWidget* proprietario, const QString& sorgente);
    ~TfrmImportaFumetti() override;

    Esito esito() const { return m_esito; }
    // The new or existing collection's name, once an import has begun.
    const QString& nome() const { return m_nome; }
    // Whether the cards were being added to an existing collection.
    bool aggiunta() const { return m_aggiunta; }
    const RiepilogoImportazione& riepilogo() const { return m_riepilogo; }
    // Why the import failed.
    const QString& errore() const { return m_errore; }
    // Runs the events until the import under way has ended.
    void attendiLavoro();

signals:
    // How far the import has gone, in the reader's units.
    void avanzamento(qint64 fatte, qint64 totale);

public slots:
    void btnImportaClick();
    // The name box's caption follows what the name is for.
    void chkAggiungiClick(bool aggiungi);
    // Leaves without importing, or stops the import under way.
    void btnAnnullaClick();

protected:
    void mostrataDalProgramma() override;
    void done(int risultato) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void lavoroConcluso();

    QString m_sorgente;
    QString m_nome;
    bool m_aggiunta = false;
    LavoroSeparato* m_lavoro;
    // Written by the job, read once it has ended.
    Esito m_esito = Esito::Nessuno;
    RiepilogoImportazione m_riepilogo;
    QString m_errore;

    QLabel* m_lblNome;
    CampoTesto* m_txtFile;
    QCheckBox* m_chkAggiungi;
    Pulsante* m_btnImporta;
    Pulsante* m_btnAnnulla;
};
