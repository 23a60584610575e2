#include "core/search/SerieTitoli.h"

#include "core/storage/Testo.h"

QString SerieTitoli::chiave(QStringView titolo)
{
    // Qt folds each character into one, so ß would stay ß; the capitals in
    // between spell out those whose full folding is longer (ß, ẞ: SS; ﬁ: FI).
    return Rifila(titolo.toString()).toCaseFolded().toUpper().toCaseFolded();
}

qsizetype SerieTitoli::aggiungi(QByteArrayView titolo)
{
    // The lookup borrows the card's bytes; only a new spelling copies them.
    const auto trovata = m_perByte.constFind(QByteArray::fromRawData(titolo.data(), titolo.size()));
    if (trovata != m_perByte.cend()) {
        Grafia& grafia = m_grafie[static_cast<std::size_t>(*trovata)];
        ++grafia.schede;
        ++m_schede[static_cast<std::size_t>(grafia.serie)];
        return grafia.serie;
    }
    const QString piegata = chiave(TestoDaWindows1252(titolo));
    qsizetype serie = m_perChiave.value(piegata, -1);
    if (serie < 0) {
        serie = size();
        m_perChiave.insert(piegata, serie);
        m_chiavi.push_back(piegata);
        m_schede.push_back(0);
    }
    const QByteArray byte = titolo.toByteArray(); // shared by the table and the list
    m_perByte.insert(byte, static_cast<qsizetype>(m_grafie.size()));
    m_grafie.push_back({byte, serie, 1});
    ++m_schede[static_cast<std::size_t>(serie)];
    return serie;
}

QStringList SerieTitoli::titoli() const
{
    // Spellings are met in file order, so a later one wins only with more cards.
    std::vector<const Grafia*> prevalente(m_chiavi.size(), nullptr);
    for (const Grafia& grafia : m_grafie) {
        const Grafia*& p = prevalente[static_cast<std::size_t>(grafia.serie)];
        if (!p || grafia.schede > p->schede)
            p = &grafia;
    }
    QStringList titoli;
    titoli.reserve(size());
    for (const Grafia* p : prevalente)
        titoli << TestoDaWindows1252(p->byte);
    return titoli;
}
