// The INI editor of the password store (FileIni), on a store that may come
// from anywhere: a copied folder, a USB stick. The input's first three lines
// name a section, a key and a value; the rest is the file. Reading never
// fails; a key set reads back as set (or the name is refused), set again
// changes nothing, removed reads as absent; and other keys keep their values.
#include "core/access/ErroreAccesso.h"
#include "core/access/FileIni.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>

#include <sys/mman.h>
#include <unistd.h>

namespace {

// A broken check names its line before it stops the run.
void Verifica(bool condizione, unsigned riga = __builtin_LINE())
{
    if (condizione)
        return;
    std::fprintf(stderr, "fuzz-ini: check at line %u failed\n", riga);
    std::abort();
}

// The file is read from a file, as the program reads it.
FileIni Carica(const QByteArray& byte)
{
    static const int fd = ::memfd_create("fuzz-ini", MFD_CLOEXEC);
    static const QString percorso = QStringLiteral("/proc/self/fd/%1").arg(fd);
    Verifica(fd >= 0 && ::ftruncate(fd, 0) == 0 &&
             ::pwrite(fd, byte.constData(), static_cast<std::size_t>(byte.size()), 0) == byte.size());
    return FileIni::carica(percorso);
}

bool Vuoto(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

bool Rifilato(const QString& testo)
{
    return testo.isEmpty() || (!Vuoto(testo.front()) && !Vuoto(testo.back()));
}

QString RifilaValore(QString testo)
{
    while (!testo.isEmpty() && Vuoto(testo.front()))
        testo.remove(0, 1);
    while (!testo.isEmpty() && Vuoto(testo.back()))
        testo.chop(1);
    return testo;
}

// Names compare with A–Z and a–z alike.
bool StessoNome(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a[i].unicode(), y = b[i].unicode();
        auto maiuscola = [](char16_t c) {
            return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c;
        };
        if (maiuscola(x) != maiuscola(y))
            return false;
    }
    return true;
}

using Chiave = std::pair<QString, QString>;

QList<std::optional<QString>> Valori(const FileIni& ini, const QList<Chiave>& chiavi)
{
    QList<std::optional<QString>> valori;
    for (const auto& [sezione, chiave] : chiavi) {
        const std::optional<QString> v = ini.valore(sezione, chiave);
        Verifica(!v || Rifilato(*v));
        valori.append(v);
    }
    return valori;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t quanti)
{
    const QByteArray ingresso(reinterpret_cast<const char*>(dati), static_cast<qsizetype>(quanti));
    QList<QByteArray> parti;
    qsizetype inizio = 0;
    for (int i = 0; i < 3; ++i) {
        const qsizetype a_capo = ingresso.indexOf('\n', inizio);
        if (a_capo < 0)
            return 0;
        parti.append(ingresso.sliced(inizio, a_capo - inizio));
        inizio = a_capo + 1;
    }
    const QString sezione = QString::fromUtf8(parti[0]);
    const QString chiave = QString::fromUtf8(parti[1]);
    const QString valore = QString::fromUtf8(parti[2]);
    const QByteArray file = ingresso.sliced(inizio);

    FileIni ini = Carica(file);
    Verifica(ini.contenuto() == file);

    // Other keys, the store's own among them, which setting or removing this
    // one must leave alone.
    QList<Chiave> altre;
    for (const Chiave& c :
         {Chiave{QStringLiteral("Accesso"), QStringLiteral("Verifica")},
          Chiave{QStringLiteral("Accesso"), QStringLiteral("Errori")},
          Chiave{QStringLiteral("accesso"), QStringLiteral("Valore")},
          Chiave{sezione, QStringLiteral("Verifica")}, Chiave{QStringLiteral("Accesso"), chiave}})
        if (!(StessoNome(c.first, sezione) && StessoNome(c.second, chiave)))
            altre.append(c);
    const QList<std::optional<QString>> prima = Valori(ini, altre);
    const std::optional<QString> vecchio = ini.valore(sezione, chiave);
    Verifica(!vecchio || Rifilato(*vecchio));

    try {
        ini.imposta(sezione, chiave, valore);
    } catch (const ErroreAccesso&) {
        // Refused: nothing changed.
        Verifica(ini.contenuto() == file);
        Verifica(ini.rimuovi(sezione, chiave) == vecchio.has_value());
        return 0;
    }
    Verifica(ini.valore(sezione, chiave) == std::optional(RifilaValore(valore)));
    Verifica(Valori(ini, altre) == prima);
    const QByteArray impostato = ini.contenuto();
    ini.imposta(sezione, chiave, valore);
    Verifica(ini.contenuto() == impostato);

    // What it wrote reads back the same.
    const FileIni riletto = Carica(impostato);
    Verifica(riletto.valore(sezione, chiave) == std::optional(RifilaValore(valore)));

    Verifica(ini.rimuovi(sezione, chiave));
    Verifica(!ini.valore(sezione, chiave));
    Verifica(!ini.rimuovi(sezione, chiave));
    Verifica(Valori(ini, altre) == prima);
    return 0;
}
