#include "core/help/ArgomentoGuida.h"

QString ArgomentoGuida::testo() const
{
    return paragrafi.join(QStringLiteral("\r\n\r\n"));
}
