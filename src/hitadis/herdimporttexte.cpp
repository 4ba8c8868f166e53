// Herd import, the window's texts: questions, refusals and the closing report of a run.

#include "herdimport.h"

namespace kerfa::hitadis {

namespace {

// Puts one blank before the number, so anzahl(7) gives " 7" and "Es wurden" + anzahl(7) reads "Es
// wurden 7"; a negative count keeps its minus after the blank, as in " -3".
QString anzahl(int n)
{
    // A count in a message keeps the place of its sign: one blank before it.
    return QLatin1Char(' ') + QString::number(n);
}

} // namespace

// Shown when no file was chosen; it names the usual file of each of the two formats.
QString keineDateiText()
{
    return QStringLiteral("Bitte wählen Sie die einzulesende Datei aus! Bei den ADIS-Daten heisst die Datei oftmans ADR.ADS "
                          "und bei den HIT-Daten müssen Sie die Datei HITbestd.csv auswählen.");
}

// Shown when both selection columns hold the same file; the function only returns the text and
// switches no selection off itself.
QString gleicheDateiText()
{
    return QStringLiteral("Sie haben in beiden Spalten zur Dateiauswahl die selbe Datei ausgewählt. Deshalb wird die "
                          "zweite Auswahl nun wieder deaktiviert.");
}

// z is the caller's line break; each z + z pair leaves a blank line between paragraphs. The
// question is asked when animals already exist, and its text says the import adds and completes
// animals but deletes none.
QString bestandVorhandenFrage(const QString &z)
{
    return QStringLiteral("Achtung!") + z + z
        + QStringLiteral("In Kerfa sind bereits Tiere eingetragen. Durch das Einlesen der ADIS-Daten werden lediglich neue "
                         "Tiere eingetragen bzw. die existierenden ergänzt. Es wird nicht (wie in vorherigen Versionen) "
                         "der komplette Bestand gelöscht.")
        + z + z + QStringLiteral("Falls der Bestand neu aufgebaut werden soll, dann müssen Sie vorher alle Tiere löschen!")
        + z + z + QStringLiteral("Soll der Datenimport jetzt gestartet werden?");
}

QString keineBetriebsnummerText()
{
    return QStringLiteral("Es wurde keine Betriebsnummer gefunden. Die Betriebsnummer beginnt mit dem Datenvorsatz "
                          "'VN880001'. Ohne Betriebsnummer können die ADIS-ADET-Daten nicht eingelesen werden!");
}

// With n = 3 the text starts "Es wurden 3 Betriebsnummern gefunden."
QString mehrereBetriebsnummernText(int n)
{
    return QStringLiteral("Es wurden") + anzahl(n)
        + QStringLiteral(" Betriebsnummern gefunden. Die Daten können nur eingelesen werden, wenn nur eine "
                         "Betriebsnummer in der Datei enthalten ist. Die Betriebsnummer beginnt mit dem Vorsatz "
                         "'VN880001'.");
}

QString hitKopfText()
{
    // Without the offer to import the file by mail and the hint at the Windows editor: neither
    // exists for this program.
    return QStringLiteral("In der ersten Zeile der ausgewählten Textdatei werden die Datenfelder LOM, GEBURT, RASSE, "
                          "GESCHL, LOMMUTTER, ZUGADAT und ABGADAT ausgewertet. Nicht alle diese Felder existieren. "
                          "Deshalb ist ein Import nicht möglich. Bitte prüfen Sie die erste Zeile und ändern Sie die "
                          "Datenfelder in der Überschrift ggf. passend ab. Ein Import ist erst dann möglich.");
}

// datei is the farm number of the file's VN880001 record and tiere the farm numbers found in the
// 880003 records. abgewiesen holds the animals refused by the farm check. zweiDateien is passed on
// to Uebergangen::zeilen for the form of the line places.
QString betriebsnummernVerschiedenText(const QString &datei, const QStringList &tiere, const Uebergangen &abgewiesen,
                                       bool zweiDateien)
{
    // An empty file farm number is printed as "leer", so the parenthesis never stays blank.
    const QString betrieb = datei.isEmpty() ? QStringLiteral("leer") : datei;
    // The part about lines appears only when animals were refused; with anzahl 4 and zeilen()
    // giving "12" it reads " (4 Tiere: Zeile 12)".
    const QString zeilen = abgewiesen.anzahl > 0 ? QStringLiteral(" (%1 Tiere: Zeile %2)")
                                                       .arg(abgewiesen.anzahl)
                                                       .arg(abgewiesen.zeilen(zweiDateien))
                                                 : QString();
    // Both variants end with this sentence, which points at the option to import without the farm
    // check.
    const QString weiter = QStringLiteral(" Es wurden keine Stammdaten eingelesen") + zeilen
        + QStringLiteral(". Mit \"Ohne Betriebsprüfung\" können die Tiere trotzdem eingelesen werden.");
    // Empty tiere means no farm-membership record carries the file's farm number, so there is
    // nothing to list.
    if (tiere.isEmpty())
        return QStringLiteral("Kein Satz der Betriebszugehörigkeit (Entität 880003) trägt die Betriebsnummer der Datei "
                              "(%1, Satz VN880001) für die Tiere der Stammdaten.")
                   .arg(betrieb)
            + weiter;
    // The two-argument arg fills %1 and %2 in one pass, so a marker inside the farm number is not
    // replaced again; tiere {"A","B"} is listed as "A, B".
    return QStringLiteral("Die Betriebsnummer der Datei (%1, Satz VN880001) und die Betriebsnummer der Tiere in den Sätzen "
                          "der Betriebszugehörigkeit (Entität 880003: %2) stimmen nicht überein.")
               .arg(betrieb, tiere.join(QStringLiteral(", ")))
        + weiter;
}

QString keineStammdatenText()
{
    return QStringLiteral("In der eingelesenen Datei wurden keine ADIS-ADET bzw. ADR-Stammdaten gefunden!");
}

// The animal count is always listed; the MLP, calving and insemination counts appear only when
// their option is set.
QString uebernahmeFrage(const HerdimportDaten &daten, const HerdimportOptionen &optionen, const QString &z)
{
    QString t = QStringLiteral("Es wurden insgesamt (inkl. abgegangener Tiere) folgende Datenbestände gefunden:") + z + z
        + anzahl(daten.anzahlTiere()) + QStringLiteral(" Tiere") + z;
    if (optionen.mlp)
        t += anzahl(daten.anzahlMlp()) + QStringLiteral(" MLP-Prüfungsdaten") + z;
    if (optionen.kalbungen)
        t += anzahl(daten.anzahlKalbungen()) + QStringLiteral(" Kalbungen") + z;
    // Only this line adds the blank line before the question; with inseminations off, the question
    // follows the last count on the next line.
    if (optionen.besamungen)
        t += anzahl(daten.anzahlBesamungen()) + QStringLiteral(" Besamungen") + z + z;
    return t + QStringLiteral("Sollen die Daten wirklich übernommen werden?");
}

// Asked before 15-digit ear tags are converted to the DE form. The text lists every table whose
// numbers are converted too.
QString umwandlungsFrage(const QString &z)
{
    return QStringLiteral("Sie haben ausgewählt, dass die Lebensnummer in eine DE-Lebensnummer gewandelt werden soll. "
                          "Damit werden alle Lebensnummern, die 15-stellig in der Datenbank vorhanden sind oder "
                          "eingelesen wie folgt gewandelt (Beispiel):")
        + z + z + QStringLiteral("Aus der Lebensnummer 276000987654321 wird die DE 09 876 54321.") + z + z
        + QStringLiteral("Bevor die Daten importiert werden, werden alle Lebensnummern in KERFA, die genau 15-stellig "
                         "eingegeben wurden und keine Leerzeichen enthalten, ebenfalls in das neue Format gewandelt. "
                         "Überprüft werden dabei in den Tierdaten alle Lebensnummern, die LNr-Bulle in den Besamungen, "
                         "die LNr-Kalb und LNr-Vater in den Kalbungen, die Lebensnummern in den Kesseldaten sowie die "
                         "Lebensnummern in dem Lebensnummernvorrat.")
        + z + z + QStringLiteral("Soll die Lebensnummer wirklich in eine DE-Nummer gewandelt werden?");
}

// With n = 2 the text begins "Bei 2 Tieren". arbeitsdatum is inserted as given, in the wording
// that says it became the birth date.
QString geburtsdatumText(int n, const QString &arbeitsdatum)
{
    return QStringLiteral("Bei") + anzahl(n)
        + QStringLiteral(" Tieren war in den ADIS-ADET-Daten kein Geburtsdatum vorhanden. Da dieses Datum für "
                         "verschiedene Berechnungen unbedingt benötigt wird, wurde bei den entsprechenden Tieren das "
                         "aktuelle Datum (")
        + arbeitsdatum + QStringLiteral(") als Geburtsdatum eingefügt!");
}

// The closing report of a successful run: the counts of new records, then of records already
// present. Each group is ordered animals, inseminations, calvings, milk records, which differs
// from the order in uebernahmeFrage.
QString ergebnisText(const HerdimportErgebnis &e, const QString &z)
{
    const QStringList zeilen{
        QStringLiteral("Die Dateneinlesung war erfolgreich. Das Programm wird nun beendet. Bei einem erneuten "
                       "Programmstart werden die Daten endgültig übernommen. Da die ADIS-Daten keine künftigen Termine "
                       "beinhalten, können Sie diese später automatisch berechnen lassen unter Bewegungsdaten / Melktage "
                       "u. Zyklusdaten aktualisieren."),
        QString(),
        QStringLiteral("Es wurden folgende Datensätze neu übernommen:"),
        anzahl(e.neueTiere) + QStringLiteral(" Tiere"),
        anzahl(e.neueBesamungen) + QStringLiteral(" Besamungen"),
        anzahl(e.neueKalbungen) + QStringLiteral(" Kalbungen"),
        anzahl(e.neueMlp) + QStringLiteral(" Milchleistungsdaten"),
        QString(),
        QStringLiteral("Folgende Datensätze waren bereits vorhanden:"),
        anzahl(e.vorhandeneTiere) + QStringLiteral(" Tiere"),
        anzahl(e.vorhandeneBesamungen) + QStringLiteral(" Besamungen"),
        anzahl(e.vorhandeneKalbungen) + QStringLiteral(" Kalbungen"),
        anzahl(e.vorhandeneMlp) + QStringLiteral(" Milchleistungsdaten."),
    };
    // join puts z only between entries, so the empty entries become blank lines and the text ends
    // without a break; 13 entries give 12 breaks.
    return zeilen.join(z);
}

// Returns an empty string when nothing was skipped, and nichtsEingelesenText tests exactly that.
QString uebergangenText(const HerdimportErgebnis &e, const QString &z)
{
    if (e.nichtEingelesen() == 0)
        return {};
    // The heading ends with one break, and each reason line starts with its own z.
    QString t = QStringLiteral("Folgende Zeilen der Dateien wurden übergangen:") + z;
    // One line a reason: the count, the reason and the first of its lines in file order.
    auto zeile = [&](const Uebergangen &u, const QString &grund) {
        // A reason with a zero count adds no line, and its places appear only when orte is not
        // empty. e.dateien > 1 selects the two-file form of the places. With anzahl 3, "Tiere ohne
        // Lebensnummer" and places "5" the line is "3 Tiere ohne Lebensnummer (Zeile 5)".
        // QString::number is used here instead of anzahl, so no blank leads the line.
        if (u.anzahl > 0)
            t += z + QString::number(u.anzahl) + QStringLiteral(" ") + grund
                + (u.orte.isEmpty() ? QString() : QStringLiteral(" (Zeile %1)").arg(u.zeilen(e.dateien > 1)));
    };
    // Fixed order: refused animals, each followed by their events, then unmatched events, file
    // structure and bad field values.
    zeile(e.ohneLebensnummer, QStringLiteral("Tiere ohne Lebensnummer"));
    zeile(e.lebensnummerZuLang, QStringLiteral("Tiere mit einer Lebensnummer von mehr als 16 Zeichen"));
    zeile(e.betriebsfremd, QStringLiteral("Tiere, die die Betriebsprüfung nicht bestehen (kein Satz der "
                                          "Betriebszugehörigkeit mit der Betriebsnummer der Datei)"));
    zeile(e.betriebsfremdeEreignisse, QStringLiteral("Besamungen, Kalbungen und MLP-Prüfungen dieser Tiere"));
    zeile(e.abgegangen, QStringLiteral("abgegangene Tiere, weil \"Abgegangene Tiere auch miteinlesen\" nicht gewählt ist"));
    zeile(e.abgegangeneEreignisse, QStringLiteral("Besamungen, Kalbungen und MLP-Prüfungen dieser abgegangenen Tiere"));
    zeile(e.ohneTier, QStringLiteral("Besamungen, Kalbungen und MLP-Prüfungen, deren Lebensnummer zu keinem Tier der "
                                     "Stammdaten passt"));
    zeile(e.kurzeZeilen, QStringLiteral("Zeilen mit zu wenigen Feldern"));
    zeile(e.geburtenOhneSpalten, QStringLiteral("Geburten, weil der Geburtenliste die Spalte LOM, DATUM oder LOMMUTT fehlt"));
    zeile(e.ohneDefinition, QStringLiteral("Datensätze ohne Definitionssatz oder ohne Lebensnummer (Item 900080)"));
    zeile(e.ungueltigeZahlen, QStringLiteral("Datensätze mit einer zu großen Zahl"));
    zeile(e.bullennummerZuLang, QStringLiteral("Besamungen mit einer Bullen-Lebensnummer von mehr als 16 Zeichen"));
    zeile(e.ohneDatum, QStringLiteral("Datensätze ohne gültiges Datum"));
    return t;
}

// Carries no reasons, unlike nichtsEingelesenText.
QString nichtsGespeichertText()
{
    return QStringLiteral("Es wurde nichts eingelesen; der Datenbestand ist unverändert.");
}

QString nichtsEingelesenText(const HerdimportErgebnis &e, const QString &z)
{
    QString t = QStringLiteral("Es wurde nichts eingelesen: Kein Tier der Datei konnte übernommen werden. Der "
                               "Datenbestand bleibt unverändert, das Programm läuft weiter.");
    // The reasons follow after a blank line only when uebergangenText found anything skipped;
    // otherwise the short text stands alone.
    const QString warum = uebergangenText(e, z);
    if (!warum.isEmpty())
        t += z + z + warum;
    return t;
}

} // namespace kerfa::hitadis
