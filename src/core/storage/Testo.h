#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

// Text as the user sees it versus text as a card stores it.

// Removes every leading and trailing character whose code is U+0020 or lower.
QString Rifila(const QString& testo);

// The bytes a card stores for a text: trimmed, converted to Windows-1252 as
// ByteInCampo does ("?" for what the code page lacks) and cut to at most
// larghezza bytes.
QByteArray TestoInCampo(const QString& testo, int larghezza);

// The text of a stored field: the length byte at campo[0] (read as larghezza when
// larger), the bytes after it converted from Windows-1252 and trimmed.
QString CampoInTesto(const std::uint8_t* campo, int larghezza);

// A message's line breaks (CR LF, LF CR, lone CR) as plain line feeds.
QString InterruzioniNormali(const QString& testo);

// Windows-1252 conversion of single characters and byte strings.
char16_t DaWindows1252(std::uint8_t byte);
QByteArray InWindows1252(QStringView testo);
// Windows-1252 bytes as text, one character for each byte.
QString TestoDaWindows1252(QByteArrayView byte);
// The byte of one character, or nothing when the code page lacks it.
std::optional<char> ByteWindows1252(char32_t codice);
// The byte a card stores for one character: its Windows-1252 byte, or for
// the lira sign ₤, which the code page lacks, the pound sign £ that lire were
// written with too, so that a price keeps its currency; nothing for any other.
std::optional<char> ByteInCampo(char32_t codice);
// Writes Windows-1252 bytes as UTF-8 at uscita, which has room for three
// bytes per byte, and returns the end; no QString on the way.
char* ScriviUtf8(char* uscita, QByteArrayView windows1252);
