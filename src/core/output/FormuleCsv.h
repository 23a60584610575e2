#pragma once

#include <QByteArrayView>

// A CSV file has no cell types: a spreadsheet opening one runs a cell that
// begins with "=", "+", "-" or "@" as a formula, so a card's text could become
// a live formula (a link, a command) in the user's spreadsheet. Such a text is
// written after an apostrophe, which every spreadsheet shows as text, and read
// back without it. A text that already begins with apostrophes before one of
// those characters gets one more, so that reading back is exact for any text.
// Tab and CR, which some spreadsheets also take as a formula's start, never
// begin an exported text: every text is trimmed first.
class FormuleCsv
{
public:
    // Whether the text goes into the file after an apostrophe.
    static bool daProteggere(QByteArrayView testo);
    // A cell's text as written, back to the text it stands for.
    static QByteArrayView testo(QByteArrayView cella);
};
