#pragma once

#include "core/output/RigheGriglia.h"

#include <QAbstractTableModel>
#include <QHash>

#include <vector>

// The export grid: one row per card of the collection, 24 columns (the
// position, then Titolo … Mancante). The rows are read once from the
// collection file and kept compact; edits in the editable columns live beside
// them, change only the grid and are what the export writes.
class ModelloEsportazione : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int Colonne = 24;
    static constexpr int AltezzaRiga = 21;
    // Header data: the column's name (colNum, colTitolo, …).
    static constexpr int RuoloNome = Qt::UserRole;

    struct Colonna
    {
        const char* nome;
        const char* intestazione; // UTF-8
        int larghezza;            // in the grid, in pixels
        bool solaLettura;
        int larghezzaFile; // of its header cell in the .xls file; 0 for the position, not exported
    };
    static const Colonna& colonna(int indice);
    static QString intestazione(int colonna);

    using Avanzamento = RigheGriglia::Avanzamento;

    explicit ModelloEsportazione(QObject* genitore = nullptr);

    int rowCount(const QModelIndex& genitore = QModelIndex()) const override;
    int columnCount(const QModelIndex& genitore = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int ruolo = Qt::DisplayRole) const override;
    // Horizontal: the title (DisplayRole), the column's width and the row
    // height as a QSize (SizeHintRole), its name (RuoloNome).
    QVariant headerData(int sezione, Qt::Orientation orientamento,
                        int ruolo = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    // Only EditRole in an editable column; the collection file is never touched.
    bool setData(const QModelIndex& indice, const QVariant& valore, int ruolo = Qt::EditRole) override;

    // Reads every card of the collection file into the grid, replacing what it
    // held, with one reset at the end. A failing file or a stop from the
    // callback ends the reading with the rows read so far; the result says
    // which, and a window that stays silent about it may ignore it. modo as
    // for RigheGriglia::leggi.
    RigheGriglia::Lettura riempi(const QString& percorso, const Avanzamento& avanzamento = {},
                                 ArchivioSchede::Modo modo = ArchivioSchede::Modo::LetturaScrittura);
    // The same with rows read elsewhere, say in a worker thread by RigheGriglia::leggi.
    void imposta(RigheGriglia righe);

    // What the grid shows in a cell, edits included, untrimmed as typed.
    QString testo(int riga, int colonna) const;
    // For the export writers, columns 1 to 23: an edit, or nullptr when the
    // cell holds the card's text, which byteScheda gives as the file has it,
    // trimmed; byteRiga gives the 23 of a row at once (byte[colonna - 1]).
    const QString* modifica(int riga, int colonna) const
    {
        return m_righeModificate[riga] ? cercaModifica(riga, colonna) : nullptr;
    }
    QByteArrayView byteScheda(int riga, int colonna) const { return m_righe.campo(riga, colonna - 1); }
    void byteRiga(int riga, std::array<QByteArrayView, RigheGriglia::Campi>& byte) const
    {
        m_righe.campi(riga, byte);
    }

    // Whether an edit changed a cell since the grid was filled or last
    // exported: edits live only here, and closing the grid loses them.
    bool modificheDaEsportare() const { return m_daEsportare; }
    // The grid as it stands has been written by an export.
    void segnaEsportata() { m_daEsportare = false; }

    // Bytes allocated for the rows and the edits.
    qint64 memoria() const;

private:
    static qint64 chiave(int riga, int colonna) { return qint64(riga) * Colonne + colonna; }
    const QString* cercaModifica(int riga, int colonna) const;

    RigheGriglia m_righe;
    QHash<qint64, QString> m_modifiche;
    std::vector<bool> m_righeModificate; // lets the writer skip the lookup on untouched rows
    bool m_daEsportare = false;
};
