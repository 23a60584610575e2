#include "CartellaProgramma.h"

#include "Testo.h"

#include <QCoreApplication>
#include <QDir>

QString CartellaProgramma::s_percorso;

void CartellaProgramma::imposta(const QString& cartella)
{
    QString assoluto = QDir(cartella).absolutePath();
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

bool CartellaProgramma::nomeSemplice(const QString& nome)
{
    return !nome.contains(QLatin1Char('/')) && !nome.contains(QLatin1Char('\\')) &&
           nome != QLatin1String(".") && nome != QLatin1String("..");
}

QString CartellaProgramma::percorsoFoto(const QString& nomeRaccolta, const QString& posizione)
{
    return cartellaFoto() + QLatin1Char('/') + Rifila(nomeRaccolta) + QStringLiteral("_Foto_") +
           Rifila(posizione) + QStringLiteral(".jpg");
}
