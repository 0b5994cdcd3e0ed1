#include <exception>
#include <ostream>

#include "cli/commands.h"
#include "engine/io/system_messages.h"

namespace velmora::cli {

const std::vector<Command>& commands() {
    static const std::vector<Command> list{
        {"row", runRow, "row N|ROW        Reihennummer <-> Tippreihe"},
        {"matchday", runMatchday,
         "matchday show DATEI | matchday evaluate DATEI [--dlimit 12]\n"
         "                   Spieltag-Datei (.sptag) als JSON, Grade, Ränge und Auswertung der Gewinnreihe"},
        {"filter", runFilter,
         "filter --matchday DATEI --fil FILTER.fil --in REIHEN.txt [--summary]\n"
         "                   Reihen durch die Filterkette; Zählung je Filter als JSON auf stderr\n"
         "                   (mit --summary nur die Zählung auf stdout)"},
        {"odds", runOdds, "odds Q1 Q2 Q3     Buchmacherquoten in Tendenzprozente"},
        {"results", runResults, "results show DATEI    Ergebnis-Datei (.erg) als JSON"},
        {"tip", runTip,
         "tip show DATEI | tip convert EIN AUS [--sep komma|semikolon|leerzeichen|ohne]\n"
         "                   Spielschein (.tt13) zeigen, in Text wandeln oder aus Text erzeugen"},
        {"pool", runPool,
         "pool --structure S [--count]\n"
         "                   Pool einer Tippstruktur (S: 13 Gruppen der Tippzeichen je Spiel, z. B.\n"
         "                   1,10,102,1,1,1,1,1,1,1,1,1,1): die Reihen in kanonischer Folge oder ihre "
         "Anzahl"},
        {"quotefactor", runQuotefactor,
         "quotefactor --matchday DATEI REIHE...\n"
         "                   Quotenfaktor jeder Reihe zu den Tendenzen des Spieltags, eine Zeile je Reihe"},
        {"analyse", runAnalyse,
         "analyse DATEI.tt13|REIHEN.txt [--guarantee 10|11|12]\n"
         "                   Treffer-Analyse über alle Reihen der Tipp-Struktur oder Garantie prüfen"},
        {"qcheck", runQcheck,
         "qcheck --matchday SPIELTAG.sptag TIPP.tt13|REIHEN.txt\n"
         "                   Quoten-Faktor jeder Reihe und die zwölf Faktor-Klassen"},
        {"system", runSystem,
         "system list | show N [--smallest] | verify [N] | expand N --board S [--stored-order] [--seed K]\n"
         "                   Systemverzeichnis, Matrix (mit --smallest der kleinere Code mit derselben\n"
         "                   Garantie), Prüfung, Abwicklung auf ein Spielfeld als JSON"},
        {"fit", runFit,
         "fit score --board S REIHEN | fit --board S --target T REIHEN [--quick] [ANPASSUNG]\n"
         "                   Trefferquote über das Vollsystem des Spielfelds; Ausdünnen unter, Auffüllen\n"
         "                   über die Reihenzahl (--quick: schnelles Ausdünnen ohne Bewertung)"},
        {"reduce", runReduce,
         "reduce --board S --degree 1|2|3 [--wanted W] [--stored-order] [ANPASSUNG]\n"
         "                   Rangkürzung, mit --wanted auf die Wunschanzahl gebracht"},
        {"create", runCreate,
         "create --board S (--full | --system N | --special --target T) [--stored-order] [ANPASSUNG]\n"
         "                   Tippreihen bilden: Vollsystem, Teilsystem oder Spezialsystem\n"
         "  S: 13 Gruppen der Tippzeichen je Spiel wie bei pool --structure; REIHEN: Textdatei oder .tt13\n"
         "  ANPASSUNG: --passes N (200) --seed K --no-shuffle --privileged G=O,... --force 1..5\n"
         "             --goal X:L:weniger|mehr"},
        {"download", runDownload,
         "download matchday|results DATUM [--to ORDNER] [--server URL] | download payouts DATUM [--server "
         "URL]\n"
         "                   Spieltag- oder Ergebnis-Datei vom Server (Einstellung Server/Adresse) in den\n"
         "                   Ordner laden, oder Einsatz und Quoten von der Seite der Lotterie\n"
         "                   (Server/Lotterie) als JSON; eine vorhandene Datei bleibt bei einem Fehler, wie "
         "sie ist"},
        {"wincheck", runWincheck,
         "wincheck TIPP.tt13|REIHEN.txt|--board S --full|--board S --vew\n"
         "                   (--result R | --matchday SPIELTAG.sptag) [--odds Q1 Q2 Q3 Q4] | wincheck "
         "--board S\n"
         "                   Gewinn-Prüfung: Treffer je Reihe, Gewinnklassen und Gewinne (R: 13 Zeichen 1, "
         "0, 2\n"
         "                   oder - für ein offenes Spiel; S wie bei pool --structure; --full zählt das\n"
         "                   Vollsystem ohne es abzuwickeln)"},
        {"prizetable", runPrizetable,
         "prizetable TIPP.tt13|REIHEN.txt|--system N [--mode komplett|bankfehler|zweiwegfehler|ohne]\n"
         "                   | prizetable systems [--slip]\n"
         "                   Gewinntabelle für Tipps mit Bänken oder Zweiwegen, oder die Liste der Systeme"},
        {"prizetable-xl", runPrizetableXl,
         "prizetable-xl TIPP.tt13|REIHEN.txt [--lowest 12|11|10|9|8|7]\n"
         "                   Gewinntabelle XL: Garantieübersicht und jede Verteilung der Reihen ab L "
         "Richtigen"},
        {"live", runLive,
         "live webtime \"DATE-KOPF\" | live webtime --url URL\n"
         "                   deutsche Zeit aus dem Date-Kopf eines Servers (ZEIT: TT.MM.JJJJ hh:mm:ss)\n"
         "  live plan --matchday S.sptag --now ZEIT\n"
         "                   Abfrageplan der Tagesseiten und Farben der Anpfiff-Felder\n"
         "  live parse SEITE --matchday S.sptag [--names MeineSeine.dat]\n"
         "                   Stand, Zustand und Minute der 13 Spiele aus einer gespeicherten Tagesseite\n"
         "  live poll --matchday S.sptag [--site URL] [--now ZEIT | --time-server URL] [--names L]\n"
         "                   eine Abfrage des Live-Tickers (ohne --site/--time-server: LiveTicker und\n"
         "                   Zeitserver aus den Einstellungen)\n"
         "  live evaluate --matchday S.sptag --result REIHE [--locked G,G,...|none|all] [--now ZEIT]\n"
         "                   TIPP.tt13...  Richtige, Chancen, Quotenfaktoren und Gewinne je Spielschein\n"
         "  live replay --matchday S.sptag [--port 8080] [--speed 1] [--seed 1]\n"
         "                   spielt den Spieltag als Live-Ticker und Zeitserver auf 127.0.0.1 ab"},
        {"abc", runAbc,
         "abc --matchday S.sptag --mix A/B/C [--rows N] [--all] [--bank G:O]... [--seed S]\n"
         "                   ABC-Grundtipp aus der Tendenz-Folge des Spieltags (--all: jede Reihe mit 1, 0\n"
         "                   und 2; --bank: privilegierte Spielausgänge als Bänke)"},
        {"flexi", runFlexi,
         "flexi save --games SPEC AUS.fltpp | flexi analyse F.fltpp [--matchday S.sptag] [--range 0..9]\n"
         "  flexi build F.fltpp [--variant K] [--matchday S.sptag] [--range 0..9] [--seed S]\n"
         "                   Flexitipp: Datei schreiben (SPEC: 13 Gruppen aus Art g|k|s|b und den\n"
         "                   angekreuzten Tippzeichen in Rahmenfolge), Systeme und Varianten, Reihen"},
        {"sameas", runSameAs,
         "sameas STRUKTUR.tauf --rows N [--jede] [--mehr L] [--tips K] [--seed S]\n"
         "                   Genauso-Tipp: Reihen mit genau der Tippzeichen-Verteilung der Tippstruktur"},
        {"look", runLook,
         "look TIPP.tt13 --search MUSTER\n"
         "                   Reihen mit der Ergebniskombination (MUSTER: 13 Zeichen 1, 0, 2 oder -)"},
        {"basetip", runBasetip,
         "basetip list [--tip T] | basetip show KEY|F.esys|F.ksys | basetip block N\n"
         "                   Grundtipp-Systeme (T: 13 Gruppen aus Grundtipp und Ausweichtipps, z. B.\n"
         "                   1,10,102,…) und ihre Matrizen\n"
         "  basetip apply KEY|F.esys|F.ksys --tip T|F.gtpp [--seed S]\n"
         "                   die Tippreihen des Systems zum Grundtipp (--seed: Spalten zufällig verteilt)\n"
         "  basetip import REIHEN.txt|TIPP.tt13 --out F.esys [--note TEXT] [--order T]\n"
         "                   Tippreihen in ein System wandeln (F.esys und F.ksys)"},
        {"guarantee", runGuarantee,
         "guarantee KEY|F.esys|F.ksys\n"
         "                   Garantietabelle eines Grundtipp-Systems als JSON"},
        {"estimate", runEstimate,
         "estimate --matchday DATEI.sptag --stake REIHEN [--result REIHE]\n"
         "                   Quoten schätzen: erwartete Gewinner und Quoten je Gewinnklasse, wenn alle\n"
         "                   Reihen nach den Tendenzen gespielt werden (Gewinnreihe: die des Spieltags)"},
        {"samples", runSamples,
         "samples build ORDNER [--source QUELLORDNER]\n"
         "                   Beispieldaten aus der Saison der Quelldateien D1.csv und D2.csv: Spieltage,\n"
         "                   Ergebnisse, Listen, Spielscheine und ein Filter, geordnet wie im Datenordner"},
        {"slip", runSlip,
         "slip show F.ttadr | slip fill AUS.ttadr --fields 8|10|12 [--two-rows] --b B --c C --a F,S,X,Y...\n"
         "                   Schein-Format zeigen oder aus A-Werten ausfüllen (X oder Y darf leer sein)\n"
         "  slip marks F.ttadr TIPP.tt13 [--start S] [--end E] [--number N] [--no-number]\n"
         "             [--extras 0101] [--offset X,Y]\n"
         "                   die Kreuze und Nummern jedes Scheins in 0,1 mm vom Blattrand"},
        {"paste", runPaste,
         "paste read DATEI [--auto] [--summary] | paste lines DATEI\n"
         "                   Tippreihen aus eingefügtem Text auslesen, Dopplungen der Reihen oder Zeilen"},
        {"merge", runMerge,
         "merge LINKS RECHTS [--shared] [--summary]\n"
         "                   zwei Tipps (.tt13 oder Text) nach Reihen zusammenführen oder die gemeinsamen "
         "Reihen"},
        {"demo-server", runDemoServer,
         "demo-server [--port P] [--replay TT.MM.JJJJ] [--speed X] [--seed N] [--folder ORDNER]\n"
         "                   [--prepare DATENORDNER]\n"
         "                   Probeserver auf 127.0.0.1 aus den Beispieldaten: Server des Herstellers, Seite\n"
         "                   der Lotterie, Live-Ergebnisse eines wiedergegebenen Spieltags und die Uhrzeit; "
         "--prepare\n"
         "                   richtet einen Datenordner ein, dessen Einstellungen alle Server auf ihn lenken"},
        {"statistics", runStatistics,
         "statistics collect [ORDNER] [--now \"TT.MM.JJJJ hh:mm\"]\n"
         "                   die vergangenen Spieltage des Ordners (ohne ORDNER: der Spieltags-Ordner)\n"
         "                   im Wochenraster\n"
         "  statistics evaluate [ORDNER] [--now ZEIT] [--from DATUM] [--to DATUM] [--qf jp|lt|gt]\n"
         "                   [--qf-value N]  Statistik der Gewinnreihen: die neun Tabellen als JSON"},
        {"update", runUpdate,
         "update version DATEI.vlm | update verify MANIFEST SIGNATUR DATEI [--key BASE64] [--version V]\n"
         "                   Versionsdatei lesen, Update-Paket gegen Manifest und Signatur prüfen\n"
         "  update check | update download | update list ligen|meineseine\n"
         "                   die Schaltflächen des Update-Fensters auf dem Datenordner und seinen\n"
         "                   Einstellungen (Server/Adresse, Update/Schluessel)"},
    };
    return list;
}

namespace {
void printUsage(std::ostream& out) {
    out << "Aufruf: velmora-cli --version | BEFEHL ...\n";
    for (const auto& c : commands()) out << "  " << c.usage << "\n";
}
}  // namespace

int runCommandLine(const Args& argv, std::ostream& out, std::ostream& err) {
    if (argv.empty()) {
        printUsage(err);
        return 2;
    }
    if (argv[0] == "--version") {
        out << "velmora-cli " << VELMORA_VERSION << "\n";
        return 0;
    }
    if (argv[0] == "--help" || argv[0] == "-h") {
        printUsage(out);
        return 0;
    }
    for (const auto& c : commands())
        if (argv[0] == c.name) return c.run(Args(argv.begin() + 1, argv.end()), out, err);
    printErrorLine(err, "Unbekannter Befehl \"" + argv[0] + "\": die Befehle zeigt velmora-cli --help.");
    return 2;
}

int runGuarded(std::ostream& err, const std::function<int()>& run) {
    try {
        return run();
    } catch (const std::exception& failure) {
        printErrorLine(err, unexpectedFailureMessage(failure));
    } catch (...) {
        printErrorLine(err, unexpectedFailureMessage());
    }
    return 2;
}

}  // namespace velmora::cli
