#include "Allegati.h"

#include "storage/CartellaProgramma.h"
#include "storage/Persistenza.h"
#include "storage/Testo.h"

#include <QFile>
#include <QSaveFile>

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
    QSaveFile copia(destinazione);
    if (!copia.open(QIODevice::WriteOnly))
        return false;
    // In pieces: an attached file may be a large scan.
    QByteArray blocco;
    while (!(blocco = origine.read(1 << 20)).isEmpty()) {
        if (copia.write(blocco) != blocco.size()) {
            copia.cancelWriting();
            return false;
        }
    }
    if (origine.error() != QFileDevice::NoError) {
        copia.cancelWriting();
        return false;
    }
    return Persistenza::conferma(copia);
}
