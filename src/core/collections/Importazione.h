#pragma once

#include "core/collections/LettoreRighe.h"
#include "core/collections/RiepilogoImportazione.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

// Makes a new collection from a spreadsheet, or adds its cards to an existing
// one: a .csv file, an .xlsx workbook or the program's own .xls export. The
// column titles (ColonneImportazione) are in the first row, among the first
// RigheTitoli that are not blank, in which a column names a card field: a
// title above them is common. Every later row that is not blank becomes one
// card, in file order. Texts go into their fields exactly as the
// editor stores them (TestoInCampo: trimmed, "?" for what Windows-1252 lacks,
// cut to the field's width); Mancante is "Sì" for Sì, Si, S, Yes, X, 1 or true
// in any letter case, "No" for anything else and when there is no such column.
//
// The cards are written to a file without a name in the program folder
// (O_TMPFILE), which is synced and only then given the collection's name, if
// that name is still free; the folder is synced after. A failure or a stop,
// even a kill or a power cut, therefore leaves no collection and no
// temporary file behind. On a file system without unnamed files the file is
// a hidden, locked .importazione-*.tmp, which the next import removes if its
// process died.
class Importazione
{
public:
    enum class Formato
    {
        Csv,
        Xlsx,
        Xls,
    };
    // Told how much of the source was read out of how much (in the reader's
    // units), every RighePerAvanzamento rows and once before the collection is
    // given its name or the appended cards are made to last, in the thread
    // doing the work. Returning false stops the import, which then leaves
    // nothing behind.
    using Avanzamento = std::function<bool(qint64 fatte, qint64 totale)>;
    static constexpr qint64 RighePerAvanzamento = 1000;
    // The rows that are not blank among which the column titles are looked for.
    static constexpr int RigheTitoli = 10;

    // The format named by the extension of percorso (".csv", ".xlsx", ".xls",
    // in any case), or nothing.
    static std::optional<Formato> formato(const QString& percorso);
    // A reader over the source; throws ErroreImportazione.
    static std::unique_ptr<LettoreRighe> apri(const QString& percorso, Formato formato);

    // Creates the collection of the trimmed name nome, which the caller has
    // checked as the creation window does, from the source percorso, setting
    // aside the photos a deleted collection of that name left (FotoRimaste)
    // just before it is named. Nothing
    // when avanzamento stopped it; ErroreImportazione when it failed. Shares
    // no state, so it may run in a worker thread.
    static std::optional<RiepilogoImportazione> importa(const QString& percorso, const QString& nome,
                                                        const Avanzamento& avanzamento = {});
    // Appends the cards of the source percorso after the last card of the
    // existing collection of the trimmed name nome, all of them or none
    // (AccodamentoSchede), after setting aside the photos of the positions
    // after its last card that no card owns (FotoRimaste). The collection
    // stays locked from before its count is taken until the last card is in.
    // A failure or a stop part-way adds nothing and puts the photos back:
    // nothing when avanzamento stopped it, an ErroreImportazione that says
    // no card was added when it failed.
    static std::optional<RiepilogoImportazione> aggiungi(const QString& percorso, const QString& nome,
                                                         const Avanzamento& avanzamento = {});

    struct EsitoCampo
    {
        bool accorciato = false;
        bool sostituito = false;
    };
    // Stores a cell's text in a string field of width larghezza: the length
    // byte at campo[0], the text after it, as TestoInCampo would store the
    // cell's text.
    static EsitoCampo inCampo(QByteArrayView cella, LettoreRighe::Codifica codifica, int larghezza,
                              std::uint8_t* campo);
    // Whether a cell of the missing-issue column says the issue is missing.
    static bool mancante(QByteArrayView cella, LettoreRighe::Codifica codifica);
    // A cell's text, untrimmed.
    static QString testo(QByteArrayView cella, LettoreRighe::Codifica codifica);

    // Removes from the program folder the temporary files of imports whose
    // process died (those no running import holds locked).
    static void rimuoviTemporanei();

    // The messages of a finished import or append, telling what was set
    // aside too, and of a failed one.
    static QString messaggioRiuscita(const QString& nome, const QString& percorso,
                                     const RiepilogoImportazione& riepilogo);
    static QString messaggioFallita(const QString& causa);
    static QString messaggioAggiuntaFallita(const QString& causa);
};
