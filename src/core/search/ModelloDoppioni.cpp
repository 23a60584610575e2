/*
 * A table model over a flat list of rows built from groups of duplicate cards. impostaGruppi
 * copies each group's cards into m_righe in group order and labels only the first card with the
 * group's series and number. data reads rows by index with no other state. The six columns follow
 * the Colonna enum; the last, Mancante, shows TSchedaFumetto::Si for a card flagged mancante and
 * nothing otherwise.
 */
#include "core/search/ModelloDoppioni.h"

#include "core/storage/TSchedaFumetto.h"

ModelloDoppioni::ModelloDoppioni(QObject* genitore) : QAbstractTableModel(genitore) {}

int ModelloDoppioni::rowCount(const QModelIndex& genitore) const
{
    // Child indexes have no rows, which keeps the table flat.
    return genitore.isValid() ? 0 : static_cast<int>(m_righe.size());
}

int ModelloDoppioni::columnCount(const QModelIndex& genitore) const
{
    return genitore.isValid() ? 0 : Colonne;
}

QVariant ModelloDoppioni::data(const QModelIndex& indice, int ruolo) const
{
    // The root index is asked about too: no warning for it.
    if (!indice.isValid() ||
        !checkIndex(indice, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Riga& riga = m_righe[indice.row()];
    // Alignment is answered for every column before the role filter: the numeric Scheda column is
    // right-aligned and the rest left.
    if (ruolo == Qt::TextAlignmentRole)
        return indice.column() == ColonnaScheda ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    // The tooltip repeats the cell's text, since both roles fall through to the same switch.
    if (ruolo != Qt::DisplayRole && ruolo != Qt::ToolTipRole)
        return {};
    switch (indice.column()) {
    case ColonnaAlbo:
        return riga.albo;
    case ColonnaScheda:
        // The position is shown as plain digits, with no grouping.
        return QString::number(riga.scheda.posizione);
    case ColonnaTitolo:
        return riga.scheda.titolo;
    case ColonnaNumero:
        return riga.scheda.numero;
    case ColonnaEditore:
        return riga.scheda.editore;
    default:
        // Reached for ColonnaMancante.
        return riga.scheda.mancante ? TSchedaFumetto::Si : QString();
    }
}

QVariant ModelloDoppioni::headerData(int sezione, Qt::Orientation orientamento, int ruolo) const
{
    // Vertical headers and sections outside the six columns get the base class's answer.
    if (orientamento != Qt::Horizontal || sezione < 0 || sezione >= Colonne)
        return QAbstractTableModel::headerData(sezione, orientamento, ruolo);
    if (ruolo == Qt::TextAlignmentRole)
        return sezione == ColonnaScheda ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                        : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    if (ruolo != Qt::DisplayRole)
        return {};
    switch (sezione) {
    case ColonnaAlbo:
        return QStringLiteral("Albo");
    case ColonnaScheda:
        return QStringLiteral("Scheda");
    case ColonnaTitolo:
        return QStringLiteral("Titolo");
    case ColonnaNumero:
        return QStringLiteral("Numero");
    case ColonnaEditore:
        return QStringLiteral("Editore");
    default:
        return QStringLiteral("Mancante");
    }
}

Qt::ItemFlags ModelloDoppioni::flags(const QModelIndex& indice) const
{
    // The root index is asked about too: no warning for it.
    if (!indice.isValid() ||
        !checkIndex(indice, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

void ModelloDoppioni::impostaGruppi(const QList<GruppoDoppioni>& gruppi)
{
    // Views drop their indexes at the reset's start, before any row goes away.
    beginResetModel();
    m_righe.clear();
    for (const GruppoDoppioni& gruppo : gruppi) {
        for (const SchedaDoppia& scheda : gruppo.schede) {
            // The number as the group's first card has it.
            const QString albo = scheda.posizione == gruppo.schede.first().posizione
                                     ? gruppo.serie + QStringLiteral(" n. ") + scheda.numero
                                     : QString();
            m_righe.append({scheda, albo});
        }
    }
    endResetModel();
}
