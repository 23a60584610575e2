/*
 * Keeps the program folder as an absolute path ending in a slash, defaulting lazily to the
 * executable's folder, and builds the path of a card's photo from the collection name and
 * position.
 */
#include "CartellaProgramma.h"

#include "Testo.h"

#include <QCoreApplication>
#include <QDir>

QString CartellaProgramma::s_percorso;

void CartellaProgramma::imposta(const QString& cartella)
{
    QString assoluto = QDir(cartella).absolutePath();
    // The trailing slash lets callers append a file name directly.
    if (!assoluto.endsWith(QLatin1Char('/')))
        assoluto += QLatin1Char('/');
    s_percorso = assoluto;
}

QString CartellaProgramma::percorso()
{
    if (s_percorso.isEmpty())
        imposta(QCoreApplication::applicationDirPath());
    return s_percorso;
}

QString CartellaProgramma::percorsoFoto(const QString& nomeRaccolta, const QString& posizione)
{
    return cartellaFoto() + QLatin1Char('/') + Rifila(nomeRaccolta) + QStringLiteral("_Foto_") +
           Rifila(posizione) + QStringLiteral(".jpg");
}
