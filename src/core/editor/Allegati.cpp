#include "core/editor/Allegati.h"

#include "core/storage/CartellaProgramma.h"
#include "core/storage/FileAtomico.h"
#include "core/storage/Persistenza.h"
#include "core/storage/TSchedaFumetto.h"
#include "core/storage/Testo.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

bool Allegati::nomeValido(const QString& nome)
{
    const QString rifilato = Rifila(nome);
    return !rifilato.isEmpty() && CartellaProgramma::nomeSemplice(rifilato);
}

QString Allegati::percorso(const QString& nome)
{
    if (!nomeValido(nome))
        return {};
    return CartellaProgramma::cartellaAllegati() + QLatin1Char('/') + Rifila(nome);
}

namespace {

// The stem cut so that stem + coda fits the field, trimmed again at its end:
// the card would trim a blank left last.
QString Taglia(const QString& radice, const QString& coda, qsizetype larghezza)
{
    return Rifila(radice.left(std::max<qsizetype>(0, larghezza - coda.size())) + coda);
}

} // namespace

QString Allegati::nomePerLaScheda(const QString& nomeFile)
{
    const QString nome = Rifila(nomeFile);
    QString rappresentabile;
    for (const char32_t codice : nome.toUcs4())
        rappresentabile += ByteWindows1252(codice) ? QString::fromUcs4(&codice, 1) : QStringLiteral("_");
    const qsizetype larghezza = TSchedaFumetto::descrizione(Campo::File01).larghezza;
    if (rappresentabile == nome && nome.size() <= larghezza)
        return nome;

    // What follows the last dot is kept whole, unless it is too long to be an
    // extension, in which case it is only the end of the stem.
    constexpr qsizetype EstensioneMassima = 16;
    const qsizetype punto = rappresentabile.lastIndexOf(QLatin1Char('.'));
    const QString estensione = punto > 0 && rappresentabile.size() - punto <= EstensioneMassima
                                   ? rappresentabile.mid(punto)
                                   : QString();
    const QString radice = rappresentabile.left(rappresentabile.size() - estensione.size());
    QString proposto = Taglia(radice, estensione, larghezza);
    for (int n = 2; QFileInfo::exists(percorso(proposto)); ++n)
        proposto = Taglia(radice, QStringLiteral(" (%1)").arg(n) + estensione, larghezza);
    return proposto;
}

bool Allegati::preparaCartella()
{
    return Persistenza::creaCartella(CartellaProgramma::cartellaAllegati());
}

bool Allegati::copia(const QString& sorgente, const QString& nome)
{
    const QString destinazione = percorso(nome);
    if (destinazione.isEmpty())
        return false;
    QFile origine(sorgente);
    if (!origine.open(QIODevice::ReadOnly))
        return false;
    FileAtomico copia(destinazione);
    if (!copia.open(QIODevice::WriteOnly))
        return false;
    // In pieces: an attached file may be a large scan.
    QByteArray blocco;
    while (!(blocco = origine.read(1 << 20)).isEmpty()) {
        if (copia.write(blocco) != blocco.size()) {
            copia.annulla();
            return false;
        }
    }
    if (origine.error() != QFileDevice::NoError) {
        copia.annulla();
        return false;
    }
    return copia.conferma();
}
