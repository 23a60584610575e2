#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

// Which card field each column of an imported spreadsheet fills, from the
// titles in its first row. A title names a field when, blanks left out and
// letter case ignored, it is one of the export's 23 column titles ("Titolo
// fumetto", "Albo mancante") or a field's own name ("Titolo", "Mancante").
// Every other column is skipped; so is a second column for a field already
// taken, and a column without a title.
class ColonneImportazione
{
public:
    static constexpr int Campi = 23; // Titolo … Mancante
    static constexpr int Nessuno = -1;

    // The field (0 = Titolo … 22 = Mancante) a title names, or Nessuno.
    static int campoDelTitolo(const QString& titolo);

    explicit ColonneImportazione(const QStringList& titoli);

    int colonne() const { return static_cast<int>(m_campi.size()); }
    // The field of column colonna, Nessuno for a skipped column and for any
    // column past the titled ones.
    int campo(int colonna) const
    {
        return colonna < colonne() ? m_campi[static_cast<std::size_t>(colonna)] : Nessuno;
    }
    int riconosciute() const { return m_riconosciute; }
    // Whether column colonna has no title: blank, or past the titled ones.
    bool senzaTitolo(int colonna) const
    {
        return colonna >= colonne() || m_nomi[static_cast<std::size_t>(colonna)].isEmpty();
    }
    // The skipped columns in order, as the summary names them: by title, with
    // "(doppia)" for a field already taken; those without a title only when
    // conDati (by column) says some row has a text there, by their letter in a
    // spreadsheet.
    QStringList ignorate(const std::vector<bool>& conDati = {}) const;

private:
    std::vector<int> m_campi;
    std::vector<QString> m_nomi; // of the skipped columns: how the summary names them
    int m_riconosciute = 0;
};
