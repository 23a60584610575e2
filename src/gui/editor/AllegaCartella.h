#pragma once

#include "gui/ui/FinestraBase.h"

#include <array>

class CampoTesto;
class Immagine;
class QLabel;
class Pulsante;

// The three attached files of a card: browsing copies a file into
// Documenti_Allegati at once, "Apri" opens it with its usual program, the red
// cross empties a slot's name. "Applica e chiudi" hands the six values back to
// the window that opened it, when the opener mark names the editor.
class TfrmAllegaCartella : public FinestraBase<QDialog>
{
    Q_OBJECT

public:
    explicit TfrmAllegaCartella(QWidget* proprietario);

    // The opener mark (lblMemory): "fumetti" when the card editor opens it.
    void impostaMemoria(const QString& segno);
    // Fills slot 1 to 3.
    void impostaAllegato(int slot, const QString& file, const QString& desc);

signals:
    // "Applica e chiudi": slots 1 to 3 in turn, names and descriptions trimmed.
    void allegatoApplicato(int slot, const QString& file, const QString& desc);

public slots:
    void btnSfogliaClick(int slot);
    void btnApriClick(int slot);
    void imgCancellaClick(int slot);
    void txtFileChange(int slot);
    void btnApplicaClick();
    void btnAnnullaClick();

protected:
    void mostrataDalProgramma() override;

private:
    struct Slot
    {
        CampoTesto* txtFile;
        CampoTesto* txtDesc;
        Pulsante* btnApri;
    };
    Slot& slot(int numero) { return m_slot.at(numero - 1); }

    std::array<Slot, 3> m_slot{};
    QLabel* m_lblMemory;
};
