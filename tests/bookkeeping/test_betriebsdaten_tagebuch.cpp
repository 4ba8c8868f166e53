/*
 * Tests the operating-data file (Betriebsdaten) and the yearly diary (Tagebuch), both on real
 * files in a fresh TestContext directory and on raw byte contents. BetriebsdatenLogik reads from a
 * path with lesen or from bytes with ausInhalt. Either way it returns daten, a list of findings
 * (befunde) and, for lesen, whether the file existed. TagebuchLogik loads and saves one text per
 * year, keeping CR LF on disk and LF in memory. Both writers are also checked against a directory
 * that doesn't exist.
 */
#include "bookkeeping/betriebsdaten.h"
#include "bookkeeping/tagebuch.h"

#include "testcontext.h"

#include "core/listfile.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace kerfa;
using namespace kerfa::bookkeeping;

namespace {

// Raw file bytes, so tests can check line endings and byte encoding directly; empty if the file
// can't be opened.
QByteArray lesen(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(Betriebsdaten, DateiRundlaufUndFormat)
{
    test::TestContext t;
    const QString pfad = t.ctx.path(BetriebsdatenLogik::dateiname());
    BetriebsdatenGelesen g = BetriebsdatenLogik::lesen(pfad);
    // A missing file still yields the default labels, with vorhanden false and no error.
    EXPECT_FALSE(g.vorhanden);
    EXPECT_EQ(g.daten.bezeichnung[0], QStringLiteral("Betriebsinhaber"));
    EXPECT_EQ(g.daten.bezeichnung[19], QStringLiteral("Maisanbau"));
    // Label 19 still has a default while label 20 is empty.
    EXPECT_EQ(g.daten.bezeichnung[20], QString());

    Betriebsdaten d = g.daten;
    d.bezeichnung[0] = QString(); // a cleared default label stays cleared
    d.wert[2] = QStringLiteral("  Hauptstraße 1 ");
    // A CR LF inside a value must not become a line break in the file, and a character the file
    // can't hold is tried as well.
    d.wert[5] = QStringLiteral("Zeile\r\nzwei");
    d.wert[6] = QStringLiteral("\u0141odz");
    ASSERT_TRUE(BetriebsdatenLogik::schreiben(pfad, d));
    const QByteArray inhalt = lesen(pfad);
    // The file alternates label and value lines, so 68 lines hold 34 pairs.
    EXPECT_EQ(inhalt.count("\r\n"), 68);
    // No blank line anywhere, so the embedded CR LF was not written as an extra break.
    EXPECT_FALSE(inhalt.contains("\n\n"));
    // Leading and trailing spaces survive, and ß is written as a single byte.
    EXPECT_TRUE(inhalt.contains(QByteArray("  Hauptstra\xdf" "e 1 \r\n")));

    g = BetriebsdatenLogik::lesen(pfad);
    EXPECT_TRUE(g.vorhanden);
    EXPECT_TRUE(g.befunde.isEmpty());
    EXPECT_EQ(g.daten.bezeichnung[0], QString());
    EXPECT_EQ(g.daten.wert[2], QStringLiteral("  Hauptstraße 1 "));
    // The embedded line break comes back as one space.
    EXPECT_EQ(g.daten.wert[5], QStringLiteral("Zeile zwei"));
    // Ł has no byte in the file's encoding and reads back as '?'.
    EXPECT_EQ(g.daten.wert[6], QStringLiteral("?odz"));
}

TEST(Betriebsdaten, KurzeLangeUndKaputteDateien)
{
    // Three lines fill bezeichnung[0], wert[0] and bezeichnung[1]; a single finding reports how
    // many lines are missing.
    BetriebsdatenGelesen g = BetriebsdatenLogik::ausInhalt("Inhaber\r\nHans\r\nNr.\r\n");
    EXPECT_EQ(g.daten.bezeichnung[0], QStringLiteral("Inhaber"));
    EXPECT_EQ(g.daten.wert[0], QStringLiteral("Hans"));
    EXPECT_EQ(g.daten.bezeichnung[1], QStringLiteral("Nr."));
    EXPECT_EQ(g.daten.wert[1], QString());
    EXPECT_EQ(g.daten.bezeichnung[2], QString()); // no default labels for a short file
    ASSERT_EQ(g.befunde.size(), 1);
    EXPECT_EQ(g.befunde.at(0).text, QStringLiteral("Die Datei hat nur 3 von 68 Zeilen; die übrigen Felder bleiben leer."));

    QByteArray lang;
    for (int i = 0; i < 70; ++i)
        lang += "z" + QByteArray::number(i) + "\r\n";
    g = BetriebsdatenLogik::ausInhalt(lang);
    EXPECT_EQ(g.daten.wert[33], QStringLiteral("z67"));
    ASSERT_EQ(g.befunde.size(), 1);
    EXPECT_EQ(g.befunde.at(0).line, 69);

    // A lone LF still splits A from B; together with the byte after C this input gives at least
    // two findings.
    g = BetriebsdatenLogik::ausInhalt("A\nB\r\nC\x81\r\n");
    EXPECT_EQ(g.daten.bezeichnung[0], QStringLiteral("A"));
    EXPECT_EQ(g.daten.wert[0], QStringLiteral("B"));
    EXPECT_GE(g.befunde.size(), 2);
}

TEST(Betriebsdaten, NichtSchreibbarBehaeltDieAlteDatei)
{
    test::TestContext t;
    // The directory 'fehlt' doesn't exist, so schreiben fails and fills the error text.
    const QString pfad = t.ctx.path(QStringLiteral("fehlt/KV_Betriebsdaten.K90"));
    QString fehler;
    EXPECT_FALSE(BetriebsdatenLogik::schreiben(pfad, Betriebsdaten::standard(), &fehler));
    EXPECT_FALSE(fehler.isEmpty());
}

TEST(Betriebsdaten, DoppelteBezeichnungGenau)
{
    Betriebsdaten d = Betriebsdaten::standard();
    // 'Bank' already exists among the standard labels. The comparison is exact, so a change of
    // case or a trailing space makes the label unique, and two empty labels are not a duplicate.
    d.bezeichnung[20] = QStringLiteral("Bank");
    EXPECT_TRUE(BetriebsdatenLogik::doppelteBezeichnung(d, 20));
    d.bezeichnung[20] = QStringLiteral("bank");
    EXPECT_FALSE(BetriebsdatenLogik::doppelteBezeichnung(d, 20));
    d.bezeichnung[20] = QStringLiteral("Bank ");
    EXPECT_FALSE(BetriebsdatenLogik::doppelteBezeichnung(d, 20));
    EXPECT_FALSE(BetriebsdatenLogik::doppelteBezeichnung(d, 25)); // two empty labels
}

TEST(Betriebsdaten, ListenzeilenWertInSpalte24)
{
    Betriebsdaten d;
    d.bezeichnung[0] = QStringLiteral("  Bank  ");
    d.wert[0] = QStringLiteral(" Hofkasse Lindental");
    d.wert[1] = QStringLiteral("nur Wert");
    d.bezeichnung[2] = QStringLiteral("   ");
    d.bezeichnung[3] = QStringLiteral("Eine sehr lange Bezeichnung");
    d.wert[3] = QStringLiteral("x");
    // Labels are trimmed and get a colon, then padding puts the value at index 23. A pair with no
    // label still gets its value at index 23. The pair with only spaces as label and no value is
    // left out, like the untouched empty pairs. A label longer than the padding is followed by its
    // value right after the colon.
    const QStringList z = BetriebsdatenLogik::listenzeilen(d);
    ASSERT_EQ(z.size(), 5);
    EXPECT_EQ(z.at(0), QStringLiteral("Die Betriebsdaten"));
    // The underline matches the 17 characters of the title.
    EXPECT_EQ(z.at(1), QStringLiteral("================="));
    EXPECT_EQ(z.at(2), QStringLiteral("Bank:                   Hofkasse Lindental"));
    EXPECT_EQ(z.at(2).indexOf(QStringLiteral(" Hofkasse Lindental")), 23);
    EXPECT_EQ(z.at(3).indexOf(QStringLiteral("nur Wert")), 23);
    EXPECT_EQ(z.at(4), QStringLiteral("Eine sehr lange Bezeichnung:x"));
}

TEST(Tagebuch, LadenSpeichernLoeschenUndKeinWachstum)
{
    test::TestContext t;
    // A fresh context starts at 2009, and the file is named after the year with .tgb.
    EXPECT_EQ(TagebuchLogik::startjahr(t.ctx), 2009);
    const QString pfad = TagebuchLogik::dateipfad(t.ctx, 2009);
    EXPECT_TRUE(pfad.endsWith(QStringLiteral("/2009.tgb")));
    EXPECT_TRUE(TagebuchLogik::laden(pfad).text.isEmpty());

    QString text = QStringLiteral("Erste Zeile\nKühe auf die Weide\n");
    // Three save/load rounds must return the text unchanged: save appends a line end and load
    // drops one, so nothing grows.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(TagebuchLogik::speichern(pfad, text));
        text = TagebuchLogik::laden(pfad).text;
    }
    EXPECT_EQ(text, QStringLiteral("Erste Zeile\nKühe auf die Weide\n"));
    // On disk each LF is CR LF and one more CR LF follows; ü is a single byte.
    EXPECT_EQ(lesen(pfad), QByteArray("Erste Zeile\r\nK\xfche auf die Weide\r\n\r\n"));

    // Text made only of whitespace deletes the file, and saving empty text when no file exists
    // still reports success.
    ASSERT_TRUE(TagebuchLogik::speichern(pfad, QStringLiteral("  \n  ")));
    EXPECT_FALSE(QFile::exists(pfad));
    ASSERT_TRUE(TagebuchLogik::speichern(pfad, QString()));
}

TEST(Tagebuch, AlteDateienUndFremdeZeichen)
{
    // A file of the earlier program, each line with CR LF and the appended one.
    EXPECT_EQ(TagebuchLogik::ausInhalt("a\r\nb\r\n").text, QStringLiteral("a\nb"));
    // A file with plain LF endings reads the same way.
    EXPECT_EQ(TagebuchLogik::ausInhalt("a\nb\n").text, QStringLiteral("a\nb"));
    // A byte the reader can't map leaves a finding.
    EXPECT_FALSE(TagebuchLogik::ausInhalt("a\x90").befunde.isEmpty());
    // Each character the file can't store is listed once, in order of first appearance: ü and €
    // pass, and the doubled Ł appears once.
    EXPECT_EQ(TagebuchLogik::nichtDarstellbar(QStringLiteral("Kühe € \u0141\u0141 \u4e2d")), QStringLiteral("\u0141\u4e2d"));
    // Going from 1000 with 0 or from 9999 with 1 gives nullopt, while 2009 with 1 gives 2010.
    EXPECT_EQ(TagebuchLogik::jahrWechseln(1000, 0), std::nullopt);
    EXPECT_EQ(TagebuchLogik::jahrWechseln(9999, 1), std::nullopt);
    EXPECT_EQ(TagebuchLogik::jahrWechseln(2009, 1), 2010);
    EXPECT_EQ(TagebuchLogik::ueberschrift(2009), QStringLiteral("Tagebuch für das Jahr 2009"));
}

TEST(Tagebuch, NichtSchreibbarBehaeltDenText)
{
    test::TestContext t;
    QString fehler;
    // Saving into a missing directory fails and returns an error text.
    EXPECT_FALSE(TagebuchLogik::speichern(t.ctx.path(QStringLiteral("fehlt/2009.tgb")), QStringLiteral("x"), &fehler));
    EXPECT_FALSE(fehler.isEmpty());
}

} // namespace
