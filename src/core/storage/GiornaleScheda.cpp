/*
 * Encodes one card write as a fixed-size record, checks it back, and chooses the journal's path
 * beside the collection file. codifica and decodifica share the offsets below, mark at 0, position
 * at 8, card at 16 and digest after the card, so changing one constant moves a field for both.
 */
#include "core/storage/GiornaleScheda.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <climits>
#include <cstring>

namespace {

constexpr char Marca[8] = {'A', 'L', 'B', 'O', 'G', 'I', 'O', '1'};
constexpr int InizioPosizione = sizeof(Marca);
constexpr int InizioScheda = InizioPosizione + 8;
constexpr int InizioImpronta = InizioScheda + TSchedaFumetto::Dimensione;

QByteArray Impronta(QByteArrayView byte)
{
    return QCryptographicHash::hash(byte, QCryptographicHash::Sha256);
}

} // namespace

static_assert(InizioImpronta + 32 == GiornaleScheda::Dimensione);

QString GiornaleScheda::percorso(const QString& archivio, const QString& suffisso)
{
    const QString giornale = archivio + suffisso;
    const QFileInfo info(giornale);
    // NAME_MAX bounds only the last path component; past it the name becomes a dot, the first 16
    // digest bytes as 32 hex characters and the suffix, 41 bytes for ".journal".
    if (QFile::encodeName(info.fileName()).size() <= NAME_MAX)
        return giornale;
    const QByteArray impronta = Impronta(QFile::encodeName(QFileInfo(archivio).fileName())).toHex().left(32);
    return info.path() + QStringLiteral("/.") + QLatin1String(impronta) + suffisso;
}

QByteArray GiornaleScheda::codifica(qint64 posizione, const TSchedaFumetto& scheda)
{
    QByteArray byte;
    byte.reserve(Dimensione);
    byte.append(Marca, sizeof(Marca));
    const auto valore = static_cast<quint64>(posizione);
    for (int i = 0; i < 8; ++i)
        byte.append(static_cast<char>(valore >> (8 * i)));
    byte.append(reinterpret_cast<const char*>(scheda.dati()), TSchedaFumetto::Dimensione);
    byte.append(Impronta(byte));
    return byte;
}

std::optional<qint64> GiornaleScheda::decodifica(QByteArrayView byte, TSchedaFumetto& scheda)
{
    if (byte.size() != Dimensione || std::memcmp(byte.data(), Marca, sizeof(Marca)) != 0)
        return std::nullopt;
    if (Impronta(byte.first(InizioImpronta)) != byte.sliced(InizioImpronta))
        return std::nullopt;
    quint64 valore = 0;
    for (int i = 7; i >= 0; --i)
        valore = valore << 8 | static_cast<std::uint8_t>(byte[InizioPosizione + i]);
    const auto posizione = static_cast<qint64>(valore);
    // The 8 bytes are rebuilt from the most significant down, so a stored 05 00 00 00 00 00 00 00
    // gives 5; values from 2^63 up turn negative and, like 0, are refused.
    if (posizione < 1)
        return std::nullopt;
    std::memcpy(scheda.dati(), byte.data() + InizioScheda, TSchedaFumetto::Dimensione);
    return posizione;
}
