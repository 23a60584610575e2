#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <vector>

// The rows of a spreadsheet being imported, one at a time, each as its cells'
// bytes. A reader tells once in which encoding all its cells are; the views
// it hands out stay valid until the next row is asked for.
class LettoreRighe
{
public:
    enum class Codifica
    {
        Utf8,
        Windows1252,
    };

    virtual ~LettoreRighe() = default;

    virtual Codifica codifica() const = 0;
    // The next row's cells, from the first column; false after the last row.
    // Throws ErroreImportazione when the source turns out unreadable.
    virtual bool prossima(std::vector<QByteArrayView>& celle) = 0;
    // How far the reading has gone, in units of the reader's choice out of
    // totale(), for a progress bar.
    virtual qint64 letti() const = 0;
    // Whether the reader kept only the start of cell cella of the last row,
    // the rest being more than any field holds: its text counts as cut.
    virtual bool tagliata(std::size_t cella) const
    {
        (void)cella;
        return false;
    }
    virtual qint64 totale() const = 0;

    // The largest file a reader that parses it in memory reads (.csv, .xls):
    // some 280,000 cards with every field full.
    static constexpr qint64 DimensioneMassima = qint64(1) << 30;

protected:
    // The whole file, for readers that parse it in memory; ErroreImportazione
    // when it cannot be read, is no regular file (FileSorgente) or is larger
    // than DimensioneMassima.
    static QByteArray leggiFile(const QString& percorso);
};
