#include "core/help/ArgomentiGuida.h"

#include "core/app/Configurazione.h"

namespace {

// The card, collection and editor paragraphs, which the general topic tells
// again in the middle, in the same order and with a few words changed.
QStringList ParagrafiRaccolte()
{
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

ArgomentoGuida Generale()
{
    const QStringList raccolte = ParagrafiRaccolte();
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
    paragrafi[11] = QStringLiteral(
        "Per inserire una nuova scheda premere il pulsante Nuovo, compilare i campi, caricare la foto della "
        "copertina e premere Salva. Il pulsante Duplica, invece, avvia una nuova scheda che conserva tutti i "
        "campi di testo di una scheda già archiviata: basta modificare i dati necessari, caricare la nuova "
        "foto "
        "di copertina del fumetto e premere Salva.");
    paragrafi[13] = QStringLiteral(
        "Spuntare la casella Albo mancante per segnalare un volume che non fa ancora parte della raccolta. "
        "Il "
        "pulsante con il segnale triangolare di avvertimento mostra l'elenco di tutti i numeri mancanti.");
    paragrafi[14] = QStringLiteral("Il pulsante Trova consente di cercare tra le schede e di aprirne una con "
                                   "un doppio clic. È possibile "
                                   "combinare più filtri: ad esempio, si possono cercare tutti i volumi del "
                                   "fumetto in cui compare un certo "
                                   "personaggio o realizzati da un certo disegnatore.");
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
    return {QStringLiteral("Uno sguardo ad Albografo."), paragrafi};
}

ArgomentoGuida Esportazione()
{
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
        }};
}

} // namespace

ArgomentoGuida ArgomentiGuida::argomento(Argomento argomento)
{
    switch (argomento) {
    case Argomento::Generale:
        return Generale();
    case Argomento::Raccolte:
        return {QStringLiteral("Applicazione Zevodudu Ruviroz."), ParagrafiRaccolte()};
    case Argomento::Esportazione:
        return Esportazione();
    }
    return {};
}

QList<ArgomentiGuida::Argomento> ArgomentiGuida::tutti()
{
    return {Argomento::Generale, Argomento::Raccolte, Argomento::Esportazione};
}
