#include "core/storage/Dotazione.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// From the installation's bin folder to its folder of shared files, as the
// install rules lay them out.
QString CartellaInstallata(const QString& cartellaEseguibile)
{
    return QDir::cleanPath(QDir(cartellaEseguibile).filePath(QStringLiteral(ALBOGRAFO_DOTAZIONE_RELATIVA)));
}

} // namespace

bool Dotazione::installata(const QString& cartellaEseguibile)
{
    return QFileInfo(CartellaInstallata(cartellaEseguibile)).isDir();
}

QString Dotazione::cartella(const QString& cartellaEseguibile)
{
    return installata(cartellaEseguibile) ? CartellaInstallata(cartellaEseguibile) : cartellaEseguibile;
}

QString Dotazione::cartella()
{
    return cartella(QCoreApplication::applicationDirPath());
}

QString Dotazione::file(const QString& nome)
{
    return QDir(cartella()).filePath(nome);
}
