// Bytes read from a collection file or a journal, which may come from
// anywhere: the card's fields, its list line, the compact list entry, the
// search filter and the journal check. Beyond its first 3651 bytes the input
// gives the texts of the search boxes, one per line.
#include "core/search/ElencoCompatto.h"
#include "core/search/FiltroSchede.h"
#include "core/storage/GiornaleScheda.h"
#include "core/storage/LettereAZ.h"
#include "core/storage/TSchedaFumetto.h"
#include "core/storage/Testo.h"
#include "support/RigaRiepilogo.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// What a field's text is made of: its bytes trimmed of every byte up to 0x20.
QByteArray Rifilati(QByteArray byte)
{
    while (!byte.isEmpty() && static_cast<std::uint8_t>(byte.back()) <= 0x20)
        byte.chop(1);
    while (!byte.isEmpty() && static_cast<std::uint8_t>(byte.front()) <= 0x20)
        byte.remove(0, 1);
    return byte;
}

void Verifica(bool condizione)
{
    if (!condizione)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t quanti)
{
    constexpr std::size_t D = TSchedaFumetto::Dimensione;
    TSchedaFumetto scheda;
    std::memcpy(scheda.dati(), dati, std::min(quanti, D));

    for (int i = 0; i < TSchedaFumetto::NumeroCampi; ++i) {
        const Campo campo = TSchedaFumetto::campo(i);
        const int larghezza = TSchedaFumetto::descrizione(campo).larghezza;
        const QByteArray byte = scheda.byteCampo(campo);
        const QString testo = scheda.testo(campo);
        // A reader never takes bytes from outside the field, and storing the
        // text read gives the field's bytes back.
        Verifica(byte.size() <= larghezza && testo.size() <= larghezza);
        Verifica(TestoInCampo(testo, larghezza) == Rifilati(byte));
    }

    // The command-line list rebuilds the windows' line exactly.
    ElencoCompatto elenco;
    elenco.aggiungi(scheda, 1);
    Verifica(elenco.riga(0) == RigaRiepilogo(scheda));

    // The filter's byte search agrees with a plain search in the texts.
    if (quanti > D) {
        const QStringList caselle =
            QString::fromUtf8(reinterpret_cast<const char*>(dati) + D, static_cast<qsizetype>(quanti - D))
                .split(QLatin1Char('\n'));
        FiltroSchede filtro;
        bool attesa = true;
        for (int i = 0; i < std::min<int>(caselle.size(), FiltroSchede::NumeroCaselle); ++i) {
            filtro.impostaTesto(i, caselle[i]);
            if (!Rifila(caselle[i]).isEmpty())
                attesa = attesa &&
                         MinuscoleAZ(scheda.testo(FiltroSchede::campo(i))).contains(MinuscoleAZ(caselle[i]));
        }
        Verifica(filtro.corrisponde(scheda) == attesa);
    }

    // A journal is accepted only exactly as the store writes it.
    TSchedaFumetto dalGiornale;
    const QByteArrayView giornale(dati, static_cast<qsizetype>(quanti));
    if (const auto posizione = GiornaleScheda::decodifica(giornale, dalGiornale))
        Verifica(*posizione >= 1 && GiornaleScheda::codifica(*posizione, dalGiornale) == giornale);
    return 0;
}
