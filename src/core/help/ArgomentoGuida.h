#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One topic of the help: a one-line title ending with a full stop, and
// paragraphs without line breaks of their own; then, after them, the
// sections that tell of the tools the topic's windows gained later, each a
// heading of its own (no full stop) and its paragraphs.
struct ArgomentoGuida
{
    struct Sezione
    {
        QString titolo;
        QStringList paragrafi;
    };

    QString titolo;
    QStringList paragrafi;
    QList<Sezione> sezioni;

    // What the help window shows, one block after the other: the paragraphs,
    // then each section's heading in capitals and its paragraphs. The box is
    // plain text in one bold face, so capitals are what sets a heading apart.
    QStringList blocchi() const;
    // The blocks with one empty line between two of them (CR LF CR LF),
    // nothing after the last.
    QString testo() const;
};
