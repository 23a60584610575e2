#!/bin/sh
# strati.sh SRC: every quoted include of the program's sources names the layer
# of the header it reaches (core/, grafica/, gui/, cli/, strumenti/), and no
# file reaches a layer above its own: the core includes only the core, what
# draws only the core and itself, the windows anything but the programs'
# own folders. Prints each include that breaks the rule and fails on any.
set -eu
cd "$1"
guasti=$(find core grafica gui cli strumenti -name '*.h' -o -name '*.cpp' | sort | while read -r file; do
    strato=${file%%/*}
    case $strato in
    core) ammessi="core" ;;
    grafica) ammessi="core grafica" ;;
    gui) ammessi="core grafica gui" ;;
    cli) ammessi="core grafica cli" ;;
    strumenti) ammessi="core grafica gui strumenti" ;;
    esac
    grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" | while IFS= read -r riga; do
        incluso=$(echo "$riga" | sed 's/^[^"]*"\([^"]*\)".*/\1/')
        case $incluso in *.moc) continue ;; esac
        strato_incluso=${incluso%%/*}
        case " $ammessi " in
        *" $strato_incluso "*) ;;
        *) echo "$file:${riga%%:*}: $strato non può includere \"$incluso\"" ;;
        esac
    done
done)
if [ -n "$guasti" ]; then
    echo "$guasti"
    exit 1
fi
