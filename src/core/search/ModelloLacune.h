#pragma once

#include "core/search/Lacune.h"

#include <QAbstractTableModel>

// The series with gaps for a table view: the title, how many numbers are
// missing and the runs of them. Sorting by the first column orders by title,
// by either other one by how many are missing.
class ModelloLacune : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Colonna
    {
        ColonnaSerie,
        ColonnaMancanti,
        ColonnaNumeri,
        Colonne,
    };
    // The tooltip of a long list of numbers stops after this many characters.
    static constexpr qsizetype LunghezzaSuggerimento = 1000;

    explicit ModelloLacune(QObject* genitore = nullptr);

    int rowCount(const QModelIndex& genitore = QModelIndex()) const override;
    int columnCount(const QModelIndex& genitore = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int ruolo = Qt::DisplayRole) const override;
    QVariant headerData(int sezione, Qt::Orientation orientamento,
                        int ruolo = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    void sort(int colonna, Qt::SortOrder ordine = Qt::AscendingOrder) override;

    // Replaces the series, in the order given, with one reset.
    void impostaSerie(QList<SerieIncompleta> serie);
    const QList<SerieIncompleta>& serie() const { return m_serie; }

private:
    QList<SerieIncompleta> m_serie;
};
