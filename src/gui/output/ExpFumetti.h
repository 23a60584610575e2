#pragma once

#include "core/output/Esportazione.h"
#include "core/output/RigheGriglia.h"
#include "gui/ui/FinestraBase.h"

#include <optional>

class GrigliaEsportazione;
class Immagine;
class LavoroSeparato;
class ModelloEsportazione;
class PannelloAvanzamento;
class Pulsante;
class QLabel;

// Every card of a collection file in a grid, some of whose columns can be
// edited there (the collection file is never touched), and the export of the
// grid to the spreadsheet file "Raccolta_Fumetti.xls" in the program folder,
// or to a workbook or CSV file the user chooses. Reading the cards and writing
// an export run beside the window, which meanwhile shows how far they have
// gone and can still be closed; an export can be cancelled.
class TfrmExpFumetti : public FinestraBase<QDialog>
{
    Q_OBJECT

public:
    TfrmExpFumetti(QWidget* proprietario, const QString& percorsoArchivio);
    ~TfrmExpFumetti() override;

    ModelloEsportazione* modello() const { return m_modello; }
    GrigliaEsportazione* griglia() const { return m_grdRecords; }
    // Runs the events until the reading of the cards or the export under way
    // has ended, and what follows it (the export's questions) is done.
    void attendiLavoro();

signals:
    // How far the reading of the cards or an export has gone.
    void avanzamento(qint64 fatte, qint64 totale);

public slots:
    void cmdEsportaClick();
    // A workbook or a CSV file, where the user chooses.
    void cmdSalvaComeClick();
    void cmdGuidaClick();
    void cmdEsciClick();
    // Cancels the export under way.
    void btnAnnullaClick();

protected:
    // Fills the grid.
    void mostrataDalProgramma() override;
    // With edits not yet exported, asks first: Sì exports them and closes
    // once they are written, No closes, Annulla stays.
    void done(int risultato) override;

private:
    enum class Attivita
    {
        Nessuna,
        Lettura,
        Esportazione,
    };
    enum class Esito
    {
        Scritta,
        Annullata,
        Fallita,
    };

    void esporta(const QString& percorso, Esportazione::Formato formato);
    void impegna(Attivita attivita);
    void lavoroConcluso();

    QString m_percorsoArchivio;
    ModelloEsportazione* m_modello;
    LavoroSeparato* m_lavoro;
    Attivita m_attivita = Attivita::Nessuna;
    // Written by the job, read once it has ended.
    RigheGriglia m_righeLette;
    Esito m_esito = Esito::Scritta;
    QString m_percorsoEsportazione;
    // The result the window closes with once the export under way is written:
    // the user chose to export the grid's edits before closing.
    std::optional<int> m_chiusura;

    GrigliaEsportazione* m_grdRecords;
    Immagine* m_cmdEsporta = nullptr;
    Immagine* m_cmdSalvaCome = nullptr;
    QLabel* m_panInfo;
    PannelloAvanzamento* m_panAvanzamento;
    Pulsante* m_btnAnnulla;
};
