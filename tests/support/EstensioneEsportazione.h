#pragma once

#include "core/output/Esportazione.h"

#include <QString>

// The file extension that makes Esportazione::formato choose formato, for
// tests that name their files by the format they write.
inline QString Estensione(Esportazione::Formato formato)
{
    switch (formato) {
    case Esportazione::Formato::Xls:
        return QStringLiteral("xls");
    case Esportazione::Formato::Xlsx:
        return QStringLiteral("xlsx");
    case Esportazione::Formato::Csv:
        return QStringLiteral("csv");
    }
    return {};
}
