// The JSON card that albografo-cli reads from its input.
#include "core/storage/SchedaJson.h"
#include "core/storage/TSchedaFumetto.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t quanti)
{
    TSchedaFumetto prima;
    prima.impostaTesto(Campo::Titolo, QStringLiteral("Prima"));
    TSchedaFumetto scheda = prima;
    const QString problema = SchedaJson::leggi(
        QByteArray::fromRawData(reinterpret_cast<const char*>(dati), static_cast<qsizetype>(quanti)), scheda);
    if (!problema.isEmpty()) {
        // Refused: the card is untouched.
        if (std::memcmp(prima.dati(), scheda.dati(), TSchedaFumetto::Dimensione) != 0)
            std::abort();
        return 0;
    }
    // Accepted: every length fits its field and the flag is one of the two.
    for (int i = 0; i < TSchedaFumetto::NumeroCampi; ++i) {
        const DescrizioneCampo& d = TSchedaFumetto::descrizione(TSchedaFumetto::campo(i));
        if (scheda.dati()[d.offset] > d.larghezza)
            std::abort();
    }
    const QString mancante = scheda.testo(Campo::Mancante);
    if (mancante != TSchedaFumetto::Si && mancante != TSchedaFumetto::No)
        std::abort();
    return 0;
}
