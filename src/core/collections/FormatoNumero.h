#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

// A spreadsheet number format, read once from its code, that writes a number
// as the sheet shows it, the Italian way: "," before the decimals, "." between
// the thousands. It knows the common formats: up to three sections parted by
// ";" (positive, negative, zero), "#,##0" and "0.00" figures, "%", quoted
// text, "\"-escaped characters, currency symbols as "[$€-410]", colours as
// "[Red]" and the blanks of "_)". Anything else (dates, times, fractions,
// exponents, conditions, scaling) it does not read, and the number is then
// shown as General shows it.
class FormatoNumero
{
public:
    // The format of code; nothing when it is General or not one this knows.
    static std::optional<FormatoNumero> leggi(QStringView codice);
    // The code of a built-in format by its number; empty for General and for
    // those that depend on the reader's country (currencies, dates).
    static QString codiceIncorporato(int numero);

    QString testo(double valore) const;

private:
    struct Sezione
    {
        QString prima;          // the text before the figures
        QString dopo;           // and after them
        bool cifre = false;     // whether it shows the number at all
        int interiMinimi = 0;   // the whole digits always written ("0" in "0.00")
        int decimaliMinimi = 0; // the decimals always written
        int decimaliMassimi = 0;
        bool migliaia = false;
        bool percento = false;
    };

    static std::optional<Sezione> sezione(QStringView codice);
    static QString scrivi(const Sezione& sezione, double valore);

    std::vector<Sezione> m_sezioni;
};
