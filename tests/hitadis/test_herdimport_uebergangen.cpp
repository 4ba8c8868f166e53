// Herd import: every value line read and not stored is counted and named by its reason (events
// without an animal of the file, animals outside the farm with their events, departed animals
// with theirs), a run that takes no animal stores nothing and says why, one farm in two logical
// files passes the farm test, and an empty file is refused as empty. The partner-shaped files
// were written with an independent ISO 11787 writer.
#include "hitadis/einlesehinweise.h"
#include "hitadis/herdimport.h"

#include "herdimportklick.h"
#include "testcontext.h"
#include "testdatei.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace kerfa;
using namespace kerfa::hitadis;

namespace {

QByteArray datei(const char *name)
{
    return test::testdateiLesen(HITADIS_TESTDATA, name);
}

int anzahl(test::TestContext &t, const char *tabelle)
{
    return t.db().scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(tabelle))).toInt();
}

HerdimportOptionen mitBetriebspruefung()
{
    HerdimportOptionen o;
    o.ohneBetriebspruefung = false;
    return o;
}

QVector<Zeilenort> zeilen(std::initializer_list<int> nummern, int dateiNummer = 1)
{
    QVector<Zeilenort> orte;
    for (int n : nummern)
        orte.append({dateiNummer, n});
    return orte;
}

} // namespace

// Rule: a test day, calving or insemination whose ear tag names no animal line of the file is
// not stored; it is counted with its lines in file order (11, 12: test days, 14: calving, 17:
// insemination), also when the register holds an animal of that ear tag (events are booked to
// the animals the file imports). A kind that is not chosen is not counted.
TEST(HerdimportUebergangen, EreignisOhneTierDerDateiWirdGezaehltUndGenannt)
{
    test::TestContext t;
    t.db().insert(QStringLiteral("Tierdaten"), {{"Lebensnr", "DE 01 999 00001"}, {"Geschlecht", "W"}});
    const HerdimportDaten d = herdimportAusBytes({datei("herde_ohne_tier.ads")}, {});
    ASSERT_TRUE(d.abbruch.isEmpty()) << d.abbruch.toStdString();
    const HerdimportErgebnis e = herdimportSchreiben(t.ctx, d, {}, false);
    EXPECT_TRUE(e.gespeichert);
    EXPECT_EQ(e.neueTiere, 1);
    EXPECT_EQ(e.neueMlp, 1);
    EXPECT_EQ(e.neueBesamungen, 1);
    EXPECT_EQ(e.neueKalbungen, 0);
    EXPECT_EQ(e.ohneTier, 4);
    EXPECT_EQ(e.ohneTier.orte, zeilen({11, 12, 14, 17}));
    EXPECT_EQ(e.uebergangen(), 0);
    EXPECT_EQ(e.nichtEingelesen(), 4);
    EXPECT_EQ(uebergangenText(e, QStringLiteral("\n")),
              QStringLiteral("Folgende Zeilen der Dateien wurden übergangen:\n\n4 Besamungen, Kalbungen und "
                             "MLP-Prüfungen, deren Lebensnummer zu keinem Tier der Stammdaten passt (Zeile 11, 12, 14, 17)"));
    EXPECT_EQ(anzahl(t, "MLPDaten"), 1);

    HerdimportOptionen ohneMlp;
    ohneMlp.mlp = false;
    test::TestContext t2;
    const HerdimportErgebnis e2 = herdimportSchreiben(t2.ctx, d, ohneMlp, false);
    EXPECT_EQ(e2.ohneTier.orte, zeilen({14, 17}));
}

// Rule: the first five lines of a reason are named in file order, across the lists of the
// entities and across two files ("file/line"); a count beyond them ends in " …".
TEST(HerdimportUebergangen, ErsteFuenfZeilenInDateiordnung)
{
    Uebergangen u;
    for (const Zeilenort &o : {Zeilenort{2, 3}, Zeilenort{1, 40}, Zeilenort{1, 7}, Zeilenort{2, 1}, Zeilenort{1, 9},
                               Zeilenort{0, 2}, Zeilenort{1, 8}})
        u.merken(o);
    EXPECT_EQ(u, 7);
    EXPECT_EQ(u.zeilen(true), QStringLiteral("1/7, 1/8, 1/9, 1/40, 2/1 …"));

    // the events of an unknown animal in the second of two files
    const QByteArray eins = datei("herde_zwei_logische_dateien.ads");
    const QByteArray zwei = datei("herde_ohne_tier.ads");
    const HerdimportDaten d = herdimportAusBytes({eins, zwei}, {});
    ASSERT_TRUE(d.abbruch.isEmpty()) << d.abbruch.toStdString();
    test::TestContext t;
    const HerdimportErgebnis e = herdimportSchreiben(t.ctx, d, {}, false);
    EXPECT_EQ(e.neueTiere, 2);
    EXPECT_EQ(e.vorhandeneTiere, 1);
    EXPECT_EQ(e.ohneTier.zeilen(e.dateien > 1), QStringLiteral("2/11, 2/12, 2/14, 2/17"));
}

// Rule: with the farm test, an animal whose herd-membership line carries another farm's number is
// refused with its events; when every animal is refused the file is refused, naming the animal
// lines (9, 10), and nothing is written; the program goes on.
TEST(HerdimportUebergangen, AlleTiereAusserhalbDesBetriebs)
{
    Klick k;
    k.auswahl.datei = QStringLiteral("ADR.ADS");
    k.datei(k.auswahl.datei, datei("herde_betriebsfremd.ads"));
    HerdimportOptionen o = mitBetriebspruefung();
    EXPECT_EQ(k.logik.einlesen(k.auswahl, o), AdiseinlesenLogik::Ausgang::Abgebrochen);
    EXPECT_EQ(k.t.ui.lastText(),
              QStringLiteral("Die Betriebsnummer der Datei (276091234567, Satz VN880001) und die Betriebsnummer der Tiere "
                             "in den Sätzen der Betriebszugehörigkeit (Entität 880003: 276099999999) stimmen nicht "
                             "überein. Es wurden keine Stammdaten eingelesen (2 Tiere: Zeile 9, 10). Mit \"Ohne "
                             "Betriebsprüfung\" können die Tiere trotzdem eingelesen werden."));
    EXPECT_EQ(k.beendet, 0);
    EXPECT_EQ(anzahl(k.t, "Tierdaten"), 0);
}

// Rule: when some animals pass the farm test, the refused one is counted with its line (10) and
// its events with theirs (13), after the import.
TEST(HerdimportUebergangen, TierAusserhalbDesBetriebsMitSeinenEreignissen)
{
    // ROSI's herd-membership line names the file's farm; LILO's another.
    QByteArray inhalt = datei("herde_betriebsfremd.ads");
    const QByteArray fremd = "VN8800030815      276099999999   DE 01 234 56789";
    ASSERT_TRUE(inhalt.contains(fremd));
    inhalt.replace(fremd, "VN8800034711      276091234567   DE 01 234 56789");
    const HerdimportDaten d = herdimportAusBytes({inhalt}, mitBetriebspruefung());
    ASSERT_TRUE(d.abbruch.isEmpty()) << d.abbruch.toStdString();
    EXPECT_EQ(d.betriebsfremdeTiere, QStringList{QStringLiteral("DE 01 234 56790")});
    test::TestContext t;
    const HerdimportErgebnis e = herdimportSchreiben(t.ctx, d, mitBetriebspruefung(), false);
    EXPECT_EQ(e.neueTiere, 1);
    EXPECT_EQ(e.neueMlp, 1);
    EXPECT_EQ(e.neueBesamungen, 1);
    EXPECT_EQ(e.betriebsfremd.orte, zeilen({10}));
    EXPECT_EQ(e.betriebsfremdeEreignisse.orte, zeilen({13}));
    EXPECT_EQ(e.ohneTier, 0);
    const QString text = uebergangenText(e, QStringLiteral("\n"));
    EXPECT_TRUE(text.contains(QStringLiteral("\n1 Tiere, die die Betriebsprüfung nicht bestehen (kein Satz der "
                                             "Betriebszugehörigkeit mit der Betriebsnummer der Datei) (Zeile 10)\n"
                                             "1 Besamungen, Kalbungen und MLP-Prüfungen dieser Tiere (Zeile 13)")))
        << text.toStdString();
}

// Rule (mend of the farm test): the farm test counts distinct farm numbers, so two logical files
// of one farm, each with its header and its 880001 line, are read as one farm; two different
// numbers are still refused.
TEST(HerdimportUebergangen, EinBetriebInZweiLogischenDateien)
{
    const HerdimportDaten d = herdimportAusBytes({datei("herde_zwei_logische_dateien.ads")}, mitBetriebspruefung());
    ASSERT_TRUE(d.abbruch.isEmpty()) << d.abbruch.toStdString();
    EXPECT_EQ(d.betriebsnummern, QStringList{QStringLiteral("276091234567")});
    EXPECT_EQ(d.stammdaten.size(), 2);
    test::TestContext t;
    const HerdimportErgebnis e = herdimportSchreiben(t.ctx, d, mitBetriebspruefung(), false);
    EXPECT_EQ(e.neueTiere, 2);
    EXPECT_EQ(e.neueMlp, 1);
    EXPECT_EQ(e.nichtEingelesen(), 0);

    QByteArray zweiBetriebe = datei("herde_zwei_logische_dateien.ads");
    const QByteArray zweiter = "VN8800014711      276091234567   \r\nDN880003";
    ASSERT_EQ(zweiBetriebe.count(zweiter), 2);
    zweiBetriebe.replace(zweiBetriebe.lastIndexOf(zweiter), zweiter.size(),
                         "VN8800014711      276099999999   \r\nDN880003");
    EXPECT_EQ(herdimportAusBytes({zweiBetriebe}, mitBetriebspruefung()).abbruch, mehrereBetriebsnummernText(2));
}

// Rule: a run that takes no animal (here the only animal has departed and departed animals were
// not chosen) is not called a success: it is taken back whole, the conversion of the stored ear
// tags included, the message says that nothing was read and why, and the program goes on.
TEST(HerdimportUebergangen, LaufOhneTierSpeichertNichtsUndSagtWarum)
{
    Klick k;
    k.t.db().insert(QStringLiteral("Tierdaten"), {{"Lebensnr", "276000100000009"}, {"Geschlecht", "W"}});
    QByteArray inhalt = datei("herde_ohne_tier.ads");
    // ROSI's herd-membership line gets a departure date
    const QByteArray ohneAbgang = "DE 01 234 56789????????";
    ASSERT_TRUE(inhalt.contains(ohneAbgang));
    inhalt.replace(ohneAbgang, "DE 01 234 5678920191231");
    k.auswahl.datei = QStringLiteral("ADR.ADS");
    k.datei(k.auswahl.datei, inhalt);
    HerdimportOptionen o;
    o.deFormat = true;
    // "Achtung!", the counts, the conversion of the stored numbers: Yes to all
    k.t.ui.answers = {Ui::Answer::Yes, Ui::Answer::Yes, Ui::Answer::Yes};
    EXPECT_EQ(k.logik.einlesen(k.auswahl, o), AdiseinlesenLogik::Ausgang::Abgebrochen);
    const QString z = k.t.ctx.Zeilenumbruch;
    EXPECT_EQ(k.t.ui.lastText(),
              QStringLiteral("Es wurde nichts eingelesen: Kein Tier der Datei konnte übernommen werden. Der Datenbestand "
                             "bleibt unverändert, das Programm läuft weiter.")
                  + z + z + QStringLiteral("Folgende Zeilen der Dateien wurden übergangen:") + z + z
                  + QStringLiteral("1 abgegangene Tiere, weil \"Abgegangene Tiere auch miteinlesen\" nicht gewählt ist "
                                   "(Zeile 8)")
                  + z + QStringLiteral("2 Besamungen, Kalbungen und MLP-Prüfungen dieser abgegangenen Tiere (Zeile 10, 16)")
                  + z
                  + QStringLiteral("4 Besamungen, Kalbungen und MLP-Prüfungen, deren Lebensnummer zu keinem Tier der "
                                   "Stammdaten passt (Zeile 11, 12, 14, 17)"));
    EXPECT_FALSE(k.t.ui.texts().join(z).contains(QStringLiteral("erfolgreich")));
    EXPECT_EQ(k.beendet, 0);
    EXPECT_EQ(anzahl(k.t, "Tierdaten"), 1);
    EXPECT_EQ(k.t.db().scalar(QStringLiteral("SELECT Lebensnr FROM Tierdaten")).toString(),
              QStringLiteral("276000100000009"));
    EXPECT_FALSE(k.t.db().inTransaction());

    // with departed animals chosen the same file is a success
    k.t.ui.clear();
    k.t.ui.answers = {Ui::Answer::Yes, Ui::Answer::Yes};
    o.abgegangene = true;
    o.deFormat = false;
    EXPECT_EQ(k.logik.einlesen(k.auswahl, o), AdiseinlesenLogik::Ausgang::Beendet);
    EXPECT_TRUE(k.t.ui.lastText().startsWith(QStringLiteral("Die Dateneinlesung war erfolgreich.")));
    EXPECT_EQ(k.beendet, 1);
}

// Rule: HIT births are counted as well: a birth of a dam the herd list does not hold, one of a
// departed dam not imported, one without a valid date; and every birth when the births list
// lacks a column it needs.
TEST(HerdimportUebergangen, HitGeburtenOhneMutter)
{
    test::TestContext t;
    HerdimportOptionen o;
    o.format = Einleseformat::Hit;
    const QByteArray liste = "LOM;GEBURT;RASSE;GESCHL;LOMMUTTER;ZUGADAT;ABGADAT\n"
                             "K1;01.01.2000;1;2;;;\n"
                             "K2;01.01.2000;1;2;;;01.01.2009\n";
    const QByteArray geburten = "LOMMUTT;DATUM;LOM\n"
                                "K1;01.03.2008;KALB1\n"
                                "K9;01.03.2008;KALB2\n"
                                "K2;01.03.2008;KALB3\n"
                                "K1;31.02.2008;KALB4\n";
    const HerdimportDaten d = herdimportAusBytes({liste}, o, &geburten);
    ASSERT_TRUE(d.abbruch.isEmpty()) << d.abbruch.toStdString();
    const HerdimportErgebnis e = herdimportSchreiben(t.ctx, d, o, false);
    EXPECT_EQ(e.neueKalbungen, 1);
    EXPECT_EQ(e.abgegangen.orte, zeilen({3}));
    EXPECT_EQ(e.ohneTier.orte, (QVector<Zeilenort>{{0, 3}}));
    EXPECT_EQ(e.abgegangeneEreignisse.orte, (QVector<Zeilenort>{{0, 4}}));
    EXPECT_EQ(e.ohneDatum.orte, (QVector<Zeilenort>{{0, 5}}));
    EXPECT_TRUE(uebergangenText(e, QStringLiteral("\n")).contains(QStringLiteral("(Zeile HITgeb.csv/3)")));

    const QByteArray ohneDatum = "LOMMUTT;LOM\nK1;KALB1\n";
    const HerdimportDaten ohneSpalte = herdimportAusBytes({liste}, o, &ohneDatum);
    test::TestContext t2;
    EXPECT_EQ(herdimportSchreiben(t2.ctx, ohneSpalte, o, false).geburtenOhneSpalten.orte, (QVector<Zeilenort>{{0, 2}}));
}

// Rule: an empty file (no byte, or nothing but blanks and line ends) is refused as empty, by
// its name, in either format, before anything else is said about it.
TEST(HerdimportUebergangen, LeereDateiWirdAlsLeerAbgewiesen)
{
    test::TestContext t;
    const QDir ordner(t.dir.path());
    for (const QByteArray &inhalt : {QByteArray(), QByteArray("\r\n  \r\n"), QByteArray("\xEF\xBB\xBF\n")}) {
        QFile f(ordner.filePath(QStringLiteral("leer.ads")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(inhalt);
        f.close();
        for (Einleseformat format : {Einleseformat::Adis, Einleseformat::Hit}) {
            HerdimportOptionen o;
            o.format = format;
            EXPECT_EQ(herdimportLesen({f.fileName()}, o).abbruch,
                      QStringLiteral("Die Datei leer.ads ist leer: Sie enthält keine Zeile. Es wurde nichts eingelesen."));
        }
    }
    EXPECT_FALSE(leereDatei("ZN"));
    EXPECT_EQ(herdimportAusBytes({QByteArray("VN880005\r\n"), QByteArray()}, {}, nullptr,
                                 {QStringLiteral("A.ADS"), QStringLiteral("B.ADS")})
                  .abbruch,
              leereDateiText(QStringLiteral("B.ADS")));
}
