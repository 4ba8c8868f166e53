// Files the program rewrites: a full disk (a child process with a small file-size limit) keeps
// every old file byte for byte and gives a German reason; an unfinished list writer is dropped;
// a damaged settings file is reported and kept aside.
#include "core/abbruchpunkt.h"
#include "core/atomicwrite.h"
#include "core/einstellungen.h"
#include "core/kxsubs.h"
#include "core/listfile.h"
#include "core/rueckgewinnung.h"
#include "core/settings.h"

#include "support/dateigrenze.h"
#include "support/testcontext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <stdexcept>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kerfa;
using kerfa::test::mitDateigroessengrenze;

namespace {

constexpr rlim_t kGrenze = 4096;

QByteArray lesen(const QString &pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return "<fehlt>";
    return f.readAll();
}

void schreiben(const QString &pfad, const QByteArray &bytes)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Only the file itself is left in the folder: no temporary copy stays behind.
QStringList dateien(const QTemporaryDir &dir)
{
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QByteArray grosserInhalt(qsizetype n)
{
    QByteArray b;
    b.reserve(n);
    while (b.size() < n)
        b += "Zeile mit Inhalt " + QByteArray::number(b.size()) + "\r\n";
    return b.left(n);
}

// ------------------------------------------------------------------ the shared writer

struct Schreibart
{
    const char *name;
    std::function<bool(const QString &pfad, const QByteArray &bytes, QString *meldung)> schreiben;
};

void PrintTo(const Schreibart &s, std::ostream *os) { *os << s.name; }

class VollerDatentraeger : public ::testing::TestWithParam<Schreibart>
{
};

TEST_P(VollerDatentraeger, AlteDateiBleibtByteGleichUndGrundIstDeutsch)
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("ziel.txt"));
    const QByteArray alt = "alter Inhalt\r\nzweite Zeile\r\n";
    schreiben(pfad, alt);
    const QByteArray neu = grosserInhalt(200 * 1024);

    const auto lauf = mitDateigroessengrenze(kGrenze, [&](QString *meldung) {
        return GetParam().schreiben(pfad, neu, meldung);
    });
    ASSERT_TRUE(lauf.beendet) << "the child must not die of the size limit";
    EXPECT_FALSE(lauf.ok) << "a failed write reported as success";
    EXPECT_EQ(lesen(pfad), alt);
    EXPECT_EQ(dateien(dir), QStringList{QStringLiteral("ziel.txt")});
    EXPECT_TRUE(lauf.meldung.contains(QDir::toNativeSeparators(pfad))) << lauf.meldung.toStdString();
    EXPECT_TRUE(lauf.meldung.contains(QStringLiteral("Die Datei wäre größer als erlaubt"))) << lauf.meldung.toStdString();
    EXPECT_TRUE(lauf.meldung.contains(QStringLiteral("bleibt unverändert"))) << lauf.meldung.toStdString();

    // Below the limit the same write replaces the file.
    const QByteArray klein = "neu\r\n";
    const auto gut = mitDateigroessengrenze(kGrenze, [&](QString *meldung) {
        return GetParam().schreiben(pfad, klein, meldung);
    });
    EXPECT_TRUE(gut.ok) << gut.meldung.toStdString();
    EXPECT_EQ(lesen(pfad), klein);
    EXPECT_EQ(dateien(dir), QStringList{QStringLiteral("ziel.txt")});
}

const Schreibart schreibarten[] = {
    {"AufEinmal", [](const QString &p, const QByteArray &b, QString *m) { return writeFileAtomically(p, b, m); }},
    {"InKleinenStuecken",
     // Small pieces stay in the device's buffer: the failure shows only when it is flushed.
     [](const QString &p, const QByteArray &b, QString *m) {
         AtomicFile f(p);
         bool ok = f.open();
         for (qsizetype i = 0; ok && i < b.size(); i += 100)
             ok = f.write(b.mid(i, 100));
         ok = ok && f.commit();
         *m = f.errorString();
         return ok;
     }},
    {"KnappUeberDerGrenze",
     // One buffer's worth just above the limit: the short write happens inside the final flush.
     [](const QString &p, const QByteArray &b, QString *m) {
         AtomicFile f(p);
         const bool ok = f.open() && f.write(b.left(qsizetype(kGrenze) + 10)) && f.commit();
         *m = f.errorString();
         return ok;
     }},
    {"Listendatei",
     [](const QString &p, const QByteArray &b, QString *m) {
         ListFileWriter w(p);
         const QByteArray ohneLetztesEnde = b.endsWith("\r\n") ? b.chopped(2) : b;
         for (const QByteArray &zeile : ohneLetztesEnde.split('\n'))
             w.line(QString::fromLatin1(zeile.trimmed()));
         const bool ok = w.close();
         *m = w.errorString();
         return ok;
     }},
};

INSTANTIATE_TEST_SUITE_P(Schreiber, VollerDatentraeger, ::testing::ValuesIn(schreibarten),
                         [](const auto &p) { return std::string(p.param.name); });

TEST(AtomicFile, AbgebrochenOderNieAbgeschlossenBleibtDieAlteDatei)
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("a.txt"));
    schreiben(pfad, "alt");
    {
        AtomicFile f(pfad);
        ASSERT_TRUE(f.open());
        ASSERT_TRUE(f.write("neu"));
    } // dropped without commit
    EXPECT_EQ(lesen(pfad), QByteArray("alt"));
    AtomicFile f(pfad);
    ASSERT_TRUE(f.open());
    ASSERT_TRUE(f.write("neu"));
    f.cancel();
    EXPECT_FALSE(f.commit());
    EXPECT_EQ(lesen(pfad), QByteArray("alt"));
    EXPECT_EQ(dateien(dir), QStringList{QStringLiteral("a.txt")});

    QString fehler;
    EXPECT_FALSE(writeFileAtomically(dir.filePath(QStringLiteral("fehlt/a.txt")), "x", &fehler));
    EXPECT_TRUE(fehler.startsWith(QStringLiteral("Die Datei "))) << fehler.toStdString();
    EXPECT_TRUE(fehler.contains(QStringLiteral("konnte nicht geschrieben werden"))) << fehler.toStdString();
}

TEST(AtomicFile, RechteUndVerknuepfungBleiben)
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("a.txt"));
    schreiben(pfad, "alt");
    const auto rechte = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(pfad, rechte));
    ASSERT_TRUE(writeFileAtomically(pfad, "neu"));
    EXPECT_EQ(lesen(pfad), QByteArray("neu"));
    EXPECT_EQ(QFile::permissions(pfad) & 0x7077, rechte & 0x7077); // owner, group, others

    // A settings file kept elsewhere through a link: the link stays, its file gets the bytes.
    const QString verweis = dir.filePath(QStringLiteral("verweis.txt"));
    ASSERT_TRUE(QFile::link(pfad, verweis));
    ASSERT_TRUE(writeFileAtomically(verweis, "durch den Verweis"));
    EXPECT_TRUE(QFileInfo(verweis).isSymLink());
    EXPECT_EQ(lesen(pfad), QByteArray("durch den Verweis"));
    EXPECT_EQ(dateien(dir), QStringList({QStringLiteral("a.txt"), QStringLiteral("verweis.txt")}));
}

TEST(AtomicFile, SchreibgeschuetzteDateiBleibt)
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("a.txt"));
    schreiben(pfad, "geschützt");
    ASSERT_TRUE(QFile::setPermissions(pfad, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    QString fehler;
    EXPECT_FALSE(writeFileAtomically(pfad, "neu", &fehler));
    EXPECT_TRUE(fehler.contains(QStringLiteral("Die Datei ist schreibgeschützt"))) << fehler.toStdString();
    QFile::setPermissions(pfad, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(lesen(pfad), QByteArray("geschützt"));
    EXPECT_EQ(dateien(dir), QStringList{QStringLiteral("a.txt")});
}

// A new file never replaces one of its name: not one there at the start, nor one that takes the
// name while the new file is written.
TEST(AtomicFile, NurNeuErsetztKeineDatei)
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("Mappe.xlsx"));

    AtomicFile neu(pfad);
    neu.setNurNeu(true);
    ASSERT_TRUE(neu.open());
    ASSERT_TRUE(neu.write("zweite"));
    schreiben(pfad, "erste"); // meanwhile another output took the name
    EXPECT_FALSE(neu.commit());
    EXPECT_TRUE(neu.zielVorhanden());
    EXPECT_EQ(lesen(pfad), QByteArray("erste"));
    EXPECT_EQ(dateien(dir), QStringList{QStringLiteral("Mappe.xlsx")});

    AtomicFile spaeter(pfad);
    spaeter.setNurNeu(true);
    EXPECT_FALSE(spaeter.open());
    EXPECT_TRUE(spaeter.zielVorhanden());

    // A link of the name, also one to nowhere, counts as taken.
    const QString verweis = dir.filePath(QStringLiteral("Verweis.xlsx"));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("nirgends")), verweis));
    AtomicFile ueberVerweis(verweis);
    ueberVerweis.setNurNeu(true);
    EXPECT_FALSE(ueberVerweis.open());
    EXPECT_TRUE(ueberVerweis.zielVorhanden());

    AtomicFile frei(dir.filePath(QStringLiteral("Mappe-2.xlsx")));
    frei.setNurNeu(true);
    ASSERT_TRUE(frei.open() && frei.write("zweite") && frei.commit()) << frei.errorString().toStdString();
    EXPECT_FALSE(frei.zielVorhanden());
    EXPECT_EQ(lesen(dir.filePath(QStringLiteral("Mappe-2.xlsx"))), QByteArray("zweite"));
    EXPECT_EQ(lesen(pfad), QByteArray("erste"));
}

// A writer whose unfinished file the next start removes names the temporary file itself: the
// name it gets (once the file system gives it one) is the template's, in the target's folder.
TEST(AtomicFile, DerTemporaereNameFolgtDerVorlage)
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("kerfa.mdb.version1"));
    AtomicFile f(pfad);
    f.setNurNeu(true);
    f.setTemporaerName(QStringLiteral(".kerfa.mdb.version1.unfertig-XXXXXX"));
    ASSERT_TRUE(f.open() && f.write("kopie")) << f.errorString().toStdString();
    const auto *temp = qobject_cast<QTemporaryFile *>(f.device());
    ASSERT_NE(temp, nullptr);
    const QFileInfo name(temp->fileName());
    EXPECT_EQ(name.absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
    EXPECT_TRUE(name.fileName().startsWith(QStringLiteral(".kerfa.mdb.version1.unfertig-"))) << name.fileName().toStdString();
    EXPECT_EQ(name.fileName().size(), QStringLiteral(".kerfa.mdb.version1.unfertig-").size() + 6);
    ASSERT_TRUE(f.commit()) << f.errorString().toStdString();
    EXPECT_EQ(lesen(pfad), QByteArray("kopie"));
    EXPECT_EQ(dateien(dir), QStringList{QStringLiteral("kerfa.mdb.version1")});
}

// ------------------------------------------------------------------ the list writer

TEST(ListFileWriter, UnfertigerSchreiberWirdVerworfen)
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("LISTE.TXT"));
    schreiben(pfad, "voller alter Bericht\r\n");
    // A report that throws half-way leaves the old list file as it was.
    try {
        ListFileWriter w(pfad);
        w.line(QStringLiteral("halber Bericht"));
        throw std::runtime_error("Bericht bricht ab");
    } catch (const std::runtime_error &) {
    }
    EXPECT_EQ(lesen(pfad), QByteArray("voller alter Bericht\r\n"));

    // Without an old file none appears.
    const QString neu = dir.filePath(QStringLiteral("neu.txt"));
    {
        ListFileWriter w(neu);
        w.line(QStringLiteral("nie abgeschlossen"));
    }
    EXPECT_FALSE(QFile::exists(neu));

    // A writer moved over an unfinished one drops the unfinished file, and its own is written
    // only by close().
    {
        ListFileWriter a(pfad);
        a.line(QStringLiteral("a"));
        ListFileWriter b(neu);
        b.line(QStringLiteral("b"));
        a = std::move(b);
        EXPECT_EQ(lesen(pfad), QByteArray("voller alter Bericht\r\n"));
        ASSERT_TRUE(a.close());
    }
    EXPECT_EQ(lesen(neu), QByteArray("b\r\n"));
    EXPECT_EQ(lesen(pfad), QByteArray("voller alter Bericht\r\n"));
    EXPECT_EQ(dateien(dir), QStringList({QStringLiteral("LISTE.TXT"), QStringLiteral("neu.txt")}));
}

TEST(ListFileWriter, BerichtskopfOhneCloseErsetztNichts)
{
    test::TestContext t;
    t.ctx.Listendatei = t.ctx.path(QStringLiteral("LISTE.TXT"));
    schreiben(t.ctx.Listendatei, "alt\r\n");
    t.settings.setDatumImKopf(1);
    {
        ListFileWriter liste = berichtskopfschreiben(t.ctx);
        ASSERT_TRUE(liste.isOpen());
        liste.line(QStringLiteral("erste Zeile"));
    }
    EXPECT_EQ(lesen(t.ctx.Listendatei), QByteArray("alt\r\n"));
}

// ------------------------------------------------------------------ settings and geburt.in

TEST(Einstellungsdatei, VollerDatentraegerBeimSpeichernBehaeltDieAlteDatei)
{
    test::TestContext t;
    const QString pfad = einstellungsdatei(t.ctx);
    Settings alt;
    alt.setProgrammstarts(41);
    alt.setKopfzeilentext(QStringLiteral("Hof Müller"));
    ASSERT_TRUE(alt.einstellungenspeichern(pfad));
    const QByteArray vorher = lesen(pfad);
    ASSERT_GT(vorher.size(), 1000);

    // The file is a few kilobytes: a limit below its size is a disk that fills while saving.
    t.settings.setProgrammstarts(42);
    t.ui.clear();
    const auto lauf = mitDateigroessengrenze(rlim_t(vorher.size() / 2), [&](QString *meldung) {
        const bool ok = einstellungenspeichern(t.ctx);
        *meldung = t.ui.texts().join(QLatin1Char('|'));
        return ok;
    });
    ASSERT_TRUE(lauf.beendet);
    EXPECT_FALSE(lauf.ok);
    EXPECT_EQ(lesen(pfad), vorher);
    EXPECT_TRUE(lauf.meldung.contains(QStringLiteral("Die Einstellungen konnten nicht in die Datei")))
        << lauf.meldung.toStdString();
    EXPECT_TRUE(lauf.meldung.contains(QStringLiteral("Die Datei wäre größer als erlaubt"))) << lauf.meldung.toStdString();
    // The path and the old file's fate are said once each.
    EXPECT_EQ(lauf.meldung, QStringLiteral("Die Einstellungen konnten nicht in die Datei %1 geschrieben werden.\n\n"
                                           "Grund: Die Datei wäre größer als erlaubt.\n"
                                           "Die bisherige Datei bleibt unverändert.")
                                .arg(QDir::toNativeSeparators(pfad)));
    EXPECT_EQ(QDir(t.dir.path()).entryList({QStringLiteral("EINSTELL.K90*")}, QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("EINSTELL.K90")});

    Settings zurueck;
    EXPECT_FALSE(zurueck.laden(pfad).beschaedigt);
    EXPECT_EQ(zurueck.programmstarts(), 41);
    EXPECT_EQ(zurueck.kopfzeilentext(), QStringLiteral("Hof Müller"));
}

TEST(Geburtsdatei, VollerDatentraegerBeimKorrigierenBehaeltDieMeldungen)
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("geburt.in"));
    QByteArray alt = "KOPF;A;B;\r\n";
    for (int i = 0; i < 200; ++i)
        alt += "276090000001;DE " + QByteArray::number(100000 + i)
               + ";01.02.2009;01;W;;1 = ohne Hilfe oder Helfer;2 = zur Mast im eigenen Betrieb;\r\n";
    schreiben(pfad, alt);

    const auto lauf = mitDateigroessengrenze(kGrenze, [&](QString *meldung) {
        return geburtsdateikorrigieren(pfad, meldung) == GeburtsdateiErgebnis::Korrigiert;
    });
    ASSERT_TRUE(lauf.beendet);
    EXPECT_FALSE(lauf.ok);
    EXPECT_EQ(lesen(pfad), alt) << "pending birth notices lost";
    EXPECT_TRUE(lauf.meldung.contains(QStringLiteral("konnte nicht korrigiert werden"))) << lauf.meldung.toStdString();
    EXPECT_TRUE(lauf.meldung.contains(QStringLiteral("Die Datei wäre größer als erlaubt"))) << lauf.meldung.toStdString();
    EXPECT_EQ(dateien(dir), QStringList{QStringLiteral("geburt.in")});
}

TEST(Zeilenumbrueche, VollerDatentraegerBehaeltDieDatei)
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("import.txt"));
    QByteArray alt;
    for (int i = 0; i < 1000; ++i)
        alt += "Zeile " + QByteArray::number(i) + "\n";
    schreiben(pfad, alt);
    const auto lauf = mitDateigroessengrenze(kGrenze, [&](QString *meldung) {
        return zeilenumbruechekorrigieren(pfad, meldung);
    });
    ASSERT_TRUE(lauf.beendet);
    EXPECT_FALSE(lauf.ok);
    EXPECT_EQ(lesen(pfad), alt);
    EXPECT_TRUE(lauf.meldung.contains(QStringLiteral("Die Datei wäre größer als erlaubt"))) << lauf.meldung.toStdString();
    EXPECT_EQ(dateien(dir), QStringList{QStringLiteral("import.txt")});
}

// ------------------------------------------------------------------ damaged settings file

QByteArray ganzeDatei()
{
    Settings s;
    s.setProgrammstarts(17);
    s.setAnzeigefilter(3);
    return s.toFileContent();
}

struct Schaden
{
    const char *name;
    std::function<QByteArray()> inhalt;
    const char *grund;
};

void PrintTo(const Schaden &s, std::ostream *os) { *os << s.name; }

class BeschaedigteEinstellungen : public ::testing::TestWithParam<Schaden>
{
};

TEST_P(BeschaedigteEinstellungen, MeldungUndAufbewahrteKopie)
{
    test::TestContext t;
    const QString pfad = einstellungsdatei(t.ctx);
    const QByteArray kaputt = GetParam().inhalt();
    schreiben(pfad, kaputt);

    const EinstellungenLadebericht bericht = einstellungenladen(t.ctx);
    EXPECT_TRUE(bericht.vorhanden);
    EXPECT_TRUE(bericht.beschaedigt);
    EXPECT_TRUE(bericht.grund.contains(QString::fromUtf8(GetParam().grund))) << bericht.grund.toStdString();
    const QString meldung = bericht.meldung(QStringLiteral("\n"));
    EXPECT_TRUE(meldung.startsWith(QStringLiteral("Die Einstellungsdatei %1 ist beschädigt")
                                       .arg(QDir::toNativeSeparators(pfad))))
        << meldung.toStdString();
    EXPECT_TRUE(meldung.contains(QStringLiteral("gelten die Standardwerte")));
    EXPECT_EQ(bericht.aufbewahrtAls, pfad + QStringLiteral(".defekt"));
    EXPECT_TRUE(meldung.contains(QDir::toNativeSeparators(pfad + QStringLiteral(".defekt"))));
    // The kept copy holds the damaged bytes; the file itself is still there until the close.
    EXPECT_EQ(lesen(pfad + QStringLiteral(".defekt")), kaputt);
    EXPECT_EQ(lesen(pfad), kaputt);

    // The close writes a whole new file; the kept copy stays.
    ASSERT_TRUE(einstellungenspeichern(t.ctx));
    Settings neu;
    EXPECT_FALSE(neu.laden(pfad).beschaedigt);
    EXPECT_EQ(lesen(pfad + QStringLiteral(".defekt")), kaputt);

    // A second damaged file never replaces the first kept copy.
    schreiben(pfad, kaputt + "x");
    const EinstellungenLadebericht zweiter = einstellungenladen(t.ctx);
    EXPECT_EQ(zweiter.aufbewahrtAls, pfad + QStringLiteral(".defekt-2"));
    EXPECT_EQ(lesen(pfad + QStringLiteral(".defekt")), kaputt);
    EXPECT_EQ(lesen(pfad + QStringLiteral(".defekt-2")), kaputt + "x");
}

const Schaden schaeden[] = {
    {"Leer", [] { return QByteArray(); }, "Die Datei ist leer."},
    {"Abgeschnitten", [] { return ganzeDatei().left(700); }, "Die Datei endet nach"},
    {"Nullbytes", [] {
         // Blocks of zeros after a crash while the disk wrote.
         QByteArray b = ganzeDatei();
         for (qsizetype i = 40; i < 240; ++i)
             if (b[i] != '\r' && b[i] != '\n')
                 b[i] = '\0';
         return b;
     }, "enthält unlesbare Zeichen."},
    {"Zufallsbytes", [] {
         QRandomGenerator zufall(4711);
         QByteArray b(6000, Qt::Uninitialized);
         for (char &c : b)
             c = char(zufall.bounded(256));
         return b;
     }, ""},
    {"ZahlzeileMitText", [] {
         QByteArray b = ganzeDatei();
         return b.replace(0, 2, "xy");
     }, "Zeile 1 enthält keine Zahl."},
    // A line break inside a text line (the file edited outside the program): 424 lines.
    {"WagenruecklaufInTextzeile", [] {
         QByteArray b = ganzeDatei();
         return b.replace("Betriebsinhaber", "Betriebs\rinhaber");
     }, "Die Datei hat mehr als 423 Zeilen."},
    {"ZeilenvorschubInTextzeile", [] {
         QByteArray b = ganzeDatei();
         return b.replace("Betriebsinhaber", "Betriebs\ninhaber");
     }, "Die Datei hat mehr als 423 Zeilen."},
    // The last line without its line end: cut while it was written.
    {"LetzteZeileOhneEnde", [] { return ganzeDatei().chopped(4); }, "Die letzte Zeile der Datei ist nicht vollständig."},
};

INSTANTIATE_TEST_SUITE_P(Faelle, BeschaedigteEinstellungen, ::testing::ValuesIn(schaeden),
                         [](const auto &p) { return std::string(p.param.name); });

// A refused line is repaired by the load: the close writes a sound file, and the next start
// neither reports the file nor keeps another copy of it.
struct Reparaturfall
{
    const char *name;
    int zeile;                 // 1-based line of the file
    QByteArray inhalt;         // what the line holds instead
    const char *grund;
    bool standardwerte;        // the message speaks of defaults
    bool zeichenEntfernt;      // the message speaks of dropped characters
    std::function<void(const Settings &)> pruefen;
};

void PrintTo(const Reparaturfall &f, std::ostream *os) { *os << f.name; }

class ReparierteEinstellungen : public ::testing::TestWithParam<Reparaturfall>
{
};

TEST_P(ReparierteEinstellungen, DerNaechsteStartIstStill)
{
    const Reparaturfall &f = GetParam();
    test::TestContext t;
    const QString pfad = einstellungsdatei(t.ctx);
    QList<QByteArray> zeilen = ganzeDatei().split('\n');
    zeilen[f.zeile - 1] = f.inhalt + '\r';
    schreiben(pfad, zeilen.join('\n'));

    const EinstellungenLadebericht bericht = einstellungenladen(t.ctx);
    ASSERT_TRUE(bericht.beschaedigt);
    EXPECT_EQ(bericht.grund, QString::fromUtf8(f.grund));
    const QString meldung = bericht.meldung();
    EXPECT_EQ(meldung.contains(QStringLiteral("gelten die Standardwerte")), f.standardwerte) << meldung.toStdString();
    EXPECT_EQ(meldung.contains(QStringLiteral("unlesbaren Zeichen entfernt")), f.zeichenEntfernt) << meldung.toStdString();
    f.pruefen(t.settings);
    EXPECT_EQ(t.settings.programmstarts(), 17) << "reading went on after the line";

    ASSERT_TRUE(einstellungenspeichern(t.ctx));
    const EinstellungenLadebericht naechster = einstellungenladen(t.ctx);
    EXPECT_FALSE(naechster.beschaedigt) << naechster.grund.toStdString();
    EXPECT_TRUE(naechster.meldung().isEmpty());
    f.pruefen(t.settings);
    EXPECT_FALSE(QFile::exists(pfad + QStringLiteral(".defekt-2")));
}

const Reparaturfall reparaturen[] = {
    {"NulInTextzeile", 392, QByteArray("Hof\0\0 Sonnen\0blick", 18), "Zeile 392 enthält unlesbare Zeichen.", false, true,
     [](const Settings &s) { EXPECT_EQ(s.text(90), QStringLiteral("Hof Sonnenblick")); }},
    {"NulInZahlzeile", 9, QByteArray(" 3\0\0", 4), "Zeile 9 enthält unlesbare Zeichen.", true, false,
     [](const Settings &s) { EXPECT_EQ(s.tageKalbungRindern(), 40); }},
    {"NurNulInZahlzeile", 9, QByteArray("\0\0\0", 3), "Zeile 9 enthält unlesbare Zeichen.", true, false,
     [](const Settings &s) { EXPECT_EQ(s.tageKalbungRindern(), 40); }},
    {"NulInFaktorzeile", 404, QByteArray("7.5\0", 4), "Zeile 404 enthält unlesbare Zeichen.", true, false,
     [](const Settings &s) { EXPECT_DOUBLE_EQ(s.fettBasis(), 3.5); }},
    {"ZwanzigZiffern", 9, " 33333333033330333333", "Zeile 9 enthält eine zu große Zahl.", true, false,
     [](const Settings &s) { EXPECT_EQ(s.tageKalbungRindern(), 40); }},
    {"KeineZahl", 9, "abc", "Zeile 9 enthält keine Zahl.", true, false,
     [](const Settings &s) { EXPECT_EQ(s.tageKalbungRindern(), 40); }},
};

INSTANTIATE_TEST_SUITE_P(Faelle, ReparierteEinstellungen, ::testing::ValuesIn(reparaturen),
                         [](const auto &p) { return std::string(p.param.name); });

// A file that is longer than the program writes it, or whose last line lost its end: what can be
// placed with certainty is taken, the rest keeps its defaults, and the close writes every value
// into its own line again.
struct Verschiebung
{
    const char *name;
    std::function<QByteArray(QByteArray)> bearbeiten;
    const char *grund;
    bool werte;          // the integer lines come from the file
    bool texte;          // the text lines come from the file
    bool faktoren;       // factors 0 to 19 come from the file
    bool letzterFaktor;  // factor 20 comes from the file
    std::function<void(const Settings &)> auchPruefen = {}; // further values of the case
};

void PrintTo(const Verschiebung &v, std::ostream *os) { *os << v.name; }

class VerschobeneEinstellungen : public ::testing::TestWithParam<Verschiebung>
{
};

Settings einstellungenMitWerten()
{
    Settings s;
    s.setProgrammstarts(17);
    s.setAnzeigefilter(3);
    s.setBetriebsanschrift(0, QStringLiteral("Anna Beispiel"));
    s.setKopfzeilentext(QStringLiteral("Hof Sonnenblick"));
    s.setText(100, QStringLiteral("letzter Text"));
    s.setMilchpreis(0.45);
    s.setRpJeLiter(85.5);
    s.setFaktor(20, 1234.567);
    for (int n = 1; n <= 3; ++n)
        s.setBildschirmabfrage(n, QStringLiteral("select Lebensnr, Betriebsnummer, N_Traechtigkeit from Tierdaten where Gruppe = %1").arg(n));
    return s;
}

QByteArray dateiMitWerten()
{
    return einstellungenMitWerten().toFileContent();
}

// The file's bytes without its line `zeile` (1-based).
QByteArray ohneZeile(QByteArray b, int zeile)
{
    qsizetype ab = 0;
    for (int i = 1; i < zeile; ++i)
        ab = b.indexOf("\r\n", ab) + 2;
    return b.remove(ab, b.indexOf("\r\n", ab) + 2 - ab);
}

// The file's bytes with a line inserted before line `zeile` (1-based).
QByteArray mitZeileDavor(QByteArray b, int zeile, const QByteArray &inhalt)
{
    qsizetype ab = 0;
    for (int i = 1; i < zeile; ++i)
        ab = b.indexOf("\r\n", ab) + 2;
    return b.insert(ab, inhalt + "\r\n");
}

// The file's bytes with lines (1-based) given new contents in their places.
QByteArray mitZeilen(const QByteArray &b, const QList<std::pair<int, QByteArray>> &neu)
{
    QList<QByteArray> zeilen = b.split('\n');
    for (const auto &[zeile, inhalt] : neu)
        zeilen[zeile - 1] = inhalt + '\r';
    return zeilen.join('\n');
}

// The file's bytes with the text of one line replaced.
std::function<QByteArray(QByteArray)> ersetzt(const char *von, const char *nach)
{
    return [von, nach](QByteArray b) { return b.replace(von, nach); };
}

TEST_P(VerschobeneEinstellungen, NurWasSicherStehtWirdGelesen)
{
    const Verschiebung &v = GetParam();
    test::TestContext t;
    const QString pfad = einstellungsdatei(t.ctx);
    // The program wrote the file, then it was edited outside.
    ASSERT_TRUE(einstellungenMitWerten().einstellungenspeichern(pfad));
    const QByteArray bearbeitet = v.bearbeiten(dateiMitWerten());
    schreiben(pfad, bearbeitet);

    const EinstellungenLadebericht bericht = einstellungenladen(t.ctx);
    ASSERT_TRUE(bericht.beschaedigt);
    EXPECT_EQ(bericht.grund, QString::fromUtf8(v.grund));
    // The message names what keeps its defaults: each block that could not be placed.
    const QString meldung = bericht.meldung();
    EXPECT_EQ(meldung.contains(QStringLiteral("gelten die Standardwerte")),
              !(v.werte && v.texte && v.faktoren && v.letzterFaktor))
        << meldung.toStdString();
    EXPECT_EQ(meldung.contains(QStringLiteral("die 301 Zahlenwerte (Zeilen 1 bis 301)")), !v.werte) << meldung.toStdString();
    EXPECT_EQ(meldung.contains(QStringLiteral("die 101 Texte (Zeilen 302 bis 402)")), !v.texte) << meldung.toStdString();
    EXPECT_EQ(meldung.contains(QStringLiteral("die 21 Faktoren (Zeilen 403 bis 423)")), !v.faktoren) << meldung.toStdString();
    EXPECT_EQ(meldung.contains(QStringLiteral("Die Zeilen 1 bis 423 wurden gelesen, die Zeilen danach nicht.")),
              v.werte && v.texte && v.faktoren && v.letzterFaktor)
        << meldung.toStdString();
    EXPECT_EQ(bericht.aufbewahrtAls, pfad + QStringLiteral(".defekt"));
    EXPECT_EQ(lesen(pfad + QStringLiteral(".defekt")), bearbeitet);

    auto pruefen = [&v](const Settings &s) {
        EXPECT_EQ(s.programmstarts(), v.werte ? 17 : 0);
        EXPECT_EQ(s.anzeigefilter(), v.werte ? 3 : 0);
        EXPECT_EQ(s.betriebsanschrift(0), v.texte ? QStringLiteral("Anna Beispiel") : QStringLiteral("Betriebsinhaber"));
        EXPECT_EQ(s.kopfzeilentext(), v.texte ? QStringLiteral("Hof Sonnenblick") : QStringLiteral("KERFA 8.0"));
        EXPECT_EQ(s.text(100), v.texte ? QStringLiteral("letzter Text") : QString());
        EXPECT_DOUBLE_EQ(s.milchpreis(), v.faktoren ? 0.45 : 0.6);
        EXPECT_DOUBLE_EQ(s.rpJeLiter(), v.faktoren ? 85.5 : 85.0);
        EXPECT_DOUBLE_EQ(s.faktor(20), v.letzterFaktor ? 1234.567 : 0.0);
        if (v.auchPruefen)
            v.auchPruefen(s);
    };
    pruefen(t.settings);

    // The close writes 423 lines, each value in its own line, and the next start reads them silently.
    ASSERT_TRUE(einstellungenspeichern(t.ctx));
    EXPECT_EQ(lesen(pfad).count("\r\n"), Settings::Zeilenzahl);
    Settings naechster;
    const EinstellungenLadebericht zweiter = naechster.laden(pfad);
    EXPECT_FALSE(zweiter.beschaedigt) << zweiter.grund.toStdString();
    pruefen(naechster);
}

const Verschiebung verschiebungen[] = {
    // One break inside a text line moves every later line down by one: the texts cannot be
    // placed, the integers before them and the factors at the file's end can.
    {"WagenruecklaufInDerAnschrift", ersetzt("Anna Beispiel", "Anna\rBeispiel"), "Die Datei hat mehr als 423 Zeilen.",
     true, false, true, true},
    {"ZeilenvorschubInDerErstenTextzeile", [](QByteArray b) {
         // Text slot 0 is the empty line 302: after the 301st line end.
         qsizetype ab = 0;
         for (int i = 0; i < 301; ++i)
             ab = b.indexOf("\r\n", ab) + 2;
         return b.insert(ab, "erste\nzweite");
     }, "Die Datei hat mehr als 423 Zeilen.", true, false, true, true},
    {"ZeilenumbruchInDerLetztenTextzeile", ersetzt("letzter Text", "letzter\r\nText"),
     "Die Datei hat mehr als 423 Zeilen.", true, false, true, true},
    {"ZweiUmbrueche", ersetzt("Hof Sonnenblick", "Hof\rSonnen\nblick"), "Die Datei hat mehr als 423 Zeilen.", true,
     false, true, true},
    // A break inside a number line leaves a line the program does not write (" 1" and "7",
    // "0.4" and "50"): that block keeps its defaults.
    {"ZeilenumbruchInEinerZahlzeile", ersetzt("\r\n 17\r\n", "\r\n 1\r7\r\n"), "Die Datei hat mehr als 423 Zeilen.",
     false, false, true, true},
    {"ZeilenumbruchInEinerFaktorzeile", ersetzt("\r\n0.450\r\n", "\r\n0.4\n50\r\n"),
     "Die Datei hat mehr als 423 Zeilen.", true, false, false, false},
    // A line appended after the last: every line before it is in its place.
    {"ZeileAngehaengt", [](QByteArray b) { return b + "Notiz vom Hofladen\r\n"; },
     "Die Datei hat mehr als 423 Zeilen.", true, true, true, true},
    {"ZeileOhneZeilenendeAngehaengt", [](QByteArray b) { return b + " 17"; }, "Die Datei hat mehr als 423 Zeilen.",
     true, true, true, true},
    {"ZweiZeilenUndLeerzeileAngehaengt", [](QByteArray b) { return b + "Notiz\r\n\r\nnoch eine\r\n\r\n"; },
     "Die Datei hat mehr als 423 Zeilen.", true, true, true, true},
    // One line removed: the blocks before it stay in place, its own block cannot be placed (which
    // of its lines is missing cannot be told), the blocks after it move up as a whole.
    {"FaktorzeileEntfernt", [](QByteArray b) { return ohneZeile(b, 410); },
     "Die Datei endet nach 422 von 423 Zeilen.", true, true, false, false,
     [](const Settings &s) {
         EXPECT_DOUBLE_EQ(s.faktor(7), 85.0) << "factor 8's value in factor 7";
         EXPECT_DOUBLE_EQ(s.faktor(8), 3.17);
     }},
    {"TextzeileEntfernt", ersetzt("\r\nBemerkung\r\n", "\r\n"), "Die Datei endet nach 422 von 423 Zeilen.", true,
     false, true, true, [](const Settings &s) { EXPECT_EQ(s.betriebsanschrift(4), QStringLiteral("Bemerkung")); }},
    {"ZahlzeileEntfernt", [](QByteArray b) { return ohneZeile(b, 9); }, "Die Datei endet nach 422 von 423 Zeilen.",
     false, false, true, true, [](const Settings &s) { EXPECT_EQ(s.tageKalbungRindern(), 40); }},
    {"ErsteTextzeileEntfernt", [](QByteArray b) { return ohneZeile(b, 302); }, "Die Datei endet nach 422 von 423 Zeilen.",
     true, false, true, true},
    // A line of the integers' form added among them (" 7" before line 250) keeps the form of
    // the first 301 lines but pushes the last integer into line 302: the slot it took cannot be
    // told, and neither the integers nor the texts can be placed. The factors can.
    {"ZahlzeileEingefuegt", [](QByteArray b) { return mitZeileDavor(b, 250, " 7"); },
     "Die Datei hat mehr als 423 Zeilen.", false, false, true, true,
     [](const Settings &s) { EXPECT_EQ(s.tageKalbungRindern(), 40); }},
    {"ZahlzeileNachDenZahlenEingefuegt", [](QByteArray b) { return mitZeileDavor(b, 302, "-3"); },
     "Die Datei hat mehr als 423 Zeilen.", false, false, true, true},
    // The same line among the texts: line 302 is still the first text, so the integers are whole.
    {"ZahlzeileUnterDenTextenEingefuegt", [](QByteArray b) { return mitZeileDavor(b, 350, " 7"); },
     "Die Datei hat mehr als 423 Zeilen.", true, false, true, true},
    // Every line end doubled (CR CR LF): every other line is empty, no block is whole.
    {"DoppelteZeilenenden", ersetzt("\r\n", "\r\r\n"), "Die Datei hat mehr als 423 Zeilen.", false, false, false,
     false},
    // The last factor 1234.567 cut after three bytes would read as 123: the cut line is not taken.
    {"LetzteZeileAbgeschnitten", [](QByteArray b) { return b.chopped(7); },
     "Die letzte Zeile der Datei ist nicht vollständig.", true, true, true, false},
    {"LetzteZeileOhneZeilenende", [](QByteArray b) { return b.chopped(2); },
     "Die letzte Zeile der Datei ist nicht vollständig.", true, true, true, false},
};

INSTANTIATE_TEST_SUITE_P(Faelle, VerschobeneEinstellungen, ::testing::ValuesIn(verschiebungen),
                         [](const auto &p) { return std::string(p.param.name); });

// A file the program wrote, edited outside so that it keeps its 423 lines: an Enter at its end,
// a line of blanks, the DOS end-of-file mark, values changed in their own lines, the file
// written by another run of the program or on another computer, a backup put back. It is read
// whole and silently, each line into its slot; nothing is set aside.
struct GanzeDatei
{
    const char *name;
    std::function<QByteArray(QByteArray)> bearbeiten;
    std::function<void(Settings &)> erwartet = {}; // the values changed by the edit
    std::function<void(const QDir &ordner)> vorher = {}; // made beside the file before the start
    std::function<void(const QDir &ordner)> danach = {}; // checked after the start and a save
};

void PrintTo(const GanzeDatei &g, std::ostream *os) { *os << g.name; }

class GanzGeleseneEinstellungen : public ::testing::TestWithParam<GanzeDatei>
{
};

TEST_P(GanzGeleseneEinstellungen, JederWertAnSeinemPlatz)
{
    const GanzeDatei &g = GetParam();
    test::TestContext t;
    const QString pfad = einstellungsdatei(t.ctx);
    ASSERT_TRUE(einstellungenMitWerten().einstellungenspeichern(pfad));
    schreiben(pfad, g.bearbeiten(dateiMitWerten()));

    const QDir ordner(t.dir.path());
    if (g.vorher)
        g.vorher(ordner);

    const EinstellungenLadebericht bericht = einstellungenladen(t.ctx);
    EXPECT_FALSE(bericht.beschaedigt) << bericht.grund.toStdString();
    EXPECT_TRUE(bericht.meldung().isEmpty());
    EXPECT_EQ(bericht.zeilenGelesen, Settings::Zeilenzahl);
    EXPECT_FALSE(QFile::exists(pfad + QStringLiteral(".defekt")));
    Settings erwartet;
    erwartet.ausInhalt(dateiMitWerten());
    if (g.erwartet) {
        g.erwartet(erwartet);
        erwartet.normalise();
    }
    EXPECT_EQ(t.settings.Einstellwerte, erwartet.Einstellwerte);
    EXPECT_EQ(t.settings.Einstelltexte, erwartet.Einstelltexte);
    EXPECT_EQ(t.settings.Einstellfaktoren, erwartet.Einstellfaktoren);

    // The close writes the file alone: nothing beside it.
    ASSERT_TRUE(einstellungenspeichern(t.ctx));
    const QStringList neben = ordner.entryList({QStringLiteral("*EINSTELL*")}, QDir::Files | QDir::Hidden | QDir::System);
    if (!g.vorher) {
        EXPECT_EQ(neben, QStringList{Settings::dateiname()});
    }
    if (g.danach)
        g.danach(ordner);
}

// Lines (1-based) of the integers with new values in their places; the slot of line z is z - 1.
std::function<QByteArray(QByteArray)> zahlzeilen(QList<std::pair<int, int>> neu)
{
    return [neu](QByteArray b) {
        QList<std::pair<int, QByteArray>> zeilen;
        for (const auto &[zeile, wert] : neu)
            zeilen.append({zeile, (wert < 0 ? "" : " ") + QByteArray::number(wert)});
        return mitZeilen(b, zeilen);
    };
}

std::function<void(Settings &)> zahlwerte(QList<std::pair<int, int>> neu)
{
    return [neu](Settings &s) {
        for (const auto &[zeile, wert] : neu)
            s.setWert(zeile - 1, wert);
    };
}

// 33 lines edited in their places, 11 in each block; the start counter (line 223) stays.
const QList<std::pair<int, int>> elfZahlen{{102, 1}, {110, 3}, {121, 1}, {133, 0}, {150, 2}, {171, 1},
                                           {188, 1}, {203, 1}, {204, 0}, {205, 1}, {290, 1}};

QByteArray dreiunddreissigZeilen(QByteArray b)
{
    QList<std::pair<int, QByteArray>> neu;
    for (const auto &[zeile, wert] : elfZahlen)
        neu.append({zeile, " " + QByteArray::number(wert)});
    for (int k = 0; k < 11; ++k)
        neu.append({302 + 40 + 3 * k, "Notiz " + QByteArray::number(k)});
    for (int j = 0; j < 11; ++j)
        neu.append({403 + 2 * j, QByteArray::number(j) + ".250"});
    return mitZeilen(b, neu);
}

void dreiunddreissigWerte(Settings &s)
{
    zahlwerte(elfZahlen)(s);
    for (int k = 0; k < 11; ++k)
        s.setText(40 + 3 * k, QStringLiteral("Notiz %1").arg(k));
    for (int j = 0; j < 11; ++j)
        s.setFaktor(2 * j, j + 0.25);
}

// The settings of another computer (or of a backup put back) whose start counter happens to equal
// this one's: options set otherwise in every block.
void andereOptionen(Settings &s, int anzahl)
{
    const int stellen[] = {202, 203, 204, 30, 44, 85, 142, 181, 216, 218, 105, 160, 197, 205, 207,
                           212, 213, 214, 215, 217, 220, 224, 230, 245, 251, 262, 270, 281, 290, 299};
    for (int i = 0; i < anzahl; ++i)
        s.setWert(stellen[i], s.wert(stellen[i]) == 0 ? 1 : 0);
}

Settings andererRechner(int anzahl)
{
    Settings s = einstellungenMitWerten();
    andereOptionen(s, anzahl);
    s.setBetriebsanschrift(0, QStringLiteral("Bernd Anders"));
    s.setMilchpreis(0.38);
    return s;
}

// A file of the user's that a link under the name of the earlier versions' line record points to.
void verweisAufBrief(const QDir &ordner)
{
    ASSERT_TRUE(ordner.mkdir(QStringLiteral("anderswo")));
    schreiben(ordner.filePath(QStringLiteral("anderswo/brief.txt")), "Lieber Hans,\r\n");
    ASSERT_TRUE(QFile::link(ordner.filePath(QStringLiteral("anderswo/brief.txt")),
                            ordner.filePath(QStringLiteral(".EINSTELL.K90.zeilen"))));
}

void briefUnveraendert(const QDir &ordner)
{
    EXPECT_EQ(lesen(ordner.filePath(QStringLiteral("anderswo/brief.txt"))), QByteArray("Lieber Hans,\r\n"));
    EXPECT_TRUE(QFileInfo(ordner.filePath(QStringLiteral(".EINSTELL.K90.zeilen"))).isSymLink());
    EXPECT_EQ(ordner.entryList({QStringLiteral("*EINSTELL*")}, QDir::Files | QDir::Hidden | QDir::System),
              (QStringList{QStringLiteral(".EINSTELL.K90.zeilen"), Settings::dateiname()}));
}

const GanzeDatei ganzeDateien[] = {
    // An Enter at the end in an editor (before this build: damaged, all texts and factors reset).
    {"LeerzeileAmEnde", [](QByteArray b) { return b + "\r\n"; }},
    {"ZeilenvorschubAmEnde", [](QByteArray b) { return b + "\n"; }},
    {"MehrereLeerzeilenAmEnde", [](QByteArray b) { return b + "\r\n\r\n\r\n"; }},
    {"ZeileAusEinemLeerzeichen", [](QByteArray b) { return b + " \r\n"; }},
    {"LeerzeichenUndTabulatorenOhneZeilenende", [](QByteArray b) { return b + "\r\n \t \r\n  "; }},
    // The DOS end-of-file mark, as COPY /A and old editors append it.
    {"DosDateiende", [](QByteArray b) { return b + "\x1A"; }},
    {"DosDateiendeMitZeilenende", [](QByteArray b) { return b + "\x1A\r\n"; }},
    {"LeerzeileUndDosDateiende", [](QByteArray b) { return b + "\r\n\x1A"; }},
    {"DosDateiendeUndRestEinesPuffers", [](QByteArray b) { return b + QByteArray("\x1A\x1A\x1A\0\0abc", 8); }},
    // Values edited in their own lines.
    {"TextImEditorGeaendert", [](QByteArray b) { return b.replace("Anna Beispiel", "Anna Muster"); },
     [](Settings &s) { s.setBetriebsanschrift(0, QStringLiteral("Anna Muster")); }},
    {"ZweiTexteGetauscht",
     [](QByteArray b) { return b.replace("Stra\xDF" "e\r\nPLZ + Wohnort", "PLZ + Wohnort\r\nStra\xDF" "e"); },
     [](Settings &s) {
         s.setBetriebsanschrift(1, QStringLiteral("PLZ + Wohnort"));
         s.setBetriebsanschrift(2, QStringLiteral("Straße"));
     }},
    {"ZahlUndFaktorGeaendert", [](QByteArray b) { return b.replace("\r\n 40\r\n", "\r\n 45\r\n").replace("0.450", "0.470"); },
     [](Settings &s) {
         s.setTageKalbungRindern(45);
         s.setMilchpreis(0.47);
     }},
    // Flags toggled in their own lines (0, 1, 1, 0 to 1, 0, 0, 1; three adjacent ones).
    {"VierSchalterGeaendert", zahlzeilen({{203, 1}, {204, 0}, {217, 0}, {219, 1}}),
     zahlwerte({{203, 1}, {204, 0}, {217, 0}, {219, 1}})},
    {"DreiBenachbarteSchalterGeaendert", zahlzeilen({{203, 1}, {204, 0}, {205, 1}}),
     zahlwerte({{203, 1}, {204, 0}, {205, 1}})},
    {"DreiunddreissigZeilenInAllenBloecken", dreiunddreissigZeilen, dreiunddreissigWerte},
    // Written on another computer whose start counter equals this one's, or a backup put back.
    {"AndererRechnerZehnOptionen", [](QByteArray) { return andererRechner(10).toFileContent(); },
     [](Settings &s) { s = andererRechner(10); }},
    {"AndererRechnerDreissigOptionen", [](QByteArray) { return andererRechner(30).toFileContent(); },
     [](Settings &s) { s = andererRechner(30); }},
    {"EingespielteSicherung",
     [](QByteArray) {
         Settings s = einstellungenMitWerten();
         andereOptionen(s, 5);
         s.setKopfzeilentext(QStringLiteral("Hof Sonnenblick alt"));
         return s.toFileContent();
     },
     [](Settings &s) {
         andereOptionen(s, 5);
         s.setKopfzeilentext(QStringLiteral("Hof Sonnenblick alt"));
     }},
    // Two edits whose line counts cancel inside the file: an Enter inside one text and another
    // text's line deleted. The file has its 423 lines, and each is read into its slot: the
    // lines between the two edits hold their neighbours' texts.
    {"EnterImOrtUndStrasseGeloescht",
     [](QByteArray b) { return b.replace("Stra\xDF" "e\r\nPLZ + Wohnort\r\n", "PLZ +\r\nWohnort\r\n"); },
     [](Settings &s) {
         s.setBetriebsanschrift(1, QStringLiteral("PLZ +"));
         s.setBetriebsanschrift(2, QStringLiteral("Wohnort"));
     }},
    {"UmbruchUndEntfernteZeileHebenSichAuf",
     [](QByteArray b) { return b.replace("Anna Beispiel", "Anna\r\nBeispiel").replace("\r\nBemerkung\r\n", "\r\n"); },
     [](Settings &s) {
         s.setBetriebsanschrift(0, QStringLiteral("Anna"));
         s.setBetriebsanschrift(1, QStringLiteral("Beispiel"));
         s.setBetriebsanschrift(2, QStringLiteral("Straße"));
         s.setBetriebsanschrift(3, QStringLiteral("PLZ + Wohnort"));
         s.setBetriebsanschrift(4, QStringLiteral("Telefon"));
     }},
    {"ZeilenvorschubUndEntfernteZeileHebenSichAuf",
     [](QByteArray b) { return b.replace("Anna Beispiel", "Anna\nBeispiel").replace("\r\nBemerkung\r\n", "\r\n"); },
     [](Settings &s) {
         s.setBetriebsanschrift(0, QStringLiteral("Anna"));
         s.setBetriebsanschrift(1, QStringLiteral("Beispiel"));
         s.setBetriebsanschrift(2, QStringLiteral("Straße"));
         s.setBetriebsanschrift(3, QStringLiteral("PLZ + Wohnort"));
         s.setBetriebsanschrift(4, QStringLiteral("Telefon"));
     }},
    // An Enter inside the last text and a factor line deleted: the text's second half is the
    // first factor (no number: 0), the factors before the deleted line move down one slot.
    {"UmbruchInTextUndEntfernteFaktorzeile",
     [](QByteArray b) { return ohneZeile(b.replace("letzter Text", "letzter\r\nText"), 411); },
     [](Settings &s) {
         s.setText(100, QStringLiteral("letzter"));
         for (int j = 7; j >= 1; --j)
             s.setFaktor(j, s.faktor(j - 1));
         s.setFaktor(0, 0.0);
     }},
    // The name of the earlier versions' line record: a link there (to a user's file, to a
    // device) or a FIFO is neither read at the start nor written at the close.
    {"VerweisUnterDemNamenDesZeilenbilds", [](QByteArray b) { return b; }, {}, verweisAufBrief, briefUnveraendert},
    {"VerweisAufDevZeroUnterDemNamenDesZeilenbilds", [](QByteArray b) { return b; }, {},
     [](const QDir &ordner) {
         ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), ordner.filePath(QStringLiteral(".EINSTELL.K90.zeilen"))));
     },
     [](const QDir &ordner) {
         EXPECT_TRUE(QFileInfo(ordner.filePath(QStringLiteral(".EINSTELL.K90.zeilen"))).isSymLink());
     }},
    {"FifoUnterDemNamenDesZeilenbilds", [](QByteArray b) { return b; }, {},
     [](const QDir &ordner) {
         ASSERT_EQ(::mkfifo(QFile::encodeName(ordner.filePath(QStringLiteral(".EINSTELL.K90.zeilen"))).constData(), 0600), 0);
     },
     [](const QDir &ordner) {
         struct stat st;
         ASSERT_EQ(::lstat(QFile::encodeName(ordner.filePath(QStringLiteral(".EINSTELL.K90.zeilen"))).constData(), &st), 0);
         EXPECT_TRUE(S_ISFIFO(st.st_mode));
     }},
    // Another run of the program wrote the file: the saved screens moved up one slot as the herd
    // grid moves them.
    {"AndererLaufRueckteDieBildschirmeNach",
     [](QByteArray) {
         Settings s = einstellungenMitWerten();
         s.setProgrammstarts(18);
         s.setBildschirmabfrage(1, s.bildschirmabfrage(2));
         s.setBildschirmabfrage(2, s.bildschirmabfrage(3));
         s.setBildschirmabfrage(3, QString());
         return s.toFileContent();
     },
     [](Settings &s) {
         s.setProgrammstarts(18);
         s.setBildschirmabfrage(1, s.bildschirmabfrage(2));
         s.setBildschirmabfrage(2, s.bildschirmabfrage(3));
         s.setBildschirmabfrage(3, QString());
     }},
};

INSTANTIATE_TEST_SUITE_P(Faelle, GanzGeleseneEinstellungen, ::testing::ValuesIn(ganzeDateien),
                         [](const auto &p) { return std::string(p.param.name); });

// The start removes what earlier saves left beside the settings file, before it is read: the
// unfinished file of a killed save and the line record of the earlier versions. Only those names, letter case included, and only regular files: a
// folder, a link (and its target) or a FIFO of such a name stays, and so does every file of the
// user's that merely looks alike (also one of the writer's former name "EINSTELL.K90." and six
// characters, the name of the kept copy "EINSTELL.K90.defekt" among them).
TEST(Einstellungsdatei, StartEntferntNurWasFruehereSpeicherungenLiessen)
{
    test::TestContext t;
    const QDir ordner(t.dir.path());
    schreiben(einstellungsdatei(t.ctx), dateiMitWerten());
    const QStringList reste{QStringLiteral(".EINSTELL.K90.zeilen"), QStringLiteral(".EINSTELL.K90.unfertig-Ab12Cd"),
                            QStringLiteral(".EINSTELL.K90.unfertig-zzzzzz")};
    const QStringList eigene{QStringLiteral("EINSTELL.K90.defekt"), QStringLiteral("EINSTELL.K90.backup"),
                             QStringLiteral("EINSTELL.K90.Qw34Er"), QStringLiteral(".EINSTELL.K90.unfertig-Ab12C"),
                             QStringLiteral(".EINSTELL.K90.unfertig-Ab12Cde"), QStringLiteral(".EINSTELL.K90.zeilen.backup"),
                             QStringLiteral(".EINSTELL.K90.zeilen-Qw34Er"), QStringLiteral(".einstell.k90.zeilen"),
                             QStringLiteral(".EINSTELL.K90.Zeilen"), QStringLiteral("EINSTELL.K90.zeilen")};
    for (const QString &n : reste + eigene)
        schreiben(ordner.filePath(n), "Inhalt von " + n.toUtf8());
    // Under the names of leftovers: a folder, a link to a user's file, a link to a device, a FIFO.
    ASSERT_TRUE(ordner.mkpath(QStringLiteral(".EINSTELL.K90.unfertig-Ordner/drin")));
    ASSERT_TRUE(ordner.mkdir(QStringLiteral("anderswo")));
    schreiben(ordner.filePath(QStringLiteral("anderswo/brief.txt")), "Lieber Hans,\r\n");
    ASSERT_TRUE(QFile::link(ordner.filePath(QStringLiteral("anderswo/brief.txt")),
                            ordner.filePath(QStringLiteral(".EINSTELL.K90.unfertig-Brief1"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), ordner.filePath(QStringLiteral(".EINSTELL.K90.unfertig-Null00"))));
    ASSERT_EQ(::mkfifo(QFile::encodeName(ordner.filePath(QStringLiteral(".EINSTELL.K90.unfertig-Fifo00"))).constData(), 0600), 0);

    rueckgewinnung::beimStartAufraeumen(t.ctx);

    for (const QString &n : reste)
        EXPECT_FALSE(QFileInfo::exists(ordner.filePath(n))) << n.toStdString();
    for (const QString &n : eigene)
        EXPECT_EQ(lesen(ordner.filePath(n)), "Inhalt von " + n.toUtf8()) << n.toStdString();
    EXPECT_TRUE(QFileInfo(ordner.filePath(QStringLiteral(".EINSTELL.K90.unfertig-Ordner/drin"))).isDir());
    EXPECT_TRUE(QFileInfo(ordner.filePath(QStringLiteral(".EINSTELL.K90.unfertig-Brief1"))).isSymLink());
    EXPECT_EQ(lesen(ordner.filePath(QStringLiteral("anderswo/brief.txt"))), QByteArray("Lieber Hans,\r\n"));
    EXPECT_TRUE(QFileInfo(ordner.filePath(QStringLiteral(".EINSTELL.K90.unfertig-Null00"))).isSymLink());
    struct stat st;
    ASSERT_EQ(::lstat(QFile::encodeName(ordner.filePath(QStringLiteral(".EINSTELL.K90.unfertig-Fifo00"))).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(lesen(einstellungsdatei(t.ctx)), dateiMitWerten());
}

// A save killed after its bytes are written and before the rename: the file stays as it was, the
// unfinished file (hidden, under the writer's own name) is removed by the next start, and that
// start reads the old file whole.
TEST(Einstellungsdatei, AbgebrochenesSpeichernLaesstDieAlteDatei)
{
    test::TestContext t;
    const QDir ordner(t.dir.path());
    const QString pfad = einstellungsdatei(t.ctx);
    ASSERT_TRUE(einstellungenMitWerten().einstellungenspeichern(pfad));
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        ::setenv("KERFA_ABBRUCHPUNKT", "einstellungen-vor-umbenennen", 1);
        Settings neu = einstellungenMitWerten();
        neu.setProgrammstarts(18);
        neu.einstellungenspeichern(pfad);
        ::_exit(0); // the point was not reached
    }
    int status = 0;
    ::waitpid(kind, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), AbbruchpunktStatus);
    EXPECT_EQ(lesen(pfad), dateiMitWerten());
    // Where the file system names the temporary file only at the end, the kill leaves nothing;
    // elsewhere a named one, written here as such a file system leaves it.
    const QString vorlage = Settings::temporaerVorlage();
    const QString vorne = vorlage.left(vorlage.size() - 6);
    for (const QString &n : ordner.entryList({QStringLiteral("*EINSTELL*")}, QDir::Files | QDir::Hidden))
        EXPECT_TRUE(n == Settings::dateiname() || (n.startsWith(vorne) && n.size() == vorlage.size())) << n.toStdString();
    EXPECT_EQ(vorne, QStringLiteral(".EINSTELL.K90.unfertig-"));
    schreiben(ordner.filePath(vorne + QStringLiteral("Qw34Er")), dateiMitWerten().left(100));

    rueckgewinnung::beimStartAufraeumen(t.ctx);
    EXPECT_EQ(ordner.entryList({QStringLiteral("*EINSTELL*")}, QDir::Files | QDir::Hidden),
              QStringList{Settings::dateiname()});
    const EinstellungenLadebericht bericht = einstellungenladen(t.ctx);
    EXPECT_FALSE(bericht.beschaedigt) << bericht.grund.toStdString();
    EXPECT_EQ(t.settings.programmstarts(), 17);
}

// A file cut inside a line: the complete lines are taken, the cut one is not.
TEST(Einstellungsdatei, InEinerZeileAbgeschnitteneDateiNenntDieGanzenZeilen)
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("EINSTELL.K90"));
    QByteArray b = ganzeDatei();
    qsizetype ab = 0;
    for (int i = 0; i < 8; ++i)
        ab = b.indexOf("\r\n", ab) + 2;
    schreiben(pfad, b.left(ab) + " 4"); // line 9 of " 40" cut after two bytes
    Settings s;
    const auto bericht = s.laden(pfad);
    EXPECT_EQ(bericht.grund, QStringLiteral("Die Datei endet nach 8 von 423 Zeilen."));
    EXPECT_EQ(bericht.zeilenGelesen, 8);
    EXPECT_EQ(s.tageKalbungRindern(), 40); // the default, not the cut 4
}

TEST(Einstellungsdatei, AbgeschnitteneDateiBehaeltWasGelesenWurde)
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("EINSTELL.K90"));
    QByteArray b = ganzeDatei();
    // Cut after line 100: the first hundred slots come from the file, the rest are defaults.
    qsizetype ab = 0;
    for (int i = 0; i < 100; ++i)
        ab = b.indexOf("\r\n", ab) + 2;
    schreiben(pfad, b.left(ab));
    Settings s;
    const auto bericht = s.laden(pfad);
    EXPECT_TRUE(bericht.beschaedigt);
    EXPECT_EQ(bericht.zeilenGelesen, 100);
    EXPECT_EQ(bericht.grund, QStringLiteral("Die Datei endet nach 100 von 423 Zeilen."));
    EXPECT_EQ(s.anzeigefilter(), 3);
    EXPECT_EQ(s.programmstarts(), 0); // slot 222 is beyond the cut: default
    EXPECT_TRUE(bericht.aufbewahrtAls.isEmpty()) << "the load alone writes nothing";
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("EINSTELL.K90")});
}

TEST(Einstellungsdatei, GanzeOderFehlendeDateiGibtKeineMeldung)
{
    test::TestContext t;
    const QString pfad = einstellungsdatei(t.ctx);
    auto ohne = einstellungenladen(t.ctx);
    EXPECT_FALSE(ohne.vorhanden);
    EXPECT_FALSE(ohne.beschaedigt);
    EXPECT_TRUE(ohne.meldung().isEmpty());
    schreiben(pfad, ganzeDatei());
    auto ganz = einstellungenladen(t.ctx);
    EXPECT_TRUE(ganz.vorhanden);
    EXPECT_FALSE(ganz.beschaedigt);
    EXPECT_EQ(ganz.zeilenGelesen, Settings::Zeilenzahl);
    EXPECT_TRUE(ganz.meldung().isEmpty());
    EXPECT_EQ(t.settings.programmstarts(), 17);
    EXPECT_FALSE(QFile::exists(pfad + QStringLiteral(".defekt")));
}

TEST(Einstellungsdatei, NichtLesbarerEintragWirdBeiseiteGeschoben)
{
    // A name that cannot be opened as a file (here a folder, which also holds for root): it is
    // moved aside whole, and the close can write a new settings file.
    test::TestContext t;
    const QString pfad = einstellungsdatei(t.ctx);
    ASSERT_TRUE(QDir().mkpath(pfad));
    const auto bericht = einstellungenladen(t.ctx);
    EXPECT_TRUE(bericht.beschaedigt);
    EXPECT_EQ(bericht.grund, QStringLiteral("Die Datei kann nicht gelesen werden."));
    EXPECT_EQ(bericht.aufbewahrtAls, pfad + QStringLiteral(".defekt"));
    EXPECT_TRUE(QFileInfo(pfad + QStringLiteral(".defekt")).isDir());
    EXPECT_TRUE(einstellungenspeichern(t.ctx));
    EXPECT_FALSE(Settings().laden(pfad).beschaedigt);
}

TEST(Einstellungsdatei, UnlesbareDateiWirdBeiseiteGelegt)
{
    test::TestContext t;
    const QString pfad = einstellungsdatei(t.ctx);
    schreiben(pfad, ganzeDatei());
    QFile::setPermissions(pfad, QFileDevice::WriteOwner);
    QFile probe(pfad);
    if (probe.open(QIODevice::ReadOnly)) {
        QFile::setPermissions(pfad, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        GTEST_SKIP() << "running with rights that ignore file permissions";
    }
    const auto bericht = einstellungenladen(t.ctx);
    EXPECT_TRUE(bericht.beschaedigt);
    EXPECT_EQ(bericht.grund, QStringLiteral("Die Datei kann nicht gelesen werden."));
    // Moved aside whole, so the close cannot overwrite the only copy.
    EXPECT_EQ(bericht.aufbewahrtAls, pfad + QStringLiteral(".defekt"));
    EXPECT_FALSE(QFile::exists(pfad));
    QFile::setPermissions(pfad + QStringLiteral(".defekt"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(lesen(pfad + QStringLiteral(".defekt")), ganzeDatei());
}

} // namespace
