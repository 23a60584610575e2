#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QFileDialog;
class QWidget;

// Every file dialog of the program goes through here: an open dialog for an
// existing file and a save dialog that asks before it replaces a file, both
// Qt's own dialogs in Italian, with a title, filters of which the first is
// selected, and an extension given to a name typed without one (in a save
// dialog, that of the filter the user picks, when it names one).
// A dialog for a kind of file (photos, attached documents) opens in the
// folder where the user last chose one of that kind in this run, the first
// time in the user's own folder for it (Pictures, Documents), never in the
// folder the program happened to be started from.
// Tests switch on the rehearsal mode: nothing is shown, every request is
// recorded and the dialog answers with the file name set in advance, as if
// the user had typed it (an empty name, or none, is a cancel).
class DialoghiFile
{
public:
    enum class Tipo
    {
        Apri,
        Salva,
    };

    // The kinds of file whose folder the dialogs remember.
    enum class Cartella
    {
        Nessuna, // the dialog opens where the proposed name or Qt puts it
        Immagini,
        Documenti,
    };

    struct Filtro
    {
        QString descrizione; // what the user reads, e.g. "File Jpeg (*.jpg)"
        QStringList schemi;  // what it lets through, e.g. "*.jpg"
    };

    struct Richiesta
    {
        Tipo tipo = Tipo::Apri;
        QString nome; // the dialog's object name, e.g. "dlgFile"
        QString titolo;
        QList<Filtro> filtri;
        QString estensione;   // given to a name typed without one; none when empty
        QString nomeProposto; // the name the save dialog opens with
        QString cartella;     // the folder the dialog opens in; Qt's choice when empty
    };

    // The chosen file's full path, or an empty string when the user cancels.
    static QString apri(QWidget* genitore, const QString& nome, const QString& titolo,
                        const QList<Filtro>& filtri, const QString& estensione = QString(),
                        Cartella cartella = Cartella::Nessuna);
    static QString salva(QWidget* genitore, const QString& nome, const QString& titolo,
                         const QList<Filtro>& filtri, const QString& estensione, const QString& nomeProposto,
                         Cartella cartella = Cartella::Nessuna);

    // The dialog that a request shows in normal runs.
    static std::unique_ptr<QFileDialog> prepara(QWidget* genitore, const Richiesta& richiesta);
    // A name without an extension (no dot in the file name) gets estensione,
    // the rule Qt's dialog applies to what the user types.
    static QString conEstensione(const QString& nome, const QString& estensione);

    // Rehearsal mode for tests.
    static void modalitaProva(bool attiva);
    static void impostaSceltaSuccessiva(const QString& nome);
    // The requests made so far, forgotten once taken.
    static QList<Richiesta> prendiRichieste();

private:
    static QString scegli(QWidget* genitore, const Richiesta& richiesta, Cartella cartella);
};
