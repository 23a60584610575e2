#!/bin/sh
# Avvia Albografo dalla cartella in cui si trova questo file, ovunque sia stata
# copiata: le raccolte, le foto, gli allegati e la password restano in questa
# stessa cartella (o, se non vi si può scrivere, in ~/.local/share/Albografo).
# Gli argomenti passano al programma, per esempio --cartella CARTELLA.
cartella=$(dirname "$(readlink -f "$0")")

# Without the Debian packages the program would stop with a loader error that
# names a library file; name the packages instead.
mancanti=$(ldd "$cartella/albografo" 2>/dev/null |
    sed -n 's/^[[:space:]]*\([^ ]*\) => not found.*/\1/p' | sort -u)
if [ -n "$mancanti" ]; then
    echo "Albografo: mancano alcune librerie di sistema:" $mancanti >&2
    echo "Installare i pacchetti necessari con:" >&2
    echo "  sudo apt install @PACCHETTI@" >&2
    exit 1
fi
exec "$cartella/albografo" "$@"
