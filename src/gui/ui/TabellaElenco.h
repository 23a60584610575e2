#pragma once

#include <QTableView>

// A read-only table of whole rows with the program's look, for the pages that
// list what a reading of the collection found: one row selected at a time,
// rows of fixed height, Verdana, bold column titles, the last column taking
// the room left, the vertical scroll bar always there.
class TabellaElenco : public QTableView
{
    Q_OBJECT

public:
    TabellaElenco(QWidget* pannello, const QString& nome, QAbstractItemModel* modello, const QRect& posto);
};
