/*
 * A table model over a list of SerieIncompleta held by value. impostaSerie replaces the list with
 * a reset, and data formats each field on request. sort reorders the list in place and moves every
 * persistent index with its series, so a view's selection survives. Comparison goes through
 * Lacune::precede, so the table orders rows the same way as Lacune::ordina.
 */
#include "core/search/ModelloLacune.h"

#include <QLocale>

#include <algorithm>
#include <numeric>

ModelloLacune::ModelloLacune(QObject* genitore) : QAbstractTableModel(genitore) {}

int ModelloLacune::rowCount(const QModelIndex& genitore) const
{
    return genitore.isValid() ? 0 : static_cast<int>(m_serie.size());
}

int ModelloLacune::columnCount(const QModelIndex& genitore) const
{
    return genitore.isValid() ? 0 : Colonne;
}

QVariant ModelloLacune::data(const QModelIndex& indice, int ruolo) const
{
    // The root index is asked about too: no warning for it.
    if (!indice.isValid() ||
        !checkIndex(indice, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const SerieIncompleta& serie = m_serie[indice.row()];
    switch (ruolo) {
    case Qt::DisplayRole:
        switch (indice.column()) {
        case ColonnaSerie:
            return serie.titolo;
        case ColonnaMancanti:
            // Uses the Italian grouping, so 12345 missing numbers show as "12.345".
            return QLocale(QLocale::Italian, QLocale::Italy).toString(serie.mancanti);
        default:
            // Reached for ColonnaNumeri.
            return serie.elenco();
        }
    case Qt::ToolTipRole:
        if (indice.column() == ColonnaNumeri) {
            const QString elenco = serie.elenco();
            // A list longer than LunghezzaSuggerimento characters is cut to that many and gets an
            // ellipsis; a shorter one is shown whole. The other columns have no tooltip.
            return elenco.size() > LunghezzaSuggerimento
                       ? elenco.left(LunghezzaSuggerimento) + QStringLiteral("\u2026")
                       : elenco;
        }
        return {};
    case Qt::TextAlignmentRole:
        return indice.column() == ColonnaMancanti ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                  : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant ModelloLacune::headerData(int sezione, Qt::Orientation orientamento, int ruolo) const
{
    if (orientamento != Qt::Horizontal || sezione < 0 || sezione >= Colonne)
        return QAbstractTableModel::headerData(sezione, orientamento, ruolo);
    if (ruolo == Qt::DisplayRole) {
        switch (sezione) {
        case ColonnaSerie:
            return QStringLiteral("Serie");
        case ColonnaMancanti:
            return QStringLiteral("Mancanti");
        default:
            return QStringLiteral("Numeri non catalogati");
        }
    }
    if (ruolo == Qt::TextAlignmentRole)
        return sezione == ColonnaMancanti ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                          : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags ModelloLacune::flags(const QModelIndex& indice) const
{
    // The root index is asked about too: no warning for it.
    if (!indice.isValid() ||
        !checkIndex(indice, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

void ModelloLacune::sort(int colonna, Qt::SortOrder ordine)
{
    // An out-of-range column, such as -1, leaves the order untouched and emits nothing.
    if (colonna < 0 || colonna >= Colonne)
        return;
    // The Mancanti and Numeri columns both sort by count.
    const Lacune::Ordine per = colonna == ColonnaSerie ? Lacune::Ordine::Titolo : Lacune::Ordine::Mancanti;
    // The empty parent list covers the whole table. layoutChanged follows only after the
    // persistent indexes are moved.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The old rows in their new order, so that the selection and every other
    // persistent index follow their series.
    std::vector<int> vecchie(static_cast<std::size_t>(m_serie.size()));
    // Starts as 0 … n-1. After the sort, vecchie[i] is the old row that becomes row i.
    std::iota(vecchie.begin(), vecchie.end(), 0);
    std::stable_sort(vecchie.begin(), vecchie.end(),
                     [&](int a, int b) { return Lacune::precede(m_serie[a], m_serie[b], per, ordine); });
    QList<SerieIncompleta> ordinate;
    ordinate.reserve(m_serie.size());
    std::vector<int> nuove(vecchie.size());
    for (std::size_t i = 0; i < vecchie.size(); ++i) {
        ordinate.append(std::move(m_serie[vecchie[i]]));
        // nuove is the inverse map, old row to new row. For titles C, A, B in ascending order,
        // vecchie is 1, 2, 0 and nuove is 2, 0, 1.
        nuove[static_cast<std::size_t>(vecchie[i])] = static_cast<int>(i);
    }
    // The entries moved from are discarded here, with the whole old list.
    m_serie = std::move(ordinate);
    const QModelIndexList prima = persistentIndexList();
    QModelIndexList dopo;
    dopo.reserve(prima.size());
    for (const QModelIndex& indice : prima)
        dopo << index(nuove[static_cast<std::size_t>(indice.row())], indice.column());
    changePersistentIndexList(prima, dopo);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ModelloLacune::impostaSerie(QList<SerieIncompleta> serie)
{
    beginResetModel();
    m_serie = std::move(serie);
    endResetModel();
}
