#pragma once

#include "gui/ui/FinestraBase.h"

class QLabel;
class QListView;
class QStringListModel;

// Lists the collections of the program folder; opens one in the card editor,
// deletes one, or makes a new one from a spreadsheet (Importa…).
class TfrmApriFumetti : public FinestraBase<QWidget>
{
    Q_OBJECT

public:
    TfrmApriFumetti();

signals:
    // Closed after Apri archivio: the collection to open, by name and file.
    void raccoltaScelta(const QString& nome, const QString& percorso);
    // Closed without a collection to open.
    void chiusa();

public slots:
    void btnApriClick();
    void btnEliminaClick();
    void btnImportaClick();
    void btnAnnullaClick();
    void imgGuidaClick();

protected:
    void mostrataDalProgramma() override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void riempiElenco();
    // The selected item's text, or an empty text when there is none.
    QString selezionata() const;
    // Warns and returns false when the list is empty or has no selection.
    bool verificaSelezione(const QString& senzaSelezione);

    QStringListModel* m_modello;
    QListView* m_lstFiles;
    QLabel* m_lblCreati;
    QLabel* m_lblMemory; // close mode: "avvio" or "fumetti"
};
