#include "core/collections/LettoreCsv.h"

#include "core/output/FormuleCsv.h"

#include <array>
#include <cstring>

namespace {

constexpr std::array<char, 3> Candidati = {';', '\t', ','};

// The bytes that end an unquoted cell, besides the separator.
bool FineRiga(char c)
{
    return c == '\r' || c == '\n';
}

} // namespace

LettoreCsv::LettoreCsv(const QString& percorso) : m_dati(leggiFile(percorso))
{
    prepara();
}

LettoreCsv::LettoreCsv(QByteArray byte) : m_dati(std::move(byte))
{
    prepara();
}

void LettoreCsv::prepara()
{
    const QByteArrayView testo(m_dati);
    if (testo.startsWith("\xEF\xBB\xBF")) {
        m_posizione = 3;
    } else if (testo.startsWith("\xFF\xFE") || testo.startsWith("\xFE\xFF")) {
        // What some spreadsheets call "Unicode text": from here on it is UTF-8 like the rest.
        const bool little = testo.startsWith("\xFF\xFE");
        QString utf16((testo.size() - 2) / 2, Qt::Uninitialized);
        for (qsizetype i = 0; i < utf16.size(); ++i) {
            const auto a = static_cast<std::uint8_t>(testo[2 + 2 * i]);
            const auto b = static_cast<std::uint8_t>(testo[3 + 2 * i]);
            utf16[i] = QChar(little ? char16_t(a | b << 8) : char16_t(a << 8 | b));
        }
        m_dati = utf16.toUtf8();
    } else if (!utf8Valido(testo)) {
        m_codifica = Codifica::Windows1252;
    }
    m_separatore = separatoreProbabile(QByteArrayView(m_dati).sliced(m_posizione));
}

bool LettoreCsv::utf8Valido(QByteArrayView byte)
{
    const auto* p = reinterpret_cast<const std::uint8_t*>(byte.data());
    const std::uint8_t* const fine = p + byte.size();
    while (p < fine) {
        // Most text is ASCII: eight bytes at a time while it lasts.
        if (fine - p >= 8) {
            std::uint64_t otto;
            std::memcpy(&otto, p, 8);
            if ((otto & 0x8080808080808080ULL) == 0) {
                p += 8;
                continue;
            }
        }
        const std::uint8_t c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        // The shortest form only, no surrogates, nothing past U+10FFFF.
        int seguito;
        std::uint8_t minimo = 0x80, massimo = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            seguito = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            seguito = 2;
            if (c == 0xE0)
                minimo = 0xA0;
            else if (c == 0xED)
                massimo = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            seguito = 3;
            if (c == 0xF0)
                minimo = 0x90;
            else if (c == 0xF4)
                massimo = 0x8F;
        } else {
            return false;
        }
        if (fine - p <= seguito || p[1] < minimo || p[1] > massimo)
            return false;
        for (int i = 2; i <= seguito; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
        }
        p += seguito + 1;
    }
    return true;
}

char LettoreCsv::separatoreProbabile(QByteArrayView testo)
{
    std::array<qsizetype, Candidati.size()> conteggi{};
    bool virgolette = false;
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const char c = testo[i];
        if (c == '"') {
            virgolette = !virgolette;
        } else if (!virgolette) {
            if (FineRiga(c))
                break;
            for (std::size_t k = 0; k < Candidati.size(); ++k)
                conteggi[k] += c == Candidati[k];
        }
    }
    std::size_t scelto = 0;
    for (std::size_t k = 1; k < Candidati.size(); ++k) {
        if (conteggi[k] > conteggi[scelto])
            scelto = k;
    }
    return Candidati[scelto];
}

LettoreCsv::Pezzo LettoreCsv::cella()
{
    const char* dati = m_dati.constData();
    const qsizetype fine = m_dati.size();
    qsizetype i = m_posizione;
    if (i >= fine || dati[i] != '"') {
        const qsizetype inizio = i;
        while (i < fine && dati[i] != m_separatore && !FineRiga(dati[i]))
            ++i;
        m_posizione = i;
        return {false, inizio, i - inizio};
    }

    // Quoted: a run without doubled quotes is the file's own bytes; anything
    // else is put together in m_appoggio.
    ++i;
    qsizetype inizio = i;
    qsizetype inizioAppoggio = -1;
    const auto appoggia = [&](qsizetype da, qsizetype a) {
        if (inizioAppoggio < 0)
            inizioAppoggio = m_appoggio.size();
        m_appoggio.append(dati + da, a - da);
    };
    for (;;) {
        const auto* virgoletta = static_cast<const char*>(std::memchr(dati + i, '"', fine - i));
        if (!virgoletta) {
            // Never closed: the cell runs to the end of the file.
            i = fine;
            break;
        }
        const qsizetype q = virgoletta - dati;
        if (q + 1 < fine && dati[q + 1] == '"') {
            appoggia(inizio, q + 1);
            i = inizio = q + 2;
            continue;
        }
        i = q;
        break;
    }
    const qsizetype chiusa = i;
    i = std::min(i + 1, fine);
    // Text between the closing quote and the separator belongs to the cell.
    const qsizetype coda = i;
    while (i < fine && dati[i] != m_separatore && !FineRiga(dati[i]))
        ++i;
    m_posizione = i;
    if (inizioAppoggio < 0 && coda == i)
        return {false, inizio, chiusa - inizio};
    appoggia(inizio, chiusa);
    if (coda < i)
        m_appoggio.append(dati + coda, i - coda);
    return {true, inizioAppoggio, m_appoggio.size() - inizioAppoggio};
}

bool LettoreCsv::prossima(std::vector<QByteArrayView>& celle)
{
    celle.clear();
    const qsizetype fine = m_dati.size();
    if (m_posizione >= fine)
        return false;
    m_appoggio.clear();
    m_pezzi.clear();
    for (;;) {
        m_pezzi.push_back(cella());
        if (m_posizione >= fine)
            break;
        const char c = m_dati[m_posizione++];
        if (c == m_separatore)
            continue;
        if (c == '\r' && m_posizione < fine && m_dati[m_posizione] == '\n')
            ++m_posizione;
        break;
    }
    // The views are made once the row is whole: m_appoggio no longer moves.
    // A formula the export kept from running is read back as the text it was.
    for (const Pezzo& pezzo : m_pezzi)
        celle.push_back(FormuleCsv::testo(QByteArrayView(
            (pezzo.appoggio ? m_appoggio.constData() : m_dati.constData()) + pezzo.inizio, pezzo.lunghezza)));
    return true;
}
