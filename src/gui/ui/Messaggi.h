#pragma once

#include <QList>
#include <QMessageBox>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

// Every message box of the program goes through here. There are three kinds:
// a typed box (warning, error, information) with OK and Cancel whose answer is
// not used, a Yes/No confirmation (or a Yes/No/Cancel question), and a plain
// box with one OK button.
// A run of characters without a blank longer than a line of the box (a long
// collection name, a path) is wrapped wherever it has to be, so the box
// stays as wide as usual and shows the run whole.
// Tests switch on the rehearsal mode: nothing is shown, every message is
// recorded and confirmations take the answer set in advance.
class Messaggi
{
public:
    enum class Tipo
    {
        Avviso,
        Errore,
        Informazione,
        Conferma,
        Semplice,
    };

    struct Mostrato
    {
        Tipo tipo;
        QString testo;
        QMessageBox::StandardButtons pulsanti;
        // The button Enter presses, where the box names one.
        QMessageBox::StandardButton predefinito = QMessageBox::NoButton;
    };

    static void avviso(QWidget* genitore, const QString& testo) { tipizzato(genitore, Tipo::Avviso, testo); }
    static void errore(QWidget* genitore, const QString& testo) { tipizzato(genitore, Tipo::Errore, testo); }
    static void informazione(QWidget* genitore, const QString& testo)
    {
        tipizzato(genitore, Tipo::Informazione, testo);
    }
    // True unless the user answers No. predefinito is the button Enter
    // presses: No where a hasty Enter must not do what cannot be undone.
    static bool conferma(QWidget* genitore, const QString& testo,
                         QMessageBox::StandardButton predefinito = QMessageBox::Yes);
    static void semplice(QWidget* genitore, const QString& testo);
    // A question with Sì, No and Annulla: Yes, No, or Cancel, which is also
    // what Esc and the window's close button answer.
    static QMessageBox::StandardButton domanda(QWidget* genitore, const QString& testo);

    // The box a message shows in normal runs.
    static std::unique_ptr<QMessageBox>
    prepara(QWidget* genitore, Tipo tipo, const QString& testo, QMessageBox::StandardButtons pulsanti,
            QMessageBox::StandardButton predefinito = QMessageBox::NoButton);
    // testo with a place to break the line after every Tratto characters of
    // a run without a blank; a place the reader does not see.
    static constexpr int Tratto = 40;
    static QString divisibile(const QString& testo);

    // Rehearsal mode for tests.
    static void modalitaProva(bool attiva);
    static void impostaRispostaSuccessiva(QMessageBox::StandardButton risposta);
    // Runs while a box would be on screen, as events arriving meanwhile would.
    static void impostaDuranteIlMessaggio(std::function<void()> azione);
    static const QList<Mostrato>& mostrati();
    // The messages shown so far, forgotten once taken.
    static QList<Mostrato> prendiMostrati();
    static void azzera();

private:
    static void tipizzato(QWidget* genitore, Tipo tipo, const QString& testo);
    static QMessageBox::StandardButton
    esegui(QWidget* genitore, Tipo tipo, const QString& testo, QMessageBox::StandardButtons pulsanti,
           QMessageBox::StandardButton predefinito = QMessageBox::NoButton);
};
