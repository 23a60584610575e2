/*
 * Reads JSON from outside into a card in two phases. Every check runs first and returns an Italian
 * message at the first failure. Only after all checks pass is the card cleared and filled, so a
 * rejected input leaves it untouched.
 */
#include "core/storage/SchedaJson.h"

#include "core/storage/TSchedaFumetto.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>

QString SchedaJson::leggi(const QByteArray& json, TSchedaFumetto& scheda)
{
    QJsonParseError esito;
    const QJsonDocument documento = QJsonDocument::fromJson(json, &esito);
    if (esito.error != QJsonParseError::NoError)
        return QStringLiteral("il JSON in ingresso non è valido: %1 (carattere %2).")
            .arg(esito.errorString())
            .arg(esito.offset);
    if (!documento.isObject())
        return QStringLiteral("l'ingresso deve essere un oggetto JSON.");

    const QJsonObject oggetto = documento.object();
    // Maps each field name from the Campi table to its Campo, so keys can be checked and fields
    // filled by name.
    QHash<QString, Campo> campi;
    for (int i = 0; i < TSchedaFumetto::NumeroCampi; ++i)
        campi.insert(QLatin1String(TSchedaFumetto::descrizione(TSchedaFumetto::campo(i)).nome),
                     TSchedaFumetto::campo(i));
    for (auto it = oggetto.begin(); it != oggetto.end(); ++it) {
        if (!campi.contains(it.key()))
            return QStringLiteral("la chiave \"%1\" non è un campo della scheda.").arg(it.key());
        if (!it.value().isString())
            return QStringLiteral("il valore di \"%1\" deve essere un testo.").arg(it.key());
    }
    // The default covers a missing key. A present value is already known to be a text, so any
    // other spelling, such as "si", is rejected below.
    const QString mancante = oggetto.value(QLatin1String("Mancante")).toString(TSchedaFumetto::No);
    if (mancante != TSchedaFumetto::Si && mancante != TSchedaFumetto::No)
        return QStringLiteral("il valore di \"Mancante\" deve essere \"%1\" o \"%2\".")
            .arg(TSchedaFumetto::Si, TSchedaFumetto::No);

    scheda.svuota();
    // An absent key gives an empty text, because value() returns Undefined and toString() makes it
    // empty. Mancante is then overwritten with the value already checked, "No" when it was left
    // out.
    for (auto it = campi.cbegin(); it != campi.cend(); ++it)
        scheda.impostaTesto(it.value(), oggetto.value(it.key()).toString());
    scheda.impostaTesto(Campo::Mancante, mancante);
    return {};
}
