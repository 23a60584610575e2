#include "core/output/RigheGriglia.h"

#include "core/storage/ErroreArchivio.h"
#include "core/storage/ScansioneSchede.h"
#include "core/storage/TSchedaFumetto.h"
#include "core/storage/Testo.h"

#include <cstring>

RigheGriglia::Lettura RigheGriglia::leggi(const QString& percorso, RigheGriglia& righe,
                                          const Avanzamento& avanzamento, ArchivioSchede::Modo modo)
{
    try {
        if (!ScansioneSchede::percorri(
                percorso, modo, RighePerAvanzamento, avanzamento,
                [&righe](const TSchedaFumetto& scheda, qint64) { righe.aggiungi(scheda); }))
            return {Esito::Annullata, {}};
    } catch (const ErroreArchivio& e) {
        return {Esito::Interrotta, e.messaggio()};
    }
    return {};
}

void RigheGriglia::aggiungi(const TSchedaFumetto& scheda)
{
    struct Posizione
    {
        int offset;
        int larghezza;
    };
    static const std::array<Posizione, Campi> posizioni = [] {
        std::array<Posizione, Campi> tabella;
        for (int i = 0; i < Campi; ++i) {
            const DescrizioneCampo& d = TSchedaFumetto::descrizione(TSchedaFumetto::campo(i));
            tabella[i] = {d.offset, d.larghezza};
        }
        return tabella;
    }();

    // Titolo … Mancante at full width take as much as the card before File01.
    static const qsizetype rigaMassima = TSchedaFumetto::descrizione(Campo::File01).offset;
    if (m_usatiUltimo + rigaMassima + 8 > DimensioneBlocco) {
        m_blocchi.push_back(std::make_unique_for_overwrite<char[]>(DimensioneBlocco));
        m_usatiUltimo = 0;
    }
    m_inizi.push_back((static_cast<qint64>(m_blocchi.size() - 1) << BitBlocco) | m_usatiUltimo);
    char* const inizioRiga = m_blocchi.back().get() + m_usatiUltimo;
    char* uscita = inizioRiga + Campi;
    for (int i = 0; i < Campi; ++i) {
        // Trimming the bytes trims the text: Windows-1252 maps the bytes up to
        // 0x20 to the characters up to U+0020 and every other byte above them.
        const std::uint8_t* testo = scheda.dati() + posizioni[i].offset + 1;
        int inizio = 0;
        int fine = std::min<int>(testo[-1], posizioni[i].larghezza);
        while (inizio < fine && testo[inizio] <= 0x20)
            ++inizio;
        while (fine > inizio && testo[fine - 1] <= 0x20)
            --fine;
        inizioRiga[i] = static_cast<char>(fine - inizio);
        // Whole 8-byte words, up to 7 bytes past the text: still inside the
        // card (File01 follows the last field) and inside the room reserved
        // for the row. Short copies are most of the work, and the compiler
        // makes a memcpy of a length it knows to be small a slow string
        // instruction.
        for (int k = inizio; k < fine; k += 8, uscita += 8)
            std::memcpy(uscita, testo + k, 8);
        uscita -= (fine - inizio + 7) / 8 * 8 - (fine - inizio);
    }
    m_usatiUltimo = uscita - m_blocchi.back().get();
}

const char* RigheGriglia::riga(qsizetype riga) const
{
    const qint64 inizio = m_inizi[riga];
    return m_blocchi[inizio >> BitBlocco].get() + (inizio & (DimensioneBlocco - 1));
}

QByteArrayView RigheGriglia::campo(qsizetype riga, int campo) const
{
    const char* dati = this->riga(riga);
    const auto* lunghezze = reinterpret_cast<const std::uint8_t*>(dati);
    qsizetype offset = Campi;
    for (int i = 0; i < campo; ++i)
        offset += lunghezze[i];
    return QByteArrayView(dati + offset, lunghezze[campo]);
}

void RigheGriglia::campi(qsizetype riga, std::array<QByteArrayView, Campi>& campi) const
{
    const char* dati = this->riga(riga);
    const auto* lunghezze = reinterpret_cast<const std::uint8_t*>(dati);
    const char* testo = dati + Campi;
    for (int i = 0; i < Campi; ++i) {
        campi[i] = QByteArrayView(testo, lunghezze[i]);
        testo += lunghezze[i];
    }
}

QString RigheGriglia::testo(qsizetype riga, int campo) const
{
    return TestoDaWindows1252(this->campo(riga, campo));
}

qint64 RigheGriglia::memoria() const
{
    return static_cast<qint64>(m_blocchi.size()) * DimensioneBlocco +
           static_cast<qint64>(m_blocchi.capacity() * sizeof(m_blocchi[0])) +
           static_cast<qint64>(m_inizi.capacity() * sizeof(m_inizi[0]));
}
