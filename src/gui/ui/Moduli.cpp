/*
 * Finds functions in shared modules by name. It loads each module from the first folder in the
 * search list that holds its file, and caches each function found under "module/function", so
 * later lookups skip the disk. One mutex guards both the chosen folder and the cache. On failure
 * indirizzo returns null and writes the reason into motivo; failures are not cached, so every call
 * retries.
 */
#include "Moduli.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <QMutex>
#include <QStringList>

namespace {

QMutex g_guardia;
QString g_cartella;
// The functions found, by module and function. A module once loaded stays
// loaded: its objects live as long as the program.
QHash<QString, QFunctionPointer> g_trovate;

// The order is the set folder, then the program's folder, then ALBOGRAFO_MODULI_RELATIVO beneath
// it.
QStringList Cartelle()
{
    QStringList cartelle;
    if (!g_cartella.isEmpty())
        cartelle << g_cartella;
    const QString programma = QCoreApplication::applicationDirPath();
    cartelle << programma
             << QDir::cleanPath(programma + QLatin1Char('/') + QStringLiteral(ALBOGRAFO_MODULI_RELATIVO));
    cartelle.removeDuplicates();
    return cartelle;
}

} // namespace

void Moduli::impostaCartella(const QString& cartella)
{
    const QMutexLocker blocco(&g_guardia);
    g_cartella = cartella;
}

Moduli::Funzione Moduli::indirizzo(const char* nome, const char* funzione, QString& motivo)
{
    const QMutexLocker blocco(&g_guardia);
    const QString modulo = QString::fromLatin1(nome);
    const QString chiave = modulo + QLatin1Char('/') + QLatin1String(funzione);
    if (const QFunctionPointer trovata = g_trovate.value(chiave))
        return trovata;

    const QString file = modulo + QStringLiteral(".so");
    const QStringList cartelle = Cartelle();
    const auto manca = [&](const QString& perche) {
        motivo = QStringLiteral("manca il modulo %1 (%2)").arg(modulo, perche);
        return nullptr;
    };
    for (const QString& cartella : cartelle) {
        const QString percorso = QDir(cartella).filePath(file);
        // Only the first folder holding the file is tried; a load or lookup failure there ends the
        // search.
        if (!QFileInfo::exists(percorso))
            continue;
        QLibrary libreria(percorso);
        if (!libreria.load())
            return manca(libreria.errorString());
        const QFunctionPointer trovata = libreria.resolve(funzione);
        if (!trovata)
            return manca(QStringLiteral("%1 non ha la funzione %2").arg(percorso, QLatin1String(funzione)));
        g_trovate.insert(chiave, trovata);
        return trovata;
    }
    return manca(QStringLiteral("%1 non è in %2").arg(file, cartelle.join(QStringLiteral(", "))));
}
