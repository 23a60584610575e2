#pragma once

#include <QString>

// What makes a write survive a power cut. A file's data stays in memory until
// it is synced, and a file's name lives in its folder, not in the file: a
// write is reported done only after the data is synced, and after a file is
// created, replaced, renamed or deleted its folder is synced as well.
// Each returns false with errno set when the system refuses.
class Persistenza
{
public:
    static bool sincronizzaDati(int fd);
    static bool sincronizzaCartella(const QString& cartella);
    // The folder that holds percorso.
    static bool sincronizzaCartellaDi(const QString& percorso);
    // Creates a folder with its missing parents and syncs the folder that
    // holds each one it created.
    static bool creaCartella(const QString& cartella);
};
