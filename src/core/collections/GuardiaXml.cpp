/*
 * Passes a source device's bytes on to a reader through a byte-by-byte state machine. readData
 * pulls one block from the source, filtra turns it into m_uscita, and readData hands that out
 * before pulling the next block. The machine's state lives in members, so a text, tag or comment
 * split across blocks carries on in the next one. A limit broken by markup records a reason
 * through fallisci, and from then on every read returns -1.
 */
#include "core/collections/GuardiaXml.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr qsizetype Blocco = 64 * 1024;
// A reference is "&" and at most some ten bytes: "&#x10FFFF;".
constexpr int RiferimentoMassimo = 32;

} // namespace

GuardiaXml::GuardiaXml(QIODevice* sorgente) : m_sorgente(sorgente)
{
    open(QIODevice::ReadOnly);
}

bool GuardiaXml::atEnd() const
{
    // Also waits for the filtered bytes not yet handed on and for QIODevice's own buffer: the
    // source's end alone still leaves output to read.
    return m_finita && m_letti == m_uscita.size() && QIODevice::atEnd();
}

void GuardiaXml::fallisci(const QString& motivo)
{
    if (m_errore.isEmpty())
        m_errore = motivo;
    setErrorString(m_errore);
}

qint64 GuardiaXml::readData(char* dati, qint64 massimo)
{
    // Loops because a block can yield no output, as when all of it is dropped in Scarto; m_uscita
    // is emptied only once all of it has been handed on.
    while (m_letti == m_uscita.size() && !m_finita && m_errore.isEmpty()) {
        m_uscita.clear();
        m_letti = 0;
        char blocco[Blocco];
        const qint64 letti = m_sorgente->read(blocco, Blocco);
        if (letti <= 0) {
            // The part's own error, if any, is the part's to tell.
            m_finita = true;
            if (letti < 0)
                return -1;
            break;
        }
        filtra(blocco, static_cast<qsizetype>(letti));
    }
    // Once an error is set, the failing block's output is not handed on, and m_finita stops
    // further pulls.
    if (!m_errore.isEmpty()) {
        m_finita = true;
        return -1;
    }
    const qint64 quanti = std::min<qint64>(massimo, m_uscita.size() - m_letti);
    std::memcpy(dati, m_uscita.constData() + m_letti, static_cast<std::size_t>(quanti));
    m_letti += quanti;
    return quanti;
}

void GuardiaXml::filtra(const char* dati, qsizetype quanti)
{
    // A run that needs nothing done is copied whole.
    qsizetype copia = 0;
    const auto passa = [&](qsizetype fino) {
        m_uscita.append(dati + copia, fino - copia);
        copia = fino;
    };
    for (qsizetype i = 0; i < quanti; ++i) {
        const char c = dati[i];
        switch (m_stato) {
        case Stato::Testo:
            if (c == '<') {
                m_stato = Stato::Apertura;
                m_inizio.clear();
                m_lunghezza = 1;
                break;
            }
            // Cut before c, where what was passed on ends whole: outside a
            // reference and not before the rest of a UTF-8 sequence.
            if (++m_lunghezza > TestoMassimo && m_riferimento < 0 &&
                (static_cast<unsigned char>(c) & 0xC0) != 0x80) {
                // With TestoMassimo 4096, the cut falls before the 4097th byte of a run if that
                // byte starts a character and no reference is open; otherwise it waits for such a
                // byte.
                passa(i);
                m_uscita.append("<?" + QByteArray(Taglio.data(), Taglio.size()) + "?>");
                m_stato = Stato::Scarto;
                copia = i + 1;
                break;
            }
            // The cut check above sees the reference state before c, so the ';' that closes a
            // reference is never cut off. A reference still open after RiferimentoMassimo bytes
            // counts as closed, so a lone '&' delays the cut only briefly.
            if (m_riferimento >= 0 && (c == ';' || ++m_riferimento > RiferimentoMassimo))
                m_riferimento = -1;
            if (c == '&')
                m_riferimento = 0;
            break;
        case Stato::Scarto:
            // Every byte here is dropped; copia is already past the '<' that ends the drop, so it
            // is appended by itself.
            copia = i + 1;
            if (c == '<') {
                m_uscita.append('<');
                m_stato = Stato::Apertura;
                m_inizio.clear();
                m_lunghezza = 1;
            }
            break;
        case Stato::Apertura: {
            m_inizio.append(c);
            ++m_lunghezza;
            static const QByteArray commento = "!--", cdata = "![CDATA[";
            if (m_inizio == "?") {
                m_stato = Stato::Istruzione;
                // m_coda is cleared so the opening's own bytes cannot close it: "<!-->" and "<?>"
                // do not end there.
                m_coda[0] = m_coda[1] = 0;
            } else if (m_inizio == commento) {
                m_stato = Stato::Commento;
                m_coda[0] = m_coda[1] = 0;
            } else if (m_inizio == cdata) {
                m_stato = Stato::CData;
                m_coda[0] = m_coda[1] = 0;
            } else if (m_inizio.startsWith('!')) {
                if (!commento.startsWith(m_inizio) && !cdata.startsWith(m_inizio)) {
                    fallisci(QStringLiteral("contiene una dichiarazione XML che un foglio non può avere"));
                    return;
                }
            } else {
                m_stato = Stato::Tag;
                m_chiusura = c == '/';
                m_virgolette = 0;
                m_ultimo = c;
                if (c == '>') {
                    // "<>": not XML, which the reader says.
                    m_stato = Stato::Testo;
                    m_lunghezza = 0;
                }
            }
            break;
        }
        case Stato::Tag:
            if (++m_lunghezza > MarcaturaMassima) {
                fallisci(QStringLiteral("contiene un elemento XML troppo lungo"));
                return;
            }
            if (m_virgolette != 0) {
                if (c == m_virgolette)
                    m_virgolette = 0;
            } else if (c == '"' || c == '\'') {
                m_virgolette = c;
            } else if (c == '>') {
                // A start tag whose last byte outside quotes and blanks is '/', as "<a />", opens
                // no level.
                if (m_chiusura)
                    --m_profondita;
                else if (m_ultimo != '/' && ++m_profondita > ProfonditaMassima) {
                    fallisci(QStringLiteral("contiene elementi XML annidati a più di %1 livelli")
                                 .arg(ProfonditaMassima));
                    return;
                }
                m_stato = Stato::Testo;
                m_lunghezza = 0;
                m_riferimento = -1;
            } else if (c != ' ' && c != '\t' && c != '\r' && c != '\n') {
                m_ultimo = c;
            }
            break;
        case Stato::Commento:
        case Stato::Istruzione:
        case Stato::CData: {
            if (++m_lunghezza > MarcaturaMassima) {
                fallisci(QStringLiteral("contiene un elemento XML troppo lungo"));
                return;
            }
            // fine looks at the two bytes before c, so m_coda shifts only afterwards: "-->", "]]>"
            // or "?>" ends the section.
            const bool fine =
                c == '>' && (m_stato == Stato::Istruzione ? m_coda[1] == '?'
                             : m_stato == Stato::Commento ? m_coda[0] == '-' && m_coda[1] == '-'
                                                          : m_coda[0] == ']' && m_coda[1] == ']');
            m_coda[0] = m_coda[1];
            m_coda[1] = c;
            if (fine) {
                m_stato = Stato::Testo;
                m_lunghezza = 0;
                m_riferimento = -1;
            }
            break;
        }
        }
    }
    // The tail of a block is copied unless it is being dropped, including a tag still open, whose
    // rest comes with the next block.
    if (m_stato != Stato::Scarto)
        passa(quanti);
}
