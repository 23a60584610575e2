#pragma once

#include "core/search/Lacune.h"
#include "gui/search/PaginaElenco.h"

class ModelloLacune;
class QTableView;

// The page "Numeri non catalogati" of the missing-issues window: for each
// series, the numbers between its lowest and highest that no card carries,
// sortable by title or by how many are missing (a click on a column's title),
// with a count line, Chiudi, a way back to the missing issues (Albi mancanti)
// and Stampa, which prints the rows in the order shown.
class PaginaLacune : public PaginaElenco
{
    Q_OBJECT

public:
    // nomeRaccolta names the collection in what is printed.
    PaginaLacune(QWidget* finestra, const QString& nome, const QString& nomeRaccolta);

    void imposta(const Lacune& lacune);
    void svuota();

    ModelloLacune* modello() const { return m_modello; }
    QTableView* tabella() const { return m_tblLacune; }
    // Prints the rows, in the order shown; a failure is told in a warning box,
    // a cancelled print dialog prints nothing.
    void stampaLacune();

private:
    QString m_nomeRaccolta;
    ModelloLacune* m_modello;
    QTableView* m_tblLacune;
};
