/*
 * A list model whose rows are m_voci, in order. data gives the entry's line for display and its
 * card position under RuoloPosizione. impostaVoci replaces every entry with one reset.
 */
#include "core/search/ModelloRiepilogo.h"

ModelloRiepilogo::ModelloRiepilogo(QObject* genitore) : QAbstractListModel(genitore) {}

int ModelloRiepilogo::rowCount(const QModelIndex& genitore) const
{
    // A list has rows only at its top level.
    return genitore.isValid() ? 0 : static_cast<int>(m_voci.size());
}

QVariant ModelloRiepilogo::data(const QModelIndex& indice, int ruolo) const
{
    if (!checkIndex(indice, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // at() reads the row that checkIndex has already confirmed is in range.
    const VoceRiepilogo& voce = m_voci.at(indice.row());
    switch (ruolo) {
    case Qt::DisplayRole:
        return voce.riga;
    case RuoloPosizione:
        return voce.posizione;
    default:
        // Any other role, tooltip included, has no value.
        return {};
    }
}

void ModelloRiepilogo::impostaVoci(QList<VoceRiepilogo> voci)
{
    beginResetModel();
    m_voci = std::move(voci);
    endResetModel();
}
