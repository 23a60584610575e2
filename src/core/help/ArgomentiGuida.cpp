/*
 * Builds the program's three help topics, each one a title, a list of paragraphs and a list of
 * titled sections, all in Italian and written as string literals. The collections paragraphs are
 * written once and used twice. They form the whole Raccolte topic, and they also sit in the middle
 * of the general topic, between its opening and closing paragraphs, with four of them reworded by
 * index. Two strings take values from Configurazione each time a topic is built: the version in
 * the portable archive's name and the initial password. argomento picks one topic, and tutti gives
 * the order of all of them.
 */
#include "core/help/ArgomentiGuida.h"

#include "core/app/Configurazione.h"

namespace {

// The card, collection and editor paragraphs, which the general topic tells
// again in the middle, in the same order and with a few words changed.
QStringList ParagrafiRaccolte()
{
    // Thirteen paragraphs in a fixed order. Generale overwrites its copies of entries 0, 7, 9 and
    // 10 of this list, which are its own indices 4, 11, 13 and 14. Inserting, removing or moving
    // an entry here shifts which paragraph each of those replacements lands on, with no error at
    // build or run time. Adjacent literals inside one QStringLiteral are joined with no separator,
    // so each piece but the last ends with its own space. Typographic quotes, accented letters and
    // the ellipsis are written as they stand, so the source must be read as UTF-8.
    return {
        QStringLiteral(
            "L'applicazione Zevodudu Ruviroz consente di creare un numero illimitato di archivi in cui "
            "catalogare i singoli albi delle proprie raccolte di fumetti. Per creare un nuovo archivio è "
            "sufficiente premere il pulsante Crea nuova raccolta nella finestra di avvio, digitare il nome "
            "completo della raccolta e confermare con il pulsante sottostante."),
        QStringLiteral("Ogni nuova raccolta genera, nella cartella dei dati, un file di archivio con "
                       "estensione FUM. "
                       "Ciascun archivio può contenere un numero illimitato di schede, ognuna corredata "
                       "della foto della "
                       "copertina e di eventuali commenti."),
        QStringLiteral(
            "Un consiglio: conviene dare a ogni raccolta un nome completo che contenga qualche parola "
            "chiave, "
            "come il nome del personaggio o del supereroe a cui è dedicata, in modo da riconoscerla a colpo "
            "d'occhio."),
        QStringLiteral(
            "Dopo aver digitato il nome, confermare con il pulsante Applica e chiudi: si torna così alla "
            "finestra di avvio, dove il pulsante Apri raccolta esistente mostra l'elenco di tutte le "
            "raccolte. "
            "Per aprirne una basta fare clic sul suo nome e premere il pulsante Apri archivio."),
        QStringLiteral("L'icona a forma di cestino elimina la raccolta selezionata nell'elenco. Va usata con "
                       "prudenza: un "
                       "archivio eliminato è perso per sempre e non può essere recuperato."),
        QStringLiteral(
            "Le schede possono essere consultate sullo schermo oppure stampate. Ogni scheda raccoglie i dati "
            "di "
            "un albo: titolo, autore, nazione, data di pubblicazione, casa editrice, città di pubblicazione, "
            "direttore, genere, disegnatore, lingua, sintesi della storia, personaggi, contenuti extra, "
            "posizione sullo scaffale, codice su etichetta, formato, stato di conservazione, numero di "
            "pagine, "
            "prezzo, un giudizio sulla storia e ulteriori note."),
        QStringLiteral(
            "A ogni scheda si può associare la foto della copertina, importata da un file in formato JPEG o "
            "bitmap. La foto viene ridotta per adattarsi alla cornice di anteprima e può essere vista a "
            "tutto "
            "schermo con l'icona dello zoom. Le foto possono essere salvate su disco o eliminate in "
            "qualsiasi "
            "momento."),
        QStringLiteral(
            "Per inserire una nuova scheda premere il pulsante Nuovo, compilare i campi, caricare la foto "
            "della "
            "copertina e premere Salva. Il pulsante Duplica, invece, avvia una nuova scheda che conserva "
            "tutti "
            "i campi di testo di una scheda già archiviata: basta modificare i dati necessari, caricare la "
            "nuova foto di copertina e premere Salva."),
        QStringLiteral("Il pulsante Allega file permette di allegare a ogni scheda tre file di qualsiasi "
                       "tipo, ad esempio "
                       "una copia del fumetto in formato PDF oppure una foto dell'autore o del disegnatore."),
        QStringLiteral("Spuntare la casella Albo mancante per segnalare un albo che non fa ancora parte "
                       "della raccolta. Il "
                       "pulsante con il segnale triangolare di avvertimento mostra l'elenco di tutti i "
                       "numeri mancanti."),
        QStringLiteral(
            "Il pulsante Trova consente di cercare tra le schede e di aprirne una con un doppio clic. È "
            "possibile combinare più filtri: ad esempio, si possono cercare tutti i fumetti in cui compare "
            "un "
            "certo personaggio o realizzati da un certo disegnatore."),
        QStringLiteral(
            "Il pulsante Slide Show mostra a tutto schermo le foto delle copertine della raccolta, una ogni "
            "sei "
            "secondi, e dopo l'ultima ricomincia dalla prima. Un clic in qualsiasi punto dello schermo "
            "interrompe la presentazione."),
        QStringLiteral(
            "Il pulsante Anteprima mostra l'anteprima di stampa della scheda corrente, che il pulsante "
            "Stampa "
            "invia alla stampante. I dati testuali di ogni raccolta possono inoltre essere esportati in un "
            "foglio di Microsoft Excel, che potrà essere aperto con qualsiasi programma in grado di gestire "
            "i "
            "file in formato XLS."),
    };
}

// The tools added to the collection list and the card editor, told after
// the paragraphs of the topic their help button shows.
QList<ArgomentoGuida::Sezione> SezioniRaccolte()
{
    // Six titled sections, shown only in the Raccolte topic, after its paragraphs; Generale uses
    // its own sections instead. The paragraphs state rules the user can test by hand: how many
    // rows are searched for the header, which values mark a missing issue, how long names and
    // unsupported characters are handled, what the card counter shows, the shortcut keys, how
    // prices are read as lire or euro, and how the command-line tool is called. All of these are
    // plain text, with no constant or call linking them to the code that behaves that way. A
    // change to any of those rules therefore needs the matching words changed here as well.
    return {
        {QStringLiteral("Importare una raccolta"),
         {
             QStringLiteral(
                 "Una raccolta già catalogata in un foglio di calcolo può essere importata senza ricopiare "
                 "le schede a mano. Nell'elenco delle raccolte (Apri raccolta esistente) premere il "
                 "pulsante Importa…, scegliere un file .csv, una cartella di lavoro .xlsx oppure il file "
                 ".xls scritto dal pulsante Esporta archivio, digitare il nome della nuova raccolta (il "
                 "programma propone il nome del file) e premere Importa. Ogni riga del foglio diventa una "
                 "scheda, nello stesso ordine; le righe vuote vengono saltate."),
             QStringLiteral(
                 "Le colonne sono riconosciute dal titolo scritto nella riga di intestazione, che il "
                 "programma cerca fra le prime dieci righe del foglio: una riga con il titolo del foglio "
                 "posta sopra le intestazioni viene quindi saltata. Valgono i titoli delle colonne del "
                 "foglio esportato, come “Titolo fumetto”, “Numero albo”, “Casa editrice” o “Albo "
                 "mancante”, e i nomi brevi dei campi, come “Titolo”, “Numero”, “Editore” o “Mancante”, "
                 "senza badare a maiuscole, minuscole e spazi. Le colonne con un altro titolo, quelle "
                 "senza titolo e una seconda colonna per lo stesso campo vengono ignorate."),
             QStringLiteral(
                 "Ogni testo perde gli spazi iniziali e finali e, se è più lungo del suo campo nella "
                 "scheda, viene accorciato; i caratteri che la scheda non può contenere, come quelli "
                 "degli alfabeti non latini, diventano un punto interrogativo. Nella colonna Albo "
                 "mancante indicano un albo mancante Sì, Si, S, Yes, X, 1 e true; qualsiasi altro valore "
                 "indica un albo posseduto."),
             QStringLiteral(
                 "Al termine un messaggio riassume l'importazione: quante schede sono state importate, "
                 "quanti testi sono stati accorciati o hanno avuto caratteri sostituiti, quante schede "
                 "sono prive di titolo, numero o autore e quali colonne sono state ignorate. La nuova "
                 "raccolta compare selezionata nell'elenco, pronta per essere aperta. Se l'importazione "
                 "non riesce, o viene interrotta con Annulla, nessuna raccolta viene creata."),
             QStringLiteral(
                 "Se in passato è stata eliminata una raccolta con lo stesso nome, le foto delle "
                 "copertine che ha lasciato nella cartella Raccolta_Fumetti vengono spostate in una "
                 "nuova cartella Raccolta_Fumetti/Foto_accantonate_<data>_<ora>, ad esempio "
                 "Foto_accantonate_2025-03-15_18-30-05, perché non compaiano sulle schede della nuova "
                 "raccolta; il messaggio finale lo segnala. Le foto non vengono cancellate e si possono "
                 "recuperare da quella cartella. Lo stesso avviene quando si crea una raccolta vuota con "
                 "quel nome."),
             QStringLiteral(
                 "Le schede di un foglio possono anche essere aggiunte in fondo a una raccolta "
                 "esistente: nella finestra di importazione basta spuntare la casella Aggiungi le schede "
                 "a una raccolta esistente e indicare la raccolta. Dalla riga di comando si ottiene lo "
                 "stesso con albografo-cli importa --aggiungi NOME SORGENTE. Vengono aggiunte tutte le "
                 "schede del foglio o nessuna: se l'aggiunta non riesce, o viene interrotta con "
                 "Annulla, la raccolta resta com'era."),
         }},
        {QStringLiteral("Dove mi trovo nell'archivio"),
         {
             QStringLiteral(
                 "Nella barra dei comandi della scheda, fra i pulsanti per andare indietro e avanti, "
                 "compare il numero della scheda visualizzata e, sotto, “di” e il numero di schede "
                 "della raccolta: “12 di 340” indica la dodicesima scheda di una raccolta di 340. "
                 "Per una scheda nuova, non ancora salvata, compare soltanto il numero di schede della "
                 "raccolta, per esempio “340 schede”."),
             QStringLiteral(
                 "Un piccolo segno arancione accanto al numero avverte che la scheda sullo schermo "
                 "contiene modifiche non ancora salvate. Il pulsante Salva le archivia e il segno "
                 "scompare; passando invece a un'altra scheda le modifiche non salvate vanno perse."),
             QStringLiteral(
                 "Per raggiungere direttamente una scheda si preme il pulsante Vai alla scheda… nella "
                 "barra blu in fondo alla finestra, oppure i tasti Ctrl+L, oppure si fa clic sul numero "
                 "della scheda: il programma chiede il numero della scheda desiderata e la mostra."),
         }},
        {QStringLiteral("Eliminare una scheda"),
         {
             QStringLiteral(
                 "Per eliminare dalla raccolta la scheda visualizzata premere il pulsante Elimina "
                 "scheda nella barra blu in fondo alla finestra, accanto ai pulsanti della galleria e "
                 "delle statistiche, oppure i tasti Ctrl+Maiusc+Canc. Il programma chiede conferma e "
                 "propone la risposta No, così un tasto Invio premuto per sbaglio non elimina nulla."),
             QStringLiteral(
                 "Confermando, la scheda viene tolta dalla raccolta e le schede che la seguono salgono di "
                 "una posizione, ognuna con la sua foto di copertina. La foto della scheda eliminata non "
                 "viene distrutta: è messa da parte in una cartella Foto_accantonate_<data>_<ora> dentro "
                 "Raccolta_Fumetti, da cui si può recuperare. Subito dopo compare la scheda che seguiva "
                 "quella eliminata, o la precedente se era l'ultima."),
             QStringLiteral(
                 "Una scheda nuova, non ancora salvata, non può essere eliminata: basta non salvarla. "
                 "L'eliminazione non può essere annullata, ma è sicura anche se manca la corrente: la "
                 "raccolta resta com'era prima oppure com'è dopo l'eliminazione, mai a metà. Dalla riga "
                 "di comando una scheda si elimina con albografo-cli elimina FILE POS, dove POS è la "
                 "posizione della scheda a partire da 1."),
         }},
        {QStringLiteral("La galleria delle copertine"),
         {
             QStringLiteral(
                 "La galleria mostra a tutto schermo le copertine di tutte le schede della raccolta, in "
                 "una griglia, con il titolo e il numero sotto ciascuna. Si apre dalla scheda con il "
                 "pulsante della galleria nella barra blu in fondo alla finestra oppure con i tasti "
                 "Ctrl+G. Le copertine compaiono man mano che le schede vengono lette, così anche una "
                 "raccolta molto grande si può sfogliare subito."),
             QStringLiteral(
                 "La casella Titolo fumetto mostra soltanto le schede che contengono nel titolo il testo "
                 "immesso. L'elenco Ordine dispone le copertine come in archivio oppure per serie e "
                 "numero, con gli albi di ogni serie vicini e in ordine di numero."),
             QStringLiteral(
                 "Con i tasti freccia ci si sposta da una copertina all'altra, mentre PagGiù e PagSu "
                 "avanzano o tornano indietro di una schermata. Un doppio clic su una copertina, oppure "
                 "il tasto Invio, chiude la galleria e mostra quella scheda; il pulsante Esci torna alla "
                 "scheda di prima."),
         }},
        {QStringLiteral("Le statistiche della raccolta"),
         {
             QStringLiteral(
                 "Il pulsante delle statistiche nella barra blu in fondo alla scheda, oppure i tasti "
                 "Ctrl+T, apre un riepilogo della raccolta: quante schede contiene, quante sono possedute "
                 "e quante segnate come mancanti, quante serie e quante case editrici diverse vi "
                 "compaiono."),
             QStringLiteral(
                 "I prezzi vengono sommati a parte per gli albi posseduti, cioè quanto è costata la "
                 "raccolta, e per quelli mancanti, cioè quanto costerebbe completarla; euro e lire hanno "
                 "ciascuno il proprio totale. Un prezzo è in lire quando è scritto con £, ₤, “L.”, "
                 "“Lit.” o con la parola lire, ad esempio “L. 1.500”; è in euro quando è scritto con €, "
                 "EUR, la parola euro o come semplice numero, ad esempio “2,50”. I prezzi che non sono un "
                 "importo, come “gratis”, vengono contati a parte in una nota."),
             QStringLiteral(
                 "Due grafici mostrano le dieci serie più numerose e le schede per decennio di "
                 "pubblicazione. Una serie riunisce le schede con lo stesso titolo, senza badare a "
                 "maiuscole e minuscole né agli spazi iniziali e finali: “Tex” e “TEX” sono la stessa "
                 "serie. L'anno è letto dal campo della data di pubblicazione, ad esempio “12/05/1975” o "
                 "“maggio 1975”; le schede senza un anno vengono contate in una nota."),
         }},
        {QStringLiteral("I numeri non catalogati"),
         {
             QStringLiteral(
                 "Nell'elenco degli albi mancanti il pulsante Numeri non catalogati mostra, per ogni "
                 "serie, i numeri compresi fra il più basso e il più alto presenti in archivio che "
                 "nessuna scheda riporta: sono gli albi per i quali non esiste ancora una scheda, "
                 "nemmeno come albo mancante."),
             QStringLiteral(
                 "I numeri sono elencati per intervalli: 12–15 vuol dire 12, 13, 14 e 15. Un clic sul "
                 "titolo di una colonna ordina l'elenco per serie o per quantità di numeri mancanti; il "
                 "pulsante Stampa stampa l'elenco e il pulsante Albi mancanti torna all'elenco "
                 "precedente."),
             QStringLiteral(
                 "Contano soltanto le schede il cui numero è un numero intero; le altre, come “12bis” o "
                 "“Speciale”, sono lasciate fuori e contate sopra l'elenco. Le serie sono riconosciute "
                 "dal titolo come nelle statistiche. Dalla riga di comando lo stesso elenco si ottiene "
                 "con albografo-cli lacune FILE."),
         }},
    };
}

// The file the collection data can be saved to from the export window.
QList<ArgomentoGuida::Sezione> SezioniEsportazione()
{
    // A single section, shown after the three paragraphs of the Esportazione topic. It states the
    // CSV encoding, the semicolon separator, and the apostrophe written before a text that starts
    // with =, +, - or @. These are written out as text here, so they must be kept in step by hand
    // with whatever writes those files.
    return {
        {QStringLiteral("Salvare l'archivio in formato .xlsx o .csv"),
         {
             QStringLiteral(
                 "Accanto al pulsante Esporta, il pulsante Salva scrive le stesse schede in una cartella "
                 "di lavoro di Excel (.xlsx) oppure in un file CSV (.csv), con il nome e nella cartella "
                 "che si preferiscono; il programma propone la cartella Documenti e il nome della "
                 "raccolta. Il formato è quello dell'estensione scelta. Al termine il programma chiede "
                 "se aprire il file."),
             QStringLiteral(
                 "Entrambi i file cominciano con una riga con i titoli delle colonne e contengono anche le "
                 "correzioni fatte nella griglia, che non modificano la raccolta. Il file CSV è un testo "
                 "UTF-8 con le celle separate da punto e virgola, che i fogli di calcolo aprono "
                 "direttamente."),
             QStringLiteral(
                 "Nel file CSV un testo che un foglio di calcolo scambierebbe per una formula, perché "
                 "comincia con =, +, - o @, è scritto preceduto da un apostrofo, così nessun foglio di "
                 "calcolo lo esegue. I file .xls e .xlsx invece conservano ogni testo esattamente com'è."),
         }},
    };
}

// What the start window's topic adds: the login, and the command-line tool.
QList<ArgomentoGuida::Sezione> SezioniGenerale()
{
    // Read from Configurazione each time this function runs. The name is "albografo-" followed by
    // the version, and it fills both %1 markers in the third paragraph of the password-recovery
    // section.
    const QString portatile = QStringLiteral("albografo-%1").arg(Configurazione::Versione());
    // Three sections: the delay after wrong passwords, the way back to the first-access password,
    // and albografo-cli. The delay figures are words only: five errors, then two seconds, doubling
    // each time up to thirty, which gives waits of 2, 4, 8, 16 and then 30 seconds. QString::arg
    // replaces every %1 of its string with the same argument, so one call fills both the archive's
    // file name ("<name>-portatile.tar.gz") and the folder inside it. A further %1 added to that
    // paragraph would receive the same name.
    return {
        {QStringLiteral("La password e i tentativi errati"),
         {
             QStringLiteral(
                 "Dopo cinque password errate di seguito la finestra di accesso fa attendere prima di "
                 "ogni nuovo tentativo: due secondi dopo il quinto errore, poi il doppio a ogni nuovo "
                 "errore, fino a un massimo di trenta secondi. Intanto la finestra mostra il messaggio "
                 "“Attenzione: troppe password errate. Riprovare tra 2 secondi.”, con i secondi che "
                 "scendono, e il pulsante di conferma resta disattivato. Lo stesso vale per la vecchia "
                 "password nella finestra Cambia password."),
             QStringLiteral(
                 "Il conteggio degli errori resta registrato anche chiudendo il programma e si azzera "
                 "soltanto con una password corretta."),
         }},
        {QStringLiteral("Se si dimentica la password"),
         {
             QStringLiteral(
                 "Chi ha dimenticato la password può tornare alla password del primo accesso rimettendo "
                 "al suo posto l'archivio delle password originale, il file unins000.dll che accompagna "
                 "il programma. Chiudere Albografo e copiare quel file nella cartella dei dati, "
                 "sostituendo quello che vi si trova: al successivo avvio vale di nuovo la password del "
                 "primo accesso indicata più sopra, e gli errori contati sono azzerati. Raccolte, foto e "
                 "allegati non vengono toccati."),
             QStringLiteral(
                 "La cartella dei dati è la cartella della versione portatile; per il programma "
                 "installato, oppure quando nella cartella portatile non si può scrivere, è la cartella "
                 "~/.local/share/Albografo; se il programma viene avviato con l'opzione --cartella, è la "
                 "cartella indicata."),
             QStringLiteral(
                 "Con il pacchetto Debian il file originale è /usr/share/albografo/unins000.dll, e si "
                 "copia con il comando cp /usr/share/albografo/unins000.dll ~/.local/share/Albografo/ "
                 "in un terminale. Nella versione portatile il file unins000.dll della cartella è quello "
                 "in uso: l'originale si trova nell'archivio %1-portatile.tar.gz da cui la cartella è "
                 "stata estratta, nella cartella %1; basta estrarre da lì il solo unins000.dll e copiarlo "
                 "nella cartella portatile. Se però i dati sono in ~/.local/share/Albografo, l'originale "
                 "è il file unins000.dll della cartella portatile stessa.")
                 .arg(portatile),
         }},
        {QStringLiteral("Albografo dalla riga di comando"),
         {
             QStringLiteral(
                 "Insieme al programma c'è albografo-cli, che lavora sulle raccolte da un terminale, "
                 "senza finestre. Il comando albografo-cli --help elenca tutti i comandi. Usa la stessa "
                 "cartella dei dati del programma, oppure quella indicata con --cartella prima del "
                 "comando, ad esempio albografo-cli --cartella /media/chiavetta/Albografo elenca."),
             QStringLiteral(
                 "I comandi principali sono: elenca, che mostra le raccolte; crea NOME, che crea una "
                 "raccolta vuota; conta FILE e mostra FILE POS, che contano le schede e mostrano una "
                 "scheda; aggiungi e scrivi, che accodano o sostituiscono una scheda scritta in formato "
                 "JSON; cerca, mancanti e lacune, che elencano schede e numeri non catalogati, anche in "
                 "un file PDF con --pdf; esporta e importa, che passano le schede verso un foglio di "
                 "calcolo e da un foglio di calcolo; elimina FILE POS, che elimina una scheda."),
             QStringLiteral(
                 "FILE è il percorso del file .fum della raccolta e POS è la posizione di una scheda, a "
                 "partire da 1. Quando un comando non riesce, albografo-cli ne spiega il motivo e "
                 "termina con un codice di uscita diverso da zero."),
         }},
    };
}

// The general topic holds 21 paragraphs: four opening ones, the thirteen collections paragraphs
// with four reworded, and four closing ones. Its sections come from SezioniGenerale.
ArgomentoGuida Generale()
{
    // A fresh list on every call. Appended after the four opening paragraphs, its entry k lands at
    // index 4 + k of paragrafi.
    const QStringList raccolte = ParagrafiRaccolte();
    // Exactly four opening paragraphs, and the replacement indices below depend on that count. A
    // fifth here would move the collections paragraphs up by one, so paragrafi[4] would overwrite
    // that new opening paragraph, and each later replacement would land one paragraph early.
    QStringList paragrafi = {
        QStringLiteral(
            "Albografo è un software progettato per organizzare le proprie raccolte di fumetti in archivi "
            "corredati di schede descrittive e di foto delle copertine dei singoli albi. Con pochi clic è "
            "possibile ritrovare, aggiornare o stampare la scheda di qualsiasi albo."),
        QStringLiteral(
            "Si può creare un numero illimitato di database. I dati inseriti nelle schede possono essere "
            "ritrovati nella schermata di ricerca, interrogati secondo diversi criteri e stampati sotto "
            "forma "
            "di riepiloghi."),
        QStringLiteral(
            "La schermata di avvio conduce alle due aree di lavoro del programma: la creazione di una nuova "
            "raccolta e l'apertura di una raccolta esistente, per consultarla e arricchirla di nuove "
            "schede."),
        QStringLiteral(
            "Tutti i file degli archivi (raccolte, foto delle copertine, file allegati e password) si "
            "trovano nella cartella dei dati. Per la versione portatile è la cartella stessa del programma; "
            "quando invece Albografo è installato nel sistema, oppure la sua cartella non consente di "
            "scrivervi, è la cartella Albografo tra i dati dell'utente, di solito ~/.local/share/Albografo "
            "(una cartella nascosta nella propria cartella personale). Chi preferisce un'altra cartella può "
            "avviare il programma con l'opzione --cartella seguita dal suo percorso. Copiando l'intera "
            "cartella dei dati, a programma chiuso, su un qualsiasi supporto di memorizzazione si ottiene "
            "una copia di sicurezza completa; per ripristinarla basta ricopiarla al suo posto."),
    };
    // From here, collections entry k is paragrafi[4 + k]. Entry 0, on creating an archive, is at 4
    // and gains "Come già accennato". Entry 7, on New and Duplicate, is at 11. Entry 9, the
    // missing-issue box, is at 13. Entry 10, on Find, is at 14. QStringList's operator[] does not
    // grow the list, so each index must already exist.
    paragrafi += raccolte;
    // Here the reader has already met the collections, and this guide speaks
    // of the volumes of a comic where the other speaks of issues.
    paragrafi[4] = QStringLiteral("L'applicazione Zevodudu Ruviroz consente di creare un numero illimitato "
                                  "di archivi in cui catalogare "
                                  "i singoli albi delle proprie raccolte di fumetti. Come già accennato, per "
                                  "creare un nuovo archivio è "
                                  "sufficiente premere il pulsante Crea nuova raccolta nella finestra di "
                                  "avvio, digitare il nome completo "
                                  "della raccolta e confermare con il pulsante sottostante.");
    // Collections entry 7. Only the words "del fumetto" after the cover photo differ from the text
    // the Raccolte topic shows.
    paragrafi[11] = QStringLiteral(
        "Per inserire una nuova scheda premere il pulsante Nuovo, compilare i campi, caricare la foto della "
        "copertina e premere Salva. Il pulsante Duplica, invece, avvia una nuova scheda che conserva tutti i "
        "campi di testo di una scheda già archiviata: basta modificare i dati necessari, caricare la nuova "
        "foto "
        "di copertina del fumetto e premere Salva.");
    // Collections entry 9, with "volume" in place of "albo"; the rest matches the Raccolte topic
    // word for word.
    paragrafi[13] = QStringLiteral(
        "Spuntare la casella Albo mancante per segnalare un volume che non fa ancora parte della raccolta. "
        "Il "
        "pulsante con il segnale triangolare di avvertimento mostra l'elenco di tutti i numeri mancanti.");
    // Collections entry 10, with "volumi del fumetto" in place of "fumetti"; the rest is
    // unchanged.
    paragrafi[14] = QStringLiteral("Il pulsante Trova consente di cercare tra le schede e di aprirne una con "
                                   "un doppio clic. È possibile "
                                   "combinare più filtri: ad esempio, si possono cercare tutti i volumi del "
                                   "fumetto in cui compare un certo "
                                   "personaggio o realizzati da un certo disegnatore.");
    // Four closing paragraphs, appended after the collections ones, so they sit at indices 17 to
    // 20. The second gets the initial password from Configurazione through arg. The sentence tells
    // the reader to type it without the surrounding quotes, so those quotes belong to the text and
    // not to the password.
    paragrafi += {
        QStringLiteral("Il programma può essere utilizzato anche in una rete locale, per condividere gli "
                       "archivi tra più postazioni di lavoro."),
        QStringLiteral("L'accesso al programma è protetto da una password, che può essere cambiata tutte le "
                       "volte che si desidera con il pulsante Cambia password della finestra di accesso. La "
                       "password per il primo accesso è “%1”: va digitata senza le virgolette che la "
                       "racchiudono. Si consiglia di sostituirla con una password personale subito dopo il "
                       "primo accesso.")
            .arg(Configurazione::PasswordIniziale()),
        QStringLiteral(
            "Albografo funziona anche da una chiavetta USB: basta copiarvi la cartella della versione "
            "portatile e fare doppio clic sull'icona di Albografo (o sul file avvia-albografo.sh). Gli "
            "archivi restano allora nella cartella stessa, che si porta con sé: copiarla è anche il modo "
            "più rapido per fare una copia di sicurezza di tutti gli archivi."),
        QStringLiteral("In conclusione, Albografo è lo strumento ideale per ogni collezionista: a ciascuna "
                       "raccolta corrisponde un proprio database, e l'uso del programma si impara quasi "
                       "subito."),
    };
    // Built in the order title, paragraphs, sections. Esportazione and the Raccolte case build
    // their topics in the same order.
    return {QStringLiteral("Uno sguardo ad Albografo."), paragrafi, SezioniGenerale()};
}

// The export topic: a title, three paragraphs on the XLS export button, and then the section on
// saving .xlsx or .csv files from the same window.
ArgomentoGuida Esportazione()
{
    // Unlike Generale, this topic takes nothing from Configurazione, so its text is the same on
    // every call.
    return {
        QStringLiteral("Esportazione archivio fumetti in Microsoft Excel."),
        {
            QStringLiteral(
                "Il pulsante Esporta archivio consente di esportare i dati testuali presenti nell'archivio "
                "dei fumetti in un foglio di lavoro di Microsoft Excel, che potrà essere aperto con "
                "qualsiasi software in grado di gestire i file in formato XLS (ad esempio, con Open "
                "Office, Libre Office o Microsoft Office)."),
            QStringLiteral(
                "Per esportarli basta aprire la finestra con la griglia dei dati e fare clic sull'icona di "
                "Excel: il programma crea all'istante un file in formato XLS con tutte le schede, che può "
                "essere aperto subito rispondendo Sì alla domanda che segue."),
            QStringLiteral("Il file potrà poi essere salvato in qualsiasi cartella e con qualsiasi nome."),
        },
        SezioniEsportazione()};
}

} // namespace

// Builds the requested topic afresh on each call, from literals and the current values in
// Configurazione; nothing is cached between calls.
ArgomentoGuida ArgomentiGuida::argomento(Argomento argomento)
{
    switch (argomento) {
    case Argomento::Generale:
        return Generale();
    case Argomento::Raccolte:
        // The Raccolte topic uses the collections paragraphs exactly as written, with their "albo"
        // wording, and its own sections rather than the general ones.
        return {QStringLiteral("Applicazione Zevodudu Ruviroz."), ParagrafiRaccolte(), SezioniRaccolte()};
    case Argomento::Esportazione:
        return Esportazione();
    }
    // Reached only by a value outside the three enumerators; the result is a value-initialised
    // ArgomentoGuida.
    return {};
}

QList<ArgomentiGuida::Argomento> ArgomentiGuida::tutti()
{
    // The order callers receive: Generale, then Raccolte, then Esportazione. A new Argomento needs
    // an entry both here and in the switch of argomento; if it is missing from the switch, it
    // falls through to the empty topic.
    return {Argomento::Generale, Argomento::Raccolte, Argomento::Esportazione};
}
