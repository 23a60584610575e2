// The journal a collection's next opening finds beside it, which anyone who
// can write the folder may have left. The first byte chooses the input's
// shape: odd, the rest is the journal's bytes as they are; even, the next
// 8 bytes are a position (little-endian) and what follows is a card, made
// into a journal whose check holds, as no mutation of raw bytes would reach
// past the digest. Either way the opening replays exactly a whole journal
// for a position up to one past the last card, and otherwise leaves the
// cards as they were.
#include "core/storage/ArchivioSchede.h"
#include "core/storage/ErroreArchivio.h"
#include "core/storage/GiornaleScheda.h"
#include "core/storage/TSchedaFumetto.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr qint64 D = TSchedaFumetto::Dimensione;

void Verifica(bool condizione)
{
    if (!condizione)
        std::abort();
}

bool Scrivi(const QString& percorso, const QByteArray& byte)
{
    QFile file(percorso);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(byte) == byte.size();
}

QByteArray Leggi(const QString& percorso)
{
    QFile file(percorso);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray DueSchede()
{
    QByteArray byte;
    for (const char* titolo : {"Prima", "Seconda"}) {
        TSchedaFumetto scheda;
        scheda.impostaTesto(Campo::Titolo, QString::fromLatin1(titolo));
        byte.append(reinterpret_cast<const char*>(scheda.dati()), D);
    }
    return byte;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t quanti)
{
    static QTemporaryDir cartella;
    static const QByteArray prima = DueSchede();
    if (quanti < 1 || !cartella.isValid())
        return 0;
    const QString file = cartella.filePath(QStringLiteral("Raccolta.fum"));
    const QByteArray resto(reinterpret_cast<const char*>(dati) + 1, static_cast<qsizetype>(quanti - 1));
    QByteArray giornale = resto;
    if (dati[0] % 2 == 0) {
        quint64 posizione = 0;
        std::memcpy(&posizione, resto.leftJustified(8, '\0').constData(), 8);
        TSchedaFumetto scheda;
        std::memcpy(scheda.dati(), resto.mid(8).leftJustified(D, '\0').constData(), D);
        giornale = GiornaleScheda::codifica(static_cast<qint64>(posizione), scheda);
    }
    Verifica(Scrivi(file, prima) && Scrivi(GiornaleScheda::percorso(file), giornale));

    QByteArray atteso = prima;
    TSchedaFumetto scheda;
    const std::optional<qint64> posizione = GiornaleScheda::decodifica(giornale, scheda);
    if (posizione && *posizione <= 3)
        atteso = prima.left((*posizione - 1) * D) +
                 QByteArray(reinterpret_cast<const char*>(scheda.dati()), D) + prima.mid(*posizione * D);

    ArchivioSchede archivio;
    archivio.ApriArchivio(file);
    Verifica(archivio.ContaSchede() == atteso.size() / D);
    archivio.ChiudiArchivio();
    Verifica(Leggi(file) == atteso);
    Verifica(!QFile::exists(GiornaleScheda::percorso(file)));
    return 0;
}
