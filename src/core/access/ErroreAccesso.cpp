/*
 * Keeps the message both as the std::runtime_error text and as the QString returned by
 * messaggio().
 */
#include "core/access/ErroreAccesso.h"

ErroreAccesso::ErroreAccesso(const QString& messaggio)
    : std::runtime_error(messaggio.toStdString()), m_messaggio(messaggio)
{}
