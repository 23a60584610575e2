/*
 * Fills comic cards with pseudo-random Italian data and writes them as a file of fixed-size
 * records. One Mersenne Twister seeded in the constructor drives every choice, so the cards depend
 * on the seed and on the order of riempi calls, and the same seed and count give the same file.
 * scrivi reuses a single card, fills it with riempi for numbers 1 to quante, and writes Dimensione
 * bytes of its data each time. QSaveFile replaces the target only at commit.
 */
#include "GeneratoreRaccolta.h"

#include "core/storage/TSchedaFumetto.h"

#include <QSaveFile>

GeneratoreRaccolta::GeneratoreRaccolta(unsigned seme) : m_casuale(seme) {}

QString GeneratoreRaccolta::scegli(std::initializer_list<const char*> voci)
{
    // Each entry is equally likely, and every call advances m_casuale, so adding a call anywhere
    // changes every later card.
    std::uniform_int_distribution<std::size_t> indice(0, voci.size() - 1);
    return QString::fromUtf8(voci.begin()[indice(m_casuale)]);
}

void GeneratoreRaccolta::riempi(TSchedaFumetto& scheda, qint64 numero)
{
    // Values 0 to 99, so "cento < k" holds for about k cards in a hundred: 30 gives a subtitle to
    // about 30% of titles.
    std::uniform_int_distribution<int> cento(0, 99);
    const QString titolo =
        scegli({"Tex",          "Zagor",
                "Dylan Dog",    "Martin Mystère",
                "Nathan Never", "Diabolik",
                "Topolino",     "Corto Maltese",
                "Mister No",    "Il Piccolo Ranger",
                "Capitan Miki", "Alan Ford",
                "Satanik",      "Kriminal",
                "Julia",        "Dampyr",
                "Legs Weaver",  "Il Comandante Mark",
                "Blek",         "Lupo Alberto"}) +
        (cento(m_casuale) < 30
             ? scegli({" - La città perduta", " e il mistero del faro", " Speciale", " Gigante",
                       " - L'ultima notte", " contro il Dottor Ombra", " Collezione Storica"})
             : QString());
    scheda.impostaTesto(Campo::Titolo, titolo);
    // Numbers cycle through 1 to 700: card 1 gets "2", card 700 gets "1".
    scheda.impostaTesto(Campo::Numero, QString::number(1 + numero % 700));
    scheda.impostaTesto(Campo::Autore,
                        scegli({"Gian Luigi Bonelli", "Sergio Bonelli", "Tiziano Sclavi", "Alfredo Castelli",
                                "Angela e Luciana Giussani", "Hugo Pratt", "Max Bunker", "Giancarlo Berardi",
                                "Mauro Boselli", "Guido Nolitta", "Niccolò Ammaniti"}));
    scheda.impostaTesto(Campo::Nazione, QStringLiteral("Italia"));
    // Day 1 to 28 and month 1 to 12 from two draws, year 1948 to 2022 from the card number: card
    // 80 gets 1953.
    scheda.impostaTesto(Campo::Data, QStringLiteral("%1/%2/%3")
                                         .arg(1 + cento(m_casuale) % 28, 2, 10, QLatin1Char('0'))
                                         .arg(1 + cento(m_casuale) % 12, 2, 10, QLatin1Char('0'))
                                         .arg(1948 + numero % 75));
    scheda.impostaTesto(Campo::Editore, scegli({"Sergio Bonelli Editore", "Astorina", "Panini Comics",
                                                "Editoriale Corno", "Mondadori", "Edizioni Audace"}));
    scheda.impostaTesto(Campo::Citta, scegli({"Milano", "Roma", "Torino", "Forlì", "Modena", "Cantù"}));
    scheda.impostaTesto(Campo::Direttore, scegli({"Sergio Bonelli", "Decio Canzio", "Mauro Marcheselli"}));
    scheda.impostaTesto(Campo::Genere, scegli({"Western", "Horror", "Fantascienza", "Giallo", "Avventura",
                                               "Umoristico", "Noir"}));
    scheda.impostaTesto(Campo::Disegnatore,
                        scegli({"Aurelio Galleppini", "Giovanni Ticci", "Claudio Villa", "Gallieno Ferri",
                                "Angelo Stano", "Corrado Roi", "José Ortiz", "Fabio Civitelli"}));
    scheda.impostaTesto(Campo::Lingua, QStringLiteral("Italiano"));
    const QString storia = scegli({"Un'avventura nel deserto dell'Arizona, tra fuorilegge e città fantasma.",
                                   "Un caso di omicidio che porta l'indagatore nelle nebbie di Londra.",
                                   "Il ritorno di un vecchio nemico mette in pericolo l'intera città.",
                                   "Una spedizione nella giungla alla ricerca di un tesoro perduto."});
    // About one card in twenty carries a synopsis that fills its field.
    scheda.impostaTesto(Campo::Storia, cento(m_casuale) < 5 ? storia.repeated(5).left(250) : storia);
    scheda.impostaTesto(Campo::Personaggi, scegli({"Tex, Kit Carson, Tiger Jack", "Dylan Dog, Groucho",
                                                   "Zagor, Cico", "Diabolik, Eva Kant, Ginko"}));
    scheda.impostaTesto(Campo::Contenuti,
                        cento(m_casuale) < 20 ? QStringLiteral("Poster e redazionale") : QString());
    scheda.impostaTesto(
        Campo::Posizione,
        QStringLiteral("Scaffale %1, ripiano %2").arg(1 + numero / 500).arg(1 + cento(m_casuale) % 6));
    // Six digits padded with zeros: card 42 gets "AL-000042".
    scheda.impostaTesto(Campo::Etichetta, QStringLiteral("AL-%1").arg(numero, 6, 10, QLatin1Char('0')));
    scheda.impostaTesto(Campo::Formato, scegli({"Bonellide", "Tascabile", "Gigante", "Albo a striscia"}));
    scheda.impostaTesto(Campo::Stato, scegli({"Ottimo", "Buono", "Discreto", "Da edicola", "Sciupato"}));
    // Even page counts from 64 to 262.
    scheda.impostaTesto(Campo::Pagine, QString::number(64 + cento(m_casuale) * 2));
    // Euros 1 to 9, cents ",00" or ",50".
    scheda.impostaTesto(Campo::Prezzo, QStringLiteral("€ %1,%2")
                                           .arg(1 + cento(m_casuale) % 9)
                                           .arg(cento(m_casuale) % 2 ? 50 : 0, 2, 10, QLatin1Char('0')));
    scheda.impostaTesto(Campo::Giudizio, scegli({"Imperdibile", "Molto bello", "Nella media", "Deludente"}));
    // About 3 cards in 100 get 250 accented characters, a field at full width.
    scheda.impostaTesto(Campo::Note, cento(m_casuale) < 3 ? QString(250, QChar(u'è')) : QString());
    scheda.impostaTesto(Campo::Mancante, cento(m_casuale) < 10 ? TSchedaFumetto::Si : TSchedaFumetto::No);
    // One draw decides both file and description, so they are always set or empty together.
    const bool allegato = cento(m_casuale) < 5;
    scheda.impostaTesto(Campo::File01, allegato ? QStringLiteral("scansione_%1.pdf").arg(numero) : QString());
    scheda.impostaTesto(Campo::Desc01, allegato ? QStringLiteral("Scansione della copertina") : QString());
    // Set empty on every call, since scrivi fills the same card again for each number.
    scheda.impostaTesto(Campo::File02, QString());
    scheda.impostaTesto(Campo::Desc02, QString());
    scheda.impostaTesto(Campo::File03, QString());
    scheda.impostaTesto(Campo::Desc03, QString());
}

bool GeneratoreRaccolta::scrivi(const QString& percorso, qint64 quante)
{
    // QSaveFile writes to a temporary file; returning without commit leaves percorso as it was.
    QSaveFile file(percorso);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    TSchedaFumetto scheda;
    for (qint64 i = 1; i <= quante; ++i) {
        riempi(scheda, i);
        // A short write stops the whole collection.
        if (file.write(reinterpret_cast<const char*>(scheda.dati()), TSchedaFumetto::Dimensione) !=
            TSchedaFumetto::Dimensione)
            return false;
    }
    // False if the temporary file cannot replace percorso.
    return file.commit();
}
