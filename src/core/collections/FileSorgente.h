#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// A spreadsheet being imported, opened for reading. Only a regular file is
// read (a symbolic link to one is followed): a FIFO, a device or a socket is
// refused before a byte is read. The file is opened without blocking and
// then looked at, so a FIFO with no writer never holds the import up, and
// never more than its size is read, so a file that grows meanwhile cannot
// make it endless.
class FileSorgente
{
public:
    explicit FileSorgente(const QString& percorso);
    ~FileSorgente();
    FileSorgente(const FileSorgente&) = delete;
    FileSorgente& operator=(const FileSorgente&) = delete;

    bool aperto() const { return m_fd >= 0; }
    // Why it could not be opened, in Italian ("il file non esiste", "è una FIFO, non un file").
    const QString& errore() const { return m_errore; }
    int fd() const { return m_fd; }
    // Its size when it was opened.
    qint64 dimensione() const { return m_dimensione; }
    // A path that opens the same file anew, whatever takes its name meanwhile.
    QString percorsoAperto() const;
    // The whole file, when it is no larger than massimo; otherwise, or when
    // a read fails, nothing with errore() saying why.
    std::optional<QByteArray> leggiTutto(qint64 massimo);

private:
    int m_fd = -1;
    qint64 m_dimensione = 0;
    QString m_errore;
};
