#pragma once

#include <QTranslator>

// The names of keys as an Italian keyboard prints them, where Qt's own
// Italian translation writes symbols or English ("Ctrl+↖", "Pag↑",
// "Shift"): shortcuts then read "Ctrl+Inizio", "Pag su", "Ctrl+Maiusc+P".
// Installed after Qt's translation, it takes precedence over it for these
// names only.
class NomiTasti : public QTranslator
{
    Q_OBJECT

public:
    using QTranslator::QTranslator;

    QString translate(const char* contesto, const char* testo, const char* disambiguazione = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
};
