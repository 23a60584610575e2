#pragma once

#include <QDate>
#include <QString>

// The process-wide formatting settings: short date "dd/mm/yyyy" and the decimal
// comma. Windows apply them when they are created; whatever prints dates or
// numbers reads them from here.
class ImpostazioniFormato
{
public:
    static void applica();

    static QString formatoDataBreve() { return s_formatoDataBreve; }
    static QChar separatoreDecimale() { return s_separatoreDecimale; }

    static QString dataBreve(const QDate& data);
    static QString numero(double valore, int decimali);

private:
    static QString s_formatoDataBreve;
    static QChar s_separatoreDecimale;
};
