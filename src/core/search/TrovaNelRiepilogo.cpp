#include "core/search/TrovaNelRiepilogo.h"

#include "core/storage/LettereAZ.h"

QString TrovaNelRiepilogo::MessaggioElencoVuoto()
{
    return QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce.");
}

TrovaNelRiepilogo::Esito TrovaNelRiepilogo::trova(const QList<VoceRiepilogo>& voci, int& selezionata,
                                                  const QString& testo)
{
    const int quante = static_cast<int>(voci.size());
    if (quante == 0)
        return Esito::ElencoVuoto;
    if (selezionata < 0 || selezionata >= quante)
        selezionata = 0;
    const QString chiave = MinuscoleAZ(testo);
    // A new text is looked for from the top; the same one again goes on after the
    // selected row and comes back to that row last.
    const bool ancora = chiave == m_ultimoTesto;
    m_ultimoTesto = chiave;
    const int primo = ancora ? selezionata + 1 : 0;
    for (int i = 0; i < quante; ++i) {
        const int riga = (primo + i) % quante;
        const QStringView testoRiga = voci[riga].riga;
        if (ContieneMinuscolo(testoRiga.utf16(), testoRiga.size(), QStringView(chiave).utf16(),
                              chiave.size())) {
            selezionata = riga;
            return Esito::Trovata;
        }
    }
    return Esito::NonTrovata;
}
