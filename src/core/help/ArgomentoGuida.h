#pragma once

#include <QString>
#include <QStringList>

// One topic of the help: a one-line title ending with a full stop, and
// paragraphs without line breaks of their own.
struct ArgomentoGuida
{
    QString titolo;
    QStringList paragrafi;

    // The paragraphs as the help window shows them: one empty line between
    // two of them (CR LF CR LF), nothing after the last.
    QString testo() const;
};
