#pragma once

#include <QString>
#include <QUrl>

// The mail link of the about window: a new mail to the maker's support
// address with the subject and opening line filled in.
class PostaAssistenza
{
public:
    static QString oggetto();
    static QString corpo();

    // "mailto:" address "?subject=" subject "&body=" body, as the user reads it.
    static QString testo();
    // The same link percent-encoded (spaces as %20, comma and colon as they
    // are), so that the mail program shows subject and body exactly.
    static QUrl url();
    // What the link hands to TMisc::Open: the encoded link in double quotes.
    static QString comando();
};
