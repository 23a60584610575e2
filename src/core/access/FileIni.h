#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// A small INI file (sections in square brackets, key=value lines) edited in
// place: changing, adding or removing one key leaves every other byte of the
// file as it was — comments, blank lines, other sections, line ends, text
// before the first section. Section and key names compare with A–Z and a–z
// alike; lines starting with ';' or '#' are comments.
class FileIni
{
public:
    FileIni() = default;

    // The whole file. A missing file reads as an empty one; a file that
    // exists but cannot be read throws ErroreAccesso.
    static FileIni carica(const QString& percorso);

    // The first key of that name among the sections of that name, in file
    // order, with its value trimmed of blanks and tabs; nothing when absent.
    std::optional<QString> valore(QStringView sezione, QStringView chiave) const;

    // Replaces the value of the key valore() reads; a missing key is added
    // after the last line of the section's first occurrence, and a missing
    // section at the end of the file. New lines end like the file's first line.
    // The value is written trimmed of blanks and tabs, as valore() reads it.
    // A name that could not be read back is refused with ErroreAccesso: empty,
    // with a line break, blanks around, a section with ']', a key with '=' or
    // starting with ';', '#' or '['.
    void imposta(QStringView sezione, QStringView chiave, QStringView valore);

    // Removes every line of that key in every section of that name, so no
    // stale copy can be read later. Returns whether there was one.
    bool rimuovi(QStringView sezione, QStringView chiave);

    const QByteArray& contenuto() const { return m_byte; }

    // Writes the file atomically (the old content stays whole until the new
    // one is complete on disk), readable and writable by its owner only.
    // Throws ErroreAccesso.
    void salva(const QString& percorso) const;

private:
    struct Riga
    {
        qsizetype inizio;
        qsizetype fine; // end of the text, before the line end
        qsizetype dopo; // after the line end
    };
    struct Posizioni
    {
        qsizetype sezione = -1;     // header line of the section's first occurrence
        qsizetype ultimaPiena = -1; // its last non-blank line
        QList<qsizetype> chiavi;    // the key's lines in every occurrence
    };

    QList<Riga> righe() const;
    Posizioni trova(const QList<Riga>& righe, QStringView sezione, QStringView chiave) const;
    QByteArray fineRiga(const QList<Riga>& righe) const;
    // What must follow a line for another to come after it: nothing when it
    // ends with a line end, else the end it lacks.
    QByteArray completamento(const Riga& riga, const QByteArray& a_capo) const;

    QByteArray m_byte;
};
