#include "gui/ui/DialoghiFile.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>

#include <algorithm>
#include <utility>

namespace {

bool g_prova = false;
QStringList g_scelte;
QList<DialoghiFile::Richiesta> g_richieste;
// The folder of the last file chosen, for each kind, in this run.
QHash<DialoghiFile::Cartella, QString> g_cartelle;

QString CartellaIniziale(DialoghiFile::Cartella cartella)
{
    if (cartella == DialoghiFile::Cartella::Nessuna)
        return {};
    if (const auto it = g_cartelle.constFind(cartella); it != g_cartelle.cend())
        return it.value();
    const QString propria = QStandardPaths::writableLocation(cartella == DialoghiFile::Cartella::Immagini
                                                                 ? QStandardPaths::PicturesLocation
                                                                 : QStandardPaths::DocumentsLocation);
    return !propria.isEmpty() && QDir(propria).exists() ? propria : QDir::homePath();
}

// Qt takes a filter's patterns from the last parentheses of its text, split
// at blanks. Our descriptions carry their own parentheses, written for the
// reader ("*.jpg; *.jpeg"), so the patterns follow in a second pair, which the
// dialog hides (HideNameFilterDetails): the user reads the description alone.
QString FiltroQt(const DialoghiFile::Filtro& filtro)
{
    return filtro.descrizione + QStringLiteral(" (") + filtro.schemi.join(QLatin1Char(' ')) +
           QLatin1Char(')');
}

// The extension a filter stands for: its first pattern's when that is
// "*.ext" with letters and digits only, otherwise the request's own.
QString EstensioneFiltro(const DialoghiFile::Filtro& filtro, const QString& estensione)
{
    const QString schema = filtro.schemi.value(0);
    const QString propria = schema.mid(2);
    const bool semplice =
        std::all_of(propria.cbegin(), propria.cend(), [](QChar c) { return c.isLetterOrNumber(); });
    return schema.startsWith(QLatin1String("*.")) && !propria.isEmpty() && semplice ? propria : estensione;
}

} // namespace

QString DialoghiFile::apri(QWidget* genitore, const QString& nome, const QString& titolo,
                           const QList<Filtro>& filtri, const QString& estensione, Cartella cartella)
{
    return scegli(genitore,
                  {Tipo::Apri, nome, titolo, filtri, estensione, QString(), CartellaIniziale(cartella)},
                  cartella);
}

QString DialoghiFile::salva(QWidget* genitore, const QString& nome, const QString& titolo,
                            const QList<Filtro>& filtri, const QString& estensione,
                            const QString& nomeProposto, Cartella cartella)
{
    return scegli(genitore,
                  {Tipo::Salva, nome, titolo, filtri, estensione, nomeProposto, CartellaIniziale(cartella)},
                  cartella);
}

QString DialoghiFile::scegli(QWidget* genitore, const Richiesta& richiesta, Cartella cartella)
{
    QString scelta;
    if (g_prova) {
        g_richieste.append(richiesta);
        const QString risposta = g_scelte.isEmpty() ? QString() : g_scelte.takeFirst();
        if (!risposta.isEmpty())
            scelta = conEstensione(risposta, richiesta.estensione);
    } else {
        const std::unique_ptr<QFileDialog> dialogo = prepara(genitore, richiesta);
        if (dialogo->exec() == QDialog::Accepted)
            scelta = dialogo->selectedFiles().value(0);
    }
    if (!scelta.isEmpty() && cartella != Cartella::Nessuna)
        g_cartelle.insert(cartella, QFileInfo(scelta).absolutePath());
    return scelta;
}

std::unique_ptr<QFileDialog> DialoghiFile::prepara(QWidget* genitore, const Richiesta& richiesta)
{
    auto dialogo = std::make_unique<QFileDialog>(genitore, richiesta.titolo);
    dialogo->setObjectName(richiesta.nome);
    // Qt's own dialog everywhere: the same filters, extension rule and
    // Italian words whatever the desktop.
    dialogo->setOption(QFileDialog::DontUseNativeDialog);
    dialogo->setOption(QFileDialog::HideNameFilterDetails);
    QStringList filtri;
    for (const Filtro& filtro : richiesta.filtri)
        filtri << FiltroQt(filtro);
    dialogo->setNameFilters(filtri);
    if (!filtri.isEmpty())
        dialogo->selectNameFilter(filtri.first());
    dialogo->setDefaultSuffix(richiesta.estensione);
    if (!richiesta.cartella.isEmpty())
        dialogo->setDirectory(richiesta.cartella);
    if (richiesta.tipo == Tipo::Salva) {
        dialogo->setAcceptMode(QFileDialog::AcceptSave);
        dialogo->setFileMode(QFileDialog::AnyFile);
        dialogo->selectFile(richiesta.nomeProposto);
        // Where the filters name different kinds of file, a name typed
        // without an extension takes the one of the filter chosen.
        // Depending on the Qt version, the dialog names the chosen filter by
        // the text the user reads or whole.
        QObject::connect(dialogo.get(), &QFileDialog::filterSelected, dialogo.get(),
                         [d = dialogo.get(), filtri, richiesta] {
                             const QString scelto = d->selectedNameFilter();
                             for (qsizetype i = 0; i < filtri.size(); ++i) {
                                 if (scelto == filtri[i] || scelto == richiesta.filtri[i].descrizione)
                                     d->setDefaultSuffix(
                                         EstensioneFiltro(richiesta.filtri[i], richiesta.estensione));
                             }
                         });
    } else {
        dialogo->setAcceptMode(QFileDialog::AcceptOpen);
        dialogo->setFileMode(QFileDialog::ExistingFile);
    }
    return dialogo;
}

QString DialoghiFile::conEstensione(const QString& nome, const QString& estensione)
{
    if (estensione.isEmpty() || QFileInfo(nome).fileName().contains(QLatin1Char('.')))
        return nome;
    return nome + QLatin1Char('.') + estensione;
}

void DialoghiFile::modalitaProva(bool attiva)
{
    g_prova = attiva;
    g_scelte.clear();
    g_richieste.clear();
    g_cartelle.clear();
}

void DialoghiFile::impostaSceltaSuccessiva(const QString& nome)
{
    g_scelte.append(nome);
}

QList<DialoghiFile::Richiesta> DialoghiFile::prendiRichieste()
{
    return std::exchange(g_richieste, {});
}
