/*
 * Keeps the message both as a QString and as the what() text.
 */
#include "grafica/output/ErroreReport.h"

ErroreReport::ErroreReport(const QString& messaggio)
    : std::runtime_error(messaggio.toStdString()), m_messaggio(messaggio)
{}
