#pragma once

#include "core/search/Doppioni.h"
#include "gui/search/PaginaElenco.h"

class ModelloDoppioni;
class QTableView;

// The page "Doppioni" of the missing-issues window: the cards catalogued more
// than once, group by group, with a count line. Opening a line (double click,
// or Return) hands on the position of exactly that line's card, so that the
// copy not wanted can be looked at and deleted in the editor.
class PaginaDoppioni : public PaginaElenco
{
    Q_OBJECT

public:
    PaginaDoppioni(QWidget* finestra, const QString& nome);

    void imposta(const Doppioni& doppioni);
    void svuota();

    ModelloDoppioni* modello() const { return m_modello; }
    QTableView* tabella() const { return m_tblDoppioni; }

signals:
    void apri(qint64 posizione);

private:
    ModelloDoppioni* m_modello;
    QTableView* m_tblDoppioni;
};
