#pragma once

#include <QString>

#include <random>

class TSchedaFumetto;

// Makes realistic cards from a fixed seed: Italian titles and names with
// accents, about one card in ten flagged missing, some fields at full width.
class GeneratoreRaccolta
{
public:
    explicit GeneratoreRaccolta(unsigned seme = 1952);

    void riempi(TSchedaFumetto& scheda, qint64 numero);
    // Writes a collection of quante cards to percorso, replacing it.
    bool scrivi(const QString& percorso, qint64 quante);

private:
    QString scegli(std::initializer_list<const char*> voci);

    std::mt19937 m_casuale;
};
