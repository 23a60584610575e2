/*
 * Holds the export grid as a Qt table model: each row is a card's 23 stored fields, with the
 * position number in front as column 0. Card text is read from RigheGriglia, and edits sit in a
 * hash keyed by row and column. A per-row flag lets untouched rows skip that hash. testo, data and
 * the writers' modifica all check the edit first and fall back to the card bytes. imposta is the
 * one place that swaps rows and clears edits, inside a model reset.
 */
#include "core/output/ModelloEsportazione.h"

#include <QSize>

namespace {

using Colonna = ModelloEsportazione::Colonna;

// Each entry is name, header, grid width, read-only, file width, indexed by column. flags reads
// solaLettura from here, so column 2 (Numero albo) is editable and column 1 (Titolo) is not.
constexpr Colonna Tabella[ModelloEsportazione::Colonne] = {
    {"colNum", "N.", 60, true, 0},
    {"colTitolo", "Titolo fumetto", 300, true, 350},
    {"colNumero", "Numero albo", 160, false, 200},
    {"colAutore", "Autore", 250, true, 250},
    {"colNazione", "Nazione", 250, true, 250},
    {"colData", "Data pubblicazione", 180, true, 200},
    {"colEditore", "Casa editrice", 250, true, 250},
    {"colCitta", "Citt\u00e0 pubblicazione", 250, true, 250},
    {"colDirettore", "Direttore", 250, false, 250},
    {"colGenere", "Genere", 250, true, 250},
    {"colDisegnatore", "Disegnatore", 250, true, 250},
    {"colLingua", "Lingua", 250, true, 250},
    {"colStoria", "Storia narrata", 350, false, 400},
    {"colPersonaggi", "Personaggi", 350, false, 400},
    {"colContenuti", "Contenuti extra", 300, false, 350},
    {"colPosizione", "Posizione su scaffale", 250, false, 350},
    {"colEtichetta", "Codice su etichetta", 180, false, 250},
    {"colFormato", "Formato", 200, false, 250},
    {"colStato", "Stato conservazione", 200, false, 250},
    {"colPagine", "Pagine", 150, false, 200},
    {"colPrezzo", "Prezzo", 150, false, 200},
    {"colGiudizio", "Giudizio", 300, false, 350},
    {"colNote", "Note", 300, false, 400},
    {"colMancante", "Albo mancante", 120, false, 200},
};
// With 23 fields and 24 columns the assert holds; adding a field without a column breaks the
// build.
static_assert(ModelloEsportazione::Colonne == RigheGriglia::Campi + 1,
              "one column per field from Titolo to Mancante, after the position");

} // namespace

// indice must be 0 to Colonne - 1; it is not range-checked here.
const ModelloEsportazione::Colonna& ModelloEsportazione::colonna(int indice)
{
    return Tabella[indice];
}

QString ModelloEsportazione::intestazione(int colonna)
{
    return QString::fromUtf8(Tabella[colonna].intestazione);
}

ModelloEsportazione::ModelloEsportazione(QObject* genitore) : QAbstractTableModel(genitore) {}

int ModelloEsportazione::rowCount(const QModelIndex& genitore) const
{
    // A table has rows only at its top level.
    return genitore.isValid() ? 0 : static_cast<int>(m_righe.conta());
}

int ModelloEsportazione::columnCount(const QModelIndex& genitore) const
{
    return genitore.isValid() ? 0 : Colonne;
}

// Column c shows field c - 1, so column 1 reads field 0. Row 0 shows "1" as its position.
QString ModelloEsportazione::testo(int riga, int colonna) const
{
    if (colonna == 0)
        return QString::number(riga + 1);
    if (const QString* modificato = modifica(riga, colonna))
        return *modificato;
    return m_righe.testo(riga, colonna - 1);
}

// Key is riga * 24 + colonna, so row 2, column 3 looks up 51. The pointer refers into the hash and
// is only good until the hash next changes.
const QString* ModelloEsportazione::cercaModifica(int riga, int colonna) const
{
    const auto trovata = m_modifiche.constFind(chiave(riga, colonna));
    return trovata == m_modifiche.cend() ? nullptr : &trovata.value();
}

QVariant ModelloEsportazione::data(const QModelIndex& indice, int ruolo) const
{
    // The root is no cell; any other index must be one of ours.
    if (!indice.isValid() ||
        !checkIndex(indice, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (ruolo != Qt::DisplayRole && ruolo != Qt::EditRole)
        return {};
    return testo(indice.row(), indice.column());
}

QVariant ModelloEsportazione::headerData(int sezione, Qt::Orientation orientamento, int ruolo) const
{
    if (orientamento != Qt::Horizontal || sezione < 0 || sezione >= Colonne)
        return QAbstractTableModel::headerData(sezione, orientamento, ruolo);
    switch (ruolo) {
    case Qt::DisplayRole:
        return intestazione(sezione);
    case Qt::SizeHintRole:
        // Column 1 gives QSize(300, 21).
        return QSize(Tabella[sezione].larghezza, AltezzaRiga);
    case RuoloNome:
        return QString::fromLatin1(Tabella[sezione].nome);
    default:
        return {};
    }
}

Qt::ItemFlags ModelloEsportazione::flags(const QModelIndex& indice) const
{
    if (!indice.isValid() ||
        !checkIndex(indice, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return Qt::NoItemFlags;
    const Qt::ItemFlags base = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    // Column 0 is read-only in the table, so the position can never take an edit.
    return Tabella[indice.column()].solaLettura ? base : base | Qt::ItemIsEditable;
}

bool ModelloEsportazione::setData(const QModelIndex& indice, const QVariant& valore, int ruolo)
{
    // flags rejects invalid and read-only indexes, so only editable cells reach the hash.
    if (ruolo != Qt::EditRole || !(flags(indice) & Qt::ItemIsEditable))
        return false;
    // A cell's editor hands its text back even when nothing was typed.
    const QString nuovo = valore.toString();
    // Once set, the flag stays set until segnaEsportata or imposta. A commit equal to the shown
    // text, earlier edit included, is still stored but leaves the flag alone.
    m_daEsportare = m_daEsportare || nuovo != testo(indice.row(), indice.column());
    m_modifiche.insert(chiave(indice.row(), indice.column()), nuovo);
    // modifica indexes this vector without a check; imposta sized it to the row count.
    m_righeModificate[indice.row()] = true;
    emit dataChanged(indice, indice, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

RigheGriglia::Lettura ModelloEsportazione::riempi(const QString& percorso, const Avanzamento& avanzamento,
                                                  ArchivioSchede::Modo modo)
{
    // Read aside and swapped in at the end: a progress callback that keeps a
    // window responsive may repaint the grid while the file is being read.
    RigheGriglia righe;
    const RigheGriglia::Lettura lettura = RigheGriglia::leggi(percorso, righe, avanzamento, modo);
    imposta(std::move(righe));
    return lettura;
}

void ModelloEsportazione::imposta(RigheGriglia righe)
{
    beginResetModel();
    m_righe = std::move(righe);
    m_modifiche.clear();
    // Sized together with the new rows inside the reset, so every row index that views can see has
    // a flag.
    m_righeModificate.assign(m_righe.conta(), false);
    m_daEsportare = false;
    endResetModel();
}

qint64 ModelloEsportazione::memoria() const
{
    qint64 modifiche = 0;
    // An edit with capacity 10 counts 20 bytes of characters plus one key and one QString object;
    // the hash's own buckets are not counted.
    for (const QString& testo : m_modifiche)
        modifiche += testo.capacity() * qint64(sizeof(QChar)) + qint64(sizeof(qint64) + sizeof(QString));
    // capacity() of vector<bool> is in bits, so dividing by 8 gives bytes.
    return m_righe.memoria() + static_cast<qint64>(m_righeModificate.capacity() / 8) + modifiche;
}
