/*
 * Gives Italian names for five key names that Qt asks for in the QShortcut context. Any other text
 * gets an empty string, which lets the next translator answer.
 */
#include "gui/app/NomiTasti.h"

#include <cstring>

QString NomiTasti::translate(const char* contesto, const char* testo, const char*, int) const
{
    // QKeySequence names keys and modifiers in the context "QShortcut".
    struct Nome
    {
        const char* qt;
        const char* italiano;
    };
    static constexpr Nome Nomi[] = {
        {"Home", "Inizio"}, {"End", "Fine"}, {"PgUp", "Pag su"}, {"PgDown", "Pag giù"}, {"Shift", "Maiusc"},
    };
    if (contesto == nullptr || testo == nullptr || std::strcmp(contesto, "QShortcut") != 0)
        return {};
    for (const Nome& nome : Nomi)
        if (std::strcmp(testo, nome.qt) == 0)
            return QString::fromUtf8(nome.italiano);
    return {};
}
