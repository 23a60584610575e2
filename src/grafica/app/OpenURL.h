#pragma once

#include <QString>
#include <QUrl>

// The one way the program hands a file, web address or mail link to the
// desktop, which opens it with the program associated with it.
class TMisc
{
public:
    // Returns at once and stays silent when nothing can open the target.
    static void Open(const QString& sCommand);

    // What Open hands to the desktop: the double quotes that keep a path with
    // blanks in one piece are stripped, and a path becomes a file URL.
    static QUrl destinazione(const QString& sCommand);
};
