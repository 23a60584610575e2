#pragma once

#include "core/output/RigheGriglia.h"

#include <QString>

#include <optional>

class ModelloEsportazione;
class QIODevice;

// Writes the rows of the export grid to a file, in one of three formats:
// - Xls: the spreadsheet file "Raccolta_Fumetti.xls", an HTML table with Office
//   spreadsheet markup on a single line, in Windows-1252 without a byte-order
//   mark; every data cell is marked as text, cell texts are HTML-escaped, and
//   a character the code page lacks is written as a numeric character
//   reference;
// - Xlsx: a real workbook, every cell a string, header row bold and frozen,
//   column widths from the grid;
// - Csv: UTF-8 with a byte-order mark, ";" between cells, CR LF after each row,
//   a text that would run as a formula after an apostrophe (FormuleCsv).
// Every row is columns 1 to 23 of the grid, trimmed, edits included; Xlsx and
// Csv begin with a row of the 23 titles.
class Esportazione
{
public:
    enum class Formato
    {
        Xls,
        Xlsx,
        Csv,
    };
    using Avanzamento = RigheGriglia::Avanzamento;

    // The export of the export window, in the program folder.
    static QString percorsoPredefinito();
    // The format named by the extension of percorso (".xls", ".xlsx", ".csv",
    // in any case), or nothing.
    static std::optional<Formato> formato(const QString& percorso);

    // The export window's questions, before and after the export, and on
    // closing with edits not exported.
    static QString domandaConferma();
    static QString domandaApertura();
    static QString domandaChiusura();

    // Writes the grid to percorso. The earlier file there is replaced only when
    // the new one is whole and on disk: a failure throws ErroreEsportazione and
    // a stop from avanzamento returns false, and either leaves the earlier file
    // as it was, with nothing else left behind. The model is only read, so this
    // may run in a worker thread while the grid is not edited.
    static bool esporta(const ModelloEsportazione& modello, const QString& percorso, Formato formato,
                        const Avanzamento& avanzamento = {});

    // The whole Xls or Csv file to a device; false when avanzamento stopped it,
    // ErroreEsportazione when the device fails.
    static bool scriviXls(const ModelloEsportazione& modello, QIODevice& dispositivo,
                          const Avanzamento& avanzamento = {});
    static bool scriviCsv(const ModelloEsportazione& modello, QIODevice& dispositivo,
                          const Avanzamento& avanzamento = {});

    // The sheet's name in Xls and Xlsx.
    static QString nomeFoglio();
};
