/*
 * Builds and runs every message box, or records it instead in rehearsal mode. esegui is the single
 * path. In rehearsal it appends a Mostrato, runs the during-message action, and answers from the
 * queued replies, else Yes when Yes is offered and Ok otherwise. In normal runs it builds the box
 * with prepara and runs it modally. The public helpers only choose the kind, the buttons and the
 * default. The rehearsal state lives in file-level globals shared by every call; modalitaProva and
 * azzera clear it.
 */
#include "gui/ui/Messaggi.h"

#include "core/storage/Testo.h"

#include <QWidget>

#include <utility>

namespace {

bool g_prova = false;
QList<QMessageBox::StandardButton> g_risposte;
QList<Messaggi::Mostrato> g_mostrati;
std::function<void()> g_duranteIlMessaggio;

QMessageBox::Icon Icona(Messaggi::Tipo tipo)
{
    switch (tipo) {
    case Messaggi::Tipo::Avviso:
        return QMessageBox::Warning;
    case Messaggi::Tipo::Errore:
        return QMessageBox::Critical;
    case Messaggi::Tipo::Informazione:
        return QMessageBox::Information;
    case Messaggi::Tipo::Conferma:
        return QMessageBox::Question;
    case Messaggi::Tipo::Semplice:
        // Semplice falls out of the switch to NoIcon.
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

QMessageBox::StandardButton Messaggi::esegui(QWidget* genitore, Tipo tipo, const QString& testo,
                                             QMessageBox::StandardButtons pulsanti,
                                             QMessageBox::StandardButton predefinito)
{
    if (g_prova) {
        g_mostrati.append({tipo, testo, pulsanti, predefinito});
        if (g_duranteIlMessaggio)
            g_duranteIlMessaggio();
        if (!g_risposte.isEmpty())
            return g_risposte.takeFirst();
        // With no queued reply, domanda and conferma get Yes, while semplice and the typed boxes
        // get Ok.
        return (pulsanti & QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
    }
    const std::unique_ptr<QMessageBox> box = prepara(genitore, tipo, testo, pulsanti, predefinito);
    // exec returns the standard button pressed; the box is destroyed when esegui returns.
    return static_cast<QMessageBox::StandardButton>(box->exec());
}

std::unique_ptr<QMessageBox> Messaggi::prepara(QWidget* genitore, Tipo tipo, const QString& testo,
                                               QMessageBox::StandardButtons pulsanti,
                                               QMessageBox::StandardButton predefinito)
{
    // The text goes through InterruzioniNormali first, then divisibile, so the break points are
    // added to the text as it will be shown.
    auto box = std::make_unique<QMessageBox>(Icona(tipo), QStringLiteral(" Albografo"),
                                             divisibile(InterruzioniNormali(testo)), pulsanti, genitore);
    box->setWindowModality(Qt::ApplicationModal);
    // Shown as written: a text read as markup would lose its line breaks, and
    // a name the user chose could hold what looks like a tag.
    box->setTextFormat(Qt::PlainText);
    if (predefinito != QMessageBox::NoButton)
        box->setDefaultButton(predefinito);
    return box;
}

QString Messaggi::divisibile(const QString& testo)
{
    // A zero-width space: Qt may break a line there and draws nothing.
    constexpr QChar Interruzione(0x200B);
    QString risultato;
    // One break per Tratto characters at most: a 100-character text reserves 102.
    risultato.reserve(testo.size() + testo.size() / Tratto);
    int corsa = 0;
    for (const QChar c : testo) {
        // Whitespace ends a run and is copied unchanged.
        if (c.isSpace()) {
            corsa = 0;
        } else if (!c.isLowSurrogate()) {
            // Never between the two halves of one character.
            if (corsa == Tratto) {
                risultato += Interruzione;
                // A run of 90 letters gets breaks before its 41st and 81st letters and comes out
                // 92 characters long.
                corsa = 0;
            }
            ++corsa;
        }
        risultato += c;
    }
    return risultato;
}

void Messaggi::tipizzato(QWidget* genitore, Tipo tipo, const QString& testo)
{
    // No default button, and the answer is discarded.
    esegui(genitore, tipo, testo, QMessageBox::Ok | QMessageBox::Cancel);
}

bool Messaggi::conferma(QWidget* genitore, const QString& testo, QMessageBox::StandardButton predefinito)
{
    // Any answer but No counts as a yes, including the rehearsal default Yes.
    return esegui(genitore, Tipo::Conferma, testo, QMessageBox::Yes | QMessageBox::No, predefinito) !=
           QMessageBox::No;
}

QMessageBox::StandardButton Messaggi::domanda(QWidget* genitore, const QString& testo)
{
    // Enter presses Yes.
    const QMessageBox::StandardButton risposta =
        esegui(genitore, Tipo::Conferma, testo, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
               QMessageBox::Yes);
    // A box closed without a button (rejected) answers no button at all.
    return risposta == QMessageBox::Yes || risposta == QMessageBox::No ? risposta : QMessageBox::Cancel;
}

void Messaggi::semplice(QWidget* genitore, const QString& testo)
{
    esegui(genitore, Tipo::Semplice, testo, QMessageBox::Ok);
}

void Messaggi::modalitaProva(bool attiva)
{
    g_prova = attiva;
    // Switching either way wipes the records, the queued replies and the during-message action.
    azzera();
}

void Messaggi::impostaDuranteIlMessaggio(std::function<void()> azione)
{
    g_duranteIlMessaggio = std::move(azione);
}

void Messaggi::impostaRispostaSuccessiva(QMessageBox::StandardButton risposta)
{
    g_risposte.append(risposta);
}

const QList<Messaggi::Mostrato>& Messaggi::mostrati()
{
    return g_mostrati;
}

QList<Messaggi::Mostrato> Messaggi::prendiMostrati()
{
    return std::exchange(g_mostrati, {});
}

void Messaggi::azzera()
{
    g_mostrati.clear();
    g_risposte.clear();
    g_duranteIlMessaggio = nullptr;
}
