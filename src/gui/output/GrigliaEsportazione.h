#pragma once

#include <QTableView>

class ModelloEsportazione;

// The export window's grid over the export model: the columns' titles and
// widths as the model gives them, rows of one fixed height with every other
// row shaded, a cell edited in place by typing or a double click. Nothing in
// it depends on the number of rows, so 100,000 cards open and scroll as
// quickly as ten.
class GrigliaEsportazione : public QTableView
{
    Q_OBJECT

public:
    GrigliaEsportazione(QWidget* pannello, const QString& nome, const QRect& posto,
                        ModelloEsportazione* modello);

    // Puts into the model the text of the cell being edited, if any, and
    // closes its editor: what the user typed belongs to the grid, even
    // without Return.
    void confermaModifica();
    // Whether a key or a click may open a cell's editor.
    void consentiModifiche(bool consentite);

private:
    // The header forgets its widths whenever the model is reset.
    void applicaLarghezze();
};
