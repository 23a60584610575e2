#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// A file written beside its destination and given the destination's name
// only once all of it is on disk, as QSaveFile does. Unlike QSaveFile it
// never writes through a symlink at the destination: QSaveFile resolves the
// link and replaces the file it points to, so whoever can write a shared
// program folder could have a save overwrite a file anywhere the user can
// write. Here the link itself is replaced. The data goes to a file this
// object creates (unnamed where the file system allows, so that a killed
// program leaves nothing behind; else under a new hidden name), never to one
// that was already there.
class FileAtomico : public QFile
{
public:
    explicit FileAtomico(const QString& destinazione);
    ~FileAtomico() override;
    FileAtomico(const FileAtomico&) = delete;
    FileAtomico& operator=(const FileAtomico&) = delete;

    const QString& destinazione() const { return m_destinazione; }

    // Write only. A file replaced keeps its permissions.
    bool open(OpenMode modo) override;
    // Syncs the data, gives the file its name and syncs the folder. False
    // with errno set and errorString() telling why; the destination then is
    // as it was.
    bool conferma();
    // Drops what was written; the destination stays as it was.
    void annulla();

private:
    bool fallisci(int codice);

    QString m_destinazione;
    // The name the data is written under, when the file system has no
    // unnamed files; empty otherwise.
    QByteArray m_temporaneo;
};
