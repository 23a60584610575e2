#include "core/editor/RaccoltaAperta.h"

#include "core/storage/ArchivioSchede.h"
#include "core/storage/CartellaProgramma.h"
#include "core/storage/ErroreArchivio.h"
#include "core/storage/Testo.h"

namespace {

constexpr Campo CampiFile[] = {Campo::File01, Campo::File02, Campo::File03};
constexpr Campo CampiDesc[] = {Campo::Desc01, Campo::Desc02, Campo::Desc03};

} // namespace

void RaccoltaAperta::apri(const QString& nome, const QString& percorso)
{
    m_nome = nome;
    m_percorso = percorso;
}

void RaccoltaAperta::impostaAllegato(int slot, const QString& file, const QString& desc)
{
    m_file.at(slot - 1) = file;
    m_desc.at(slot - 1) = desc;
}

qint64 RaccoltaAperta::posizioneNumerica() const
{
    const QString testo = Rifila(m_posizione);
    if (testo.isEmpty())
        return 0;
    bool numero = false;
    const qint64 posizione = testo.toLongLong(&numero);
    if (!numero || posizione < 1)
        throw ErroreArchivio(QStringLiteral("La posizione \"%1\" non è un numero di scheda.").arg(testo));
    return posizione;
}

RaccoltaAperta::Passo RaccoltaAperta::destinazione(Comando comando, ArchivioSchede& archivio) const
{
    // Previous at card 1 stops before the count is even taken.
    if (comando == Comando::Indietro && Rifila(m_posizione) == QLatin1String("1"))
        return {Passo::Esito::Nessuna};
    const qint64 conteggio = archivio.ContaSchede();
    if (conteggio == 0)
        return {Passo::Esito::ArchivioVuoto};
    switch (comando) {
    case Comando::Primo:
        return {Passo::Esito::Letta, 1};
    case Comando::Ultimo:
        return {Passo::Esito::Letta, conteggio};
    case Comando::Avanti: {
        const qint64 attuale = posizioneNumerica();
        if (attuale >= conteggio)
            return {Passo::Esito::Nessuna};
        return {Passo::Esito::Letta, attuale + 1};
    }
    case Comando::Indietro: {
        const qint64 attuale = posizioneNumerica();
        return {Passo::Esito::Letta, attuale == 0 ? 1 : attuale - 1};
    }
    }
    return {Passo::Esito::Nessuna};
}

RaccoltaAperta::Passo RaccoltaAperta::naviga(Comando comando, TSchedaFumetto& scheda)
{
    ArchivioSchede archivio;
    archivio.ApriArchivio(Rifila(m_percorso));
    const Passo passo = destinazione(comando, archivio);
    // The card is read whole before anything changes.
    if (passo.esito == Passo::Esito::Letta)
        archivio.LeggiScheda(passo.posizione, scheda);
    archivio.ChiudiArchivio();
    if (comando == Comando::Avanti && passo.esito == Passo::Esito::ArchivioVuoto)
        m_posizione.clear();
    return passo;
}

RaccoltaAperta::Passo RaccoltaAperta::leggi(qint64 posizione, TSchedaFumetto& scheda) const
{
    ArchivioSchede archivio;
    archivio.ApriArchivio(Rifila(m_percorso));
    archivio.LeggiScheda(posizione, scheda);
    archivio.ChiudiArchivio();
    return {Passo::Esito::Letta, posizione};
}

void RaccoltaAperta::mostra(const TSchedaFumetto& scheda, qint64 posizione)
{
    for (int i = 0; i < 3; ++i)
        impostaAllegato(i + 1, scheda.testo(CampiFile[i]), scheda.testo(CampiDesc[i]));
    m_posizione = QString::number(posizione);
}

void RaccoltaAperta::nuova()
{
    for (int slot = 1; slot <= 3; ++slot)
        impostaAllegato(slot, QString(), QString());
    m_posizione.clear();
}

bool RaccoltaAperta::duplica()
{
    if (Rifila(m_posizione).isEmpty())
        return false;
    nuova();
    return true;
}

RaccoltaAperta::Salvataggio RaccoltaAperta::salva(TSchedaFumetto& scheda)
{
    const qint64 posizione = posizioneNumerica();
    ArchivioSchede archivio;
    archivio.ApriArchivio(Rifila(m_percorso));
    for (int i = 0; i < 3; ++i) {
        scheda.impostaTesto(CampiFile[i], m_file[i]);
        scheda.impostaTesto(CampiDesc[i], m_desc[i]);
    }
    Salvataggio esito = Salvataggio::Aggiornata;
    if (posizione == 0) {
        m_posizione = QString::number(archivio.AccodaScheda(scheda));
        esito = Salvataggio::Inserita;
    } else {
        archivio.ScriviScheda(posizione, scheda);
        m_posizione = QString::number(posizione);
    }
    archivio.ChiudiArchivio();
    return esito;
}

QString RaccoltaAperta::percorsoFoto() const
{
    return CartellaProgramma::percorsoFoto(m_nome, m_posizione);
}
