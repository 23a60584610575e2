#pragma once

#include <QList>
#include <QString>

// One entry of the search and missing-issues lists: the line the user sees and
// the 1-based position of the card it stands for, so that opening an entry
// opens exactly its card even when two cards give the same line.
struct VoceRiepilogo
{
    QString riga;
    qint64 posizione = 0;
};
