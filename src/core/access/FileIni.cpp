#include "core/access/FileIni.h"

#include "core/access/ErroreAccesso.h"
#include "core/storage/ErroreArchivio.h"
#include "core/storage/FileAtomico.h"
#include "core/storage/LettereAZ.h"

#include <QFile>
#include <QStringDecoder>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

bool Vuoto(char c)
{
    return c == ' ' || c == '\t';
}

QByteArrayView Rifilato(QByteArrayView testo)
{
    qsizetype inizio = 0;
    qsizetype fine = testo.size();
    while (inizio < fine && Vuoto(testo[inizio]))
        ++inizio;
    while (fine > inizio && Vuoto(testo[fine - 1]))
        --fine;
    return testo.sliced(inizio, fine - inizio);
}

bool StessoNome(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (MaiuscolaAZ(a[i]) != MaiuscolaAZ(b[i]))
            return false;
    return true;
}

enum class Tipo
{
    Altro,
    Sezione,
    Chiave,
};

struct Lettura
{
    Tipo tipo = Tipo::Altro;
    QByteArrayView nome;        // section or key name
    qsizetype inizioValore = 0; // key lines: offset of the value in the line
};

Lettura Leggi(QByteArrayView riga)
{
    const QByteArrayView testo = Rifilato(riga);
    if (testo.isEmpty() || testo[0] == ';' || testo[0] == '#')
        return {};
    if (testo[0] == '[') {
        const qsizetype chiusa = testo.indexOf(']');
        return {Tipo::Sezione, Rifilato(testo.sliced(1, (chiusa < 0 ? testo.size() : chiusa) - 1)), 0};
    }
    const qsizetype uguale = riga.indexOf('=');
    if (uguale < 0)
        return {};
    const QByteArrayView nome = Rifilato(riga.first(uguale));
    if (nome.isEmpty())
        return {};
    qsizetype inizioValore = uguale + 1;
    while (inizioValore < riga.size() && Vuoto(riga[inizioValore]))
        ++inizioValore;
    return {Tipo::Chiave, nome, inizioValore};
}

// A name that its line would not give back as written is refused: blanks
// around it are not part of it when read, and a key line that starts like a
// comment or a section header is read as one.
void Controlla(QStringView nome, bool chiave)
{
    auto vuoto = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    const bool valido = !nome.isEmpty() && !nome.contains(QLatin1Char('\n')) &&
                        !nome.contains(QLatin1Char('\r')) && !vuoto(nome.front()) && !vuoto(nome.back()) &&
                        !(chiave ? nome.contains(QLatin1Char('=')) || nome.front() == QLatin1Char(';') ||
                                       nome.front() == QLatin1Char('#') || nome.front() == QLatin1Char('[')
                                 : nome.contains(QLatin1Char(']')));
    if (!valido)
        throw ErroreAccesso(QStringLiteral("Il nome \"%1\" non è valido in un file INI.").arg(nome));
}

} // namespace

FileIni FileIni::carica(const QString& percorso)
{
    FileIni ini;
    const QByteArray nomeFile = QFile::encodeName(percorso);
    int fd;
    do {
        fd = ::open(nomeFile.constData(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        if (errno == ENOENT)
            return ini;
        throw ErroreAccesso(QStringLiteral("Impossibile leggere il file \"%1\": %2.")
                                .arg(percorso, ErroreArchivio::causa(errno)));
    }
    char blocco[4096];
    for (;;) {
        const ssize_t letti = ::read(fd, blocco, sizeof blocco);
        if (letti < 0 && errno == EINTR)
            continue;
        if (letti < 0) {
            const int codice = errno;
            ::close(fd);
            throw ErroreAccesso(QStringLiteral("Impossibile leggere il file \"%1\": %2.")
                                    .arg(percorso, ErroreArchivio::causa(codice)));
        }
        if (letti == 0)
            break;
        ini.m_byte.append(blocco, letti);
    }
    ::close(fd);
    return ini;
}

QList<FileIni::Riga> FileIni::righe() const
{
    QList<Riga> risultato;
    qsizetype inizio = 0;
    while (inizio < m_byte.size()) {
        const qsizetype a_capo = m_byte.indexOf('\n', inizio);
        if (a_capo < 0) {
            // A last line cut after the CR of its CR LF has that CR as its
            // end, as every other line has, not as part of its text.
            const qsizetype fine =
                m_byte.size() > inizio && m_byte.back() == '\r' ? m_byte.size() - 1 : m_byte.size();
            risultato.append({inizio, fine, m_byte.size()});
            break;
        }
        const qsizetype fine = a_capo > inizio && m_byte[a_capo - 1] == '\r' ? a_capo - 1 : a_capo;
        risultato.append({inizio, fine, a_capo + 1});
        inizio = a_capo + 1;
    }
    return risultato;
}

FileIni::Posizioni FileIni::trova(const QList<Riga>& righe, QStringView sezione, QStringView chiave) const
{
    const QByteArray nomeSezione = sezione.toUtf8();
    const QByteArray nomeChiave = chiave.toUtf8();
    Posizioni posizioni;
    bool dentro = false;
    bool prima = false; // inside the first occurrence of the section
    for (qsizetype i = 0; i < righe.size(); ++i) {
        QByteArrayView testo =
            QByteArrayView(m_byte).sliced(righe[i].inizio, righe[i].fine - righe[i].inizio);
        // A byte-order mark must not hide the first section.
        if (i == 0 && testo.startsWith("\xEF\xBB\xBF"))
            testo = testo.sliced(3);
        const Lettura lettura = Leggi(testo);
        if (lettura.tipo == Tipo::Sezione) {
            dentro = StessoNome(lettura.nome, nomeSezione);
            prima = dentro && posizioni.sezione < 0;
            if (prima)
                posizioni.sezione = posizioni.ultimaPiena = i;
            continue;
        }
        if (prima && !Rifilato(testo).isEmpty())
            posizioni.ultimaPiena = i;
        if (dentro && lettura.tipo == Tipo::Chiave && StessoNome(lettura.nome, nomeChiave))
            posizioni.chiavi.append(i);
    }
    return posizioni;
}

QByteArray FileIni::fineRiga(const QList<Riga>& righe) const
{
    for (const Riga& riga : righe)
        if (riga.dopo > riga.fine && m_byte[riga.dopo - 1] == '\n')
            return m_byte.mid(riga.fine, riga.dopo - riga.fine);
    return QByteArrayLiteral("\n");
}

QByteArray FileIni::completamento(const Riga& riga, const QByteArray& a_capo) const
{
    if (riga.dopo > riga.fine && m_byte[riga.dopo - 1] == '\n')
        return {};
    // A last line cut after its CR needs only the LF.
    return riga.dopo > riga.fine ? QByteArrayLiteral("\n") : a_capo;
}

std::optional<QString> FileIni::valore(QStringView sezione, QStringView chiave) const
{
    const QList<Riga> tutte = righe();
    const Posizioni posizioni = trova(tutte, sezione, chiave);
    if (posizioni.chiavi.isEmpty())
        return std::nullopt;
    const Riga& riga = tutte[posizioni.chiavi.first()];
    const QByteArrayView testo = QByteArrayView(m_byte).sliced(riga.inizio, riga.fine - riga.inizio);
    // The value as written: QString::fromUtf8 would drop a U+FEFF it starts
    // with. Stateless, so that a sequence cut at its end reads as U+FFFD.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
    return utf8.decode(Rifilato(testo.sliced(Leggi(testo).inizioValore)));
}

void FileIni::imposta(QStringView sezione, QStringView chiave, QStringView valore)
{
    Controlla(sezione, false);
    Controlla(chiave, true);
    if (valore.contains(QLatin1Char('\n')) || valore.contains(QLatin1Char('\r')))
        throw ErroreAccesso(QStringLiteral("Un valore di un file INI non può andare a capo."));

    // Blanks around a value are not part of it when it is read back; kept,
    // each new setting of the same value would add them again.
    const QByteArray scritto = Rifilato(QByteArrayView(valore.toUtf8())).toByteArray();

    const QList<Riga> tutte = righe();
    const Posizioni posizioni = trova(tutte, sezione, chiave);
    const QByteArray a_capo = fineRiga(tutte);

    if (!posizioni.chiavi.isEmpty()) {
        const Riga& riga = tutte[posizioni.chiavi.first()];
        const QByteArrayView testo = QByteArrayView(m_byte).sliced(riga.inizio, riga.fine - riga.inizio);
        const qsizetype inizioValore = riga.inizio + Leggi(testo).inizioValore;
        m_byte.replace(inizioValore, riga.fine - inizioValore, scritto);
        return;
    }

    const QByteArray nuovaChiave = chiave.toUtf8() + '=' + scritto + a_capo;
    if (posizioni.sezione >= 0) {
        const Riga& ultima = tutte[posizioni.ultimaPiena];
        // The section's last line may be the file's last, without a line end.
        m_byte.insert(ultima.dopo, completamento(ultima, a_capo) + nuovaChiave);
        return;
    }

    if (!tutte.isEmpty()) {
        const Riga& ultima = tutte.last();
        m_byte += completamento(ultima, a_capo);
        // A blank line between the sections, as people write them.
        if (!Rifilato(QByteArrayView(m_byte).sliced(ultima.inizio, ultima.fine - ultima.inizio)).isEmpty())
            m_byte += a_capo;
    }
    m_byte += '[' + sezione.toUtf8() + ']' + a_capo + nuovaChiave;
}

bool FileIni::rimuovi(QStringView sezione, QStringView chiave)
{
    const QList<Riga> tutte = righe();
    const Posizioni posizioni = trova(tutte, sezione, chiave);
    for (qsizetype i = posizioni.chiavi.size() - 1; i >= 0; --i) {
        const Riga& riga = tutte[posizioni.chiavi[i]];
        m_byte.remove(riga.inizio, riga.dopo - riga.inizio);
    }
    return !posizioni.chiavi.isEmpty();
}

void FileIni::salva(const QString& percorso) const
{
    FileAtomico file(percorso);
    const bool scritto = file.open(QIODevice::WriteOnly) &&
                         file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
                         file.write(m_byte) == m_byte.size() && file.conferma();
    if (!scritto)
        throw ErroreAccesso(
            QStringLiteral("Impossibile scrivere il file \"%1\": %2.").arg(percorso, file.errorString()));
}
