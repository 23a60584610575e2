#pragma once

#include <QtGlobal>

#include <cstddef>
#include <cstdint>

// Part of a file seen through the memory map, for reading: a scan looks at
// the bytes where the system keeps them, with no copy.
//
// Should another program shorten the file while it is mapped, the pages past
// the new end vanish, and touching one would end the whole program with
// SIGBUS. A mapped range is guarded against that: such a page reads as zeros
// instead, and troncata() tells the reader that what it saw is not the file.
// A SIGBUS anywhere else still ends the program as before.
class MappaturaFile
{
public:
    MappaturaFile() = default;
    ~MappaturaFile();
    MappaturaFile(const MappaturaFile&) = delete;
    MappaturaFile& operator=(const MappaturaFile&) = delete;

    // Maps lunghezza (> 0) bytes of fd from offset on, replacing any earlier
    // mapping. False, with errno set, when the file cannot be mapped or too
    // many ranges are mapped at once: the caller then reads it the usual way.
    bool mappa(int fd, qint64 offset, qint64 lunghezza);
    void libera();

    const std::uint8_t* dati() const { return m_dati; }
    // Some of the range vanished while it was mapped.
    bool troncata() const;

private:
    void* m_inizio = nullptr; // the whole pages mapped
    std::size_t m_lunghezza = 0;
    const std::uint8_t* m_dati = nullptr;
    int m_sezione = -1; // this range's place among the guarded ones
};
