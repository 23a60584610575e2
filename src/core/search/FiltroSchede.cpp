#include "core/search/FiltroSchede.h"

#include "core/storage/LettereAZ.h"
#include "core/storage/Testo.h"

namespace {

// The bytes of a text whose every character the code page holds, or nothing.
// InWindows1252 writes "?" for a missing character, which would wrongly match a
// real "?" in a field, so each byte must decode back to its character.
bool InCodePage(const QString& testo, QByteArray& byte)
{
    byte = InWindows1252(testo);
    if (byte.size() != testo.size())
        return false;
    for (qsizetype i = 0; i < byte.size(); ++i) {
        if (DaWindows1252(static_cast<std::uint8_t>(byte[i])) != testo[i].unicode())
            return false;
    }
    return true;
}

} // namespace

void FiltroSchede::impostaTesto(int casella, const QString& testo)
{
    m_testi[casella] = testo;
    preparaCondizioni();
}

bool FiltroSchede::riempita(int casella) const
{
    return !Rifila(m_testi[casella]).isEmpty();
}

void FiltroSchede::preparaCondizioni()
{
    m_condizioni.clear();
    m_impossibile = false;
    for (int casella = 0; casella < NumeroCaselle; ++casella) {
        if (!riempita(casella))
            continue;
        QByteArray chiave;
        if (!InCodePage(m_testi[casella], chiave)) {
            m_impossibile = true;
            continue;
        }
        // A byte decodes to A–Z exactly when it is 0x41–0x5A, so folding bytes
        // folds the decoded text.
        for (char& c : chiave)
            c = MinuscolaAZ(c);
        m_condizioni.push_back({TSchedaFumetto::descrizione(campo(casella)), chiave});
    }
}

std::vector<int> FiltroSchede::offsetLetti() const
{
    std::vector<int> offset;
    for (const Condizione& c : m_condizioni)
        offset.push_back(c.campo.offset);
    return offset;
}

bool FiltroSchede::corrisponde(const std::uint8_t* scheda) const
{
    if (m_impossibile)
        return false;
    for (const Condizione& c : m_condizioni) {
        const QByteArrayView campo = TSchedaFumetto::byteRifilati(scheda, c.campo);
        if (!ContieneMinuscolo(reinterpret_cast<const std::uint8_t*>(campo.data()), campo.size(),
                               reinterpret_cast<const std::uint8_t*>(c.chiave.constData()), c.chiave.size()))
            return false;
    }
    return true;
}
