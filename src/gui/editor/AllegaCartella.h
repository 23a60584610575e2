#pragma once

#include <QDialog>

#include <array>

class CampoTesto;
class Immagine;
class QLabel;
class Pulsante;
class TfrmFumetti;

// The three attached files of a card: browsing copies a file into
// Documenti_Allegati at once, "Apri" opens it with its usual program, the red
// cross empties a slot's name. "Applica e chiudi" hands the six values back to
// the editor, when the opener mark names it.
class TfrmAllegaCartella : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmAllegaCartella(TfrmFumetti* editor);

    // The opener mark (lblMemory): "fumetti" when the card editor opens it.
    void impostaMemoria(const QString& segno);
    // Fills slot 1 to 3.
    void impostaAllegato(int slot, const QString& file, const QString& desc);

public slots:
    void btnSfogliaClick(int slot);
    void btnApriClick(int slot);
    void imgCancellaClick(int slot);
    void txtFileChange(int slot);
    void btnApplicaClick();
    void btnAnnullaClick();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    struct Slot
    {
        CampoTesto* txtFile;
        CampoTesto* txtDesc;
        Pulsante* btnApri;
    };
    Slot& slot(int numero) { return m_slot.at(numero - 1); }

    TfrmFumetti* m_editor;
    std::array<Slot, 3> m_slot{};
    QLabel* m_lblMemory;
};
