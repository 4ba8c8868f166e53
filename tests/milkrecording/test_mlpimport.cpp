// Milk-recording import: reading ADIS files, matching the register's females, the test-day store.
#include "hitadis/einlesehinweise.h"
#include "hitadis/pruefungstage.h"
#include "milkrecording/mlpimport.h"

#include "testcontext.h"

#include "core/kxsubs.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace kerfa;
using namespace kerfa::milkrecording;

namespace {

QString daten(const char *name)
{
    return QDir(QStringLiteral(MLP_TESTDATA)).filePath(QString::fromLatin1(name));
}

QByteArray dateiInhalt(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QString Definition = QStringLiteral("DN880006" "00900080150" "00900032080" "00800044031" "00900077032"
                                          "00800046032" "00800047032" "00900047040" "00900026030");

QString wertesatz(const QString &tag, const QString &datum, const QString &menge = QStringLiteral("253"),
                  const QString &zell = QStringLiteral("0123"), const QString &harn = QStringLiteral("250"))
{
    return QStringLiteral("VN880006") + tag.rightJustified(15) + datum + menge + QStringLiteral("412345480") + zell
        + harn;
}

QByteArray datei(const QStringList &zeilen)
{
    return zeilen.join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
}

class MlpImport : public ::testing::Test
{
protected:
    qint64 tier(const QString &lnr, const QString &geschlecht = QStringLiteral("W"), const QVariant &letzte = {})
    {
        return t.db().insert(QStringLiteral("Tierdaten"), {{QStringLiteral("Lebensnr"), lnr},
                                                            {QStringLiteral("Geschlecht"), geschlecht},
                                                            {QStringLiteral("L_MLPMessung"), letzte}});
    }
    int zeilen(const QString &where = QStringLiteral("1=1"), const QVariantList &params = {})
    {
        return t.db().scalar(QStringLiteral("select count(*) from MLPDaten where ") + where, params).toInt();
    }
    QDate letzte(qint64 id)
    {
        return t.db().scalar(QStringLiteral("select L_MLPMessung from Tierdaten where ID = ?"), {id}).toDate();
    }
    MlpImportErgebnis importieren(const QByteArray &bytes, bool umwandeln)
    {
        return mlpImportieren(t.ctx, mlpDatenLesen(bytes), umwandeln);
    }

    test::TestContext t;
};

TEST_F(MlpImport, KleineDateiMitUmwandlung)
{
    const qint64 a = tier(QStringLiteral("DE 09 876 54321"));
    const qint64 b = tier(QStringLiteral("DE0987654322"));
    const qint64 c = tier(QStringLiteral("DE 09 876 54323"));
    const QString pfad = daten("mlp_klein.ads");
    const QByteArray vorher = dateiInhalt(pfad);
    const MlpDatei d = mlpDateiLesen(pfad);
    ASSERT_TRUE(d.importierbar()) << d.fehler.message().toStdString();
    EXPECT_EQ(d.saetze.size(), 5);
    EXPECT_EQ(d.lebensnummerStart, 9);
    t.gemeldeteTabellen.clear();
    const MlpImportErgebnis r = mlpImportieren(t.ctx, d, true);
    ASSERT_TRUE(r.gespeichert) << r.fehler.toStdString();
    // the line with a date of blanks passes in silence
    EXPECT_EQ(r.hinzugefuegt, 4);
    EXPECT_EQ(dateiInhalt(pfad), vorher);
    EXPECT_EQ(r.vorhanden, 0);
    // The import's commit tells its test days and the animals' new last test dates once: the
    // herd grid shows them at its next activation.
    EXPECT_EQ(t.gemeldeteTabellen, (QList<QStringList>{{QStringLiteral("MLPDaten"), QStringLiteral("Tierdaten")}}));

    auto rs = t.db().query(QStringLiteral("select * from MLPDaten where Kennung = ? order by Datum"), {a});
    ASSERT_EQ(rs.recordCount(), 2);
    rs.moveFirst();
    EXPECT_EQ(rs.value(QStringLiteral("Datum")).toDate(), QDate(2004, 5, 17));
    EXPECT_FLOAT_EQ(rs.value(QStringLiteral("Menge")).toFloat(), 25.3f);
    EXPECT_FLOAT_EQ(rs.value(QStringLiteral("Fett")).toFloat(), 4.12f);
    EXPECT_FLOAT_EQ(rs.value(QStringLiteral("Eiweiss")).toFloat(), 3.45f);
    EXPECT_FLOAT_EQ(rs.value(QStringLiteral("Lactose")).toFloat(), 4.80f);
    EXPECT_EQ(rs.value(QStringLiteral("Zellzahl")).toInt(), 123);
    EXPECT_EQ(rs.value(QStringLiteral("Harnstoff")).toInt(), 250);
    EXPECT_EQ(rs.value(QStringLiteral("Melktage")).toInt(), 30);
    // No layout carries the bacteria count and the two other values: no value, not 0.
    EXPECT_TRUE(rs.value(QStringLiteral("Bakterienzahl")).isNull());
    EXPECT_TRUE(rs.value(QStringLiteral("Sonst1")).isNull());
    EXPECT_TRUE(rs.value(QStringLiteral("Sonst2")).isNull());
    EXPECT_EQ(feldtext(rs.value(QStringLiteral("Bemerkung"))), QString());
    EXPECT_EQ(letzte(a), QDate(2004, 6, 14));
    // " 95" with one decimal is 9.5
    EXPECT_FLOAT_EQ(t.db().scalar(QStringLiteral("select Menge from MLPDaten where Kennung = ?"), {b}).toFloat(), 9.5f);
    EXPECT_EQ(letzte(c), QDate(2004, 5, 17));

    // the same file again: everything present, no last test date changes
    const MlpImportErgebnis zweimal = mlpImportieren(t.ctx, mlpDateiLesen(pfad), true);
    EXPECT_EQ(zweimal.hinzugefuegt, 0);
    EXPECT_EQ(zweimal.vorhanden, 4);
    EXPECT_EQ(zeilen(), 4);
    EXPECT_EQ(letzte(a), QDate(2004, 6, 14));
}

TEST_F(MlpImport, OhneUmwandlungPasstNurDieGleicheZiffernfolge)
{
    const qint64 deutsch = tier(QStringLiteral("DE 09 876 54321"));
    const qint64 ziffern = tier(QStringLiteral("2760009876 54321"));
    const MlpImportErgebnis r = mlpImportieren(t.ctx, mlpDateiLesen(daten("mlp_klein.ads")), false);
    ASSERT_TRUE(r.gespeichert);
    EXPECT_EQ(zeilen(QStringLiteral("Kennung = ?"), {deutsch}), 0);
    EXPECT_EQ(zeilen(QStringLiteral("Kennung = ?"), {ziffern}), 2);
}

TEST_F(MlpImport, ZeilenendenSindGleichwertig)
{
    tier(QStringLiteral("DE 09 876 54321"));
    const MlpDatei a = mlpDateiLesen(daten("mlp_klein.ads"));
    const MlpDatei b = mlpDateiLesen(daten("mlp_zeilenenden.ads"));
    ASSERT_EQ(a.saetze.size(), b.saetze.size());
    for (int i = 0; i < a.saetze.size(); ++i)
        EXPECT_EQ(a.saetze.at(i).text(), b.saetze.at(i).text());
}

TEST_F(MlpImport, MehrereWeiblicheTiereBekommenDieZeileMaennlicheNicht)
{
    const qint64 w1 = tier(QStringLiteral("DE 0987654321"));
    const qint64 w2 = tier(QStringLiteral("DE0987654321"), QStringLiteral("W"), QDate(2005, 1, 1));
    const qint64 m = tier(QStringLiteral("DE 09 876 54321"), QStringLiteral("M"));
    const MlpImportErgebnis r = importieren(datei({Definition, wertesatz(QStringLiteral("276000987654321"),
                                                                         QStringLiteral("20040517"))}),
                                            true);
    ASSERT_TRUE(r.gespeichert);
    // a line matching two animals counts once for each
    EXPECT_EQ(r.hinzugefuegt, 2);
    EXPECT_EQ(zeilen(QStringLiteral("Kennung = ?"), {w1}), 1);
    EXPECT_EQ(zeilen(QStringLiteral("Kennung = ?"), {w2}), 1);
    EXPECT_EQ(zeilen(QStringLiteral("Kennung = ?"), {m}), 0);
    // an older test adds its row and leaves the last test date
    EXPECT_EQ(letzte(w2), QDate(2005, 1, 1));
    EXPECT_EQ(letzte(w1), QDate(2004, 5, 17));
}

TEST_F(MlpImport, GleicherTagZweimalUndVorhandenerTestHebenDasDatum)
{
    const qint64 a = tier(QStringLiteral("DE 09 876 54321"), QStringLiteral("W"));
    t.db().insert(QStringLiteral("MLPDaten"), {{QStringLiteral("Datum"), QDate(2004, 7, 1)},
                                               {QStringLiteral("Menge"), 11.0},
                                               {QStringLiteral("Kennung"), a}});
    const MlpImportErgebnis r =
        importieren(datei({Definition, wertesatz(QStringLiteral("276000987654321"), QStringLiteral("20040517")),
                           wertesatz(QStringLiteral("276000987654321"), QStringLiteral("20040517"), QStringLiteral("999")),
                           wertesatz(QStringLiteral("276000987654321"), QStringLiteral("20040701"))}),
                    true);
    ASSERT_TRUE(r.gespeichert);
    EXPECT_EQ(r.hinzugefuegt, 1);
    EXPECT_EQ(r.vorhanden, 2);
    // the stored test keeps its values; its date still raises the last test date
    EXPECT_FLOAT_EQ(t.db().scalar(QStringLiteral("select Menge from MLPDaten where Datum = ?"), {QDate(2004, 7, 1)})
                        .toFloat(),
                    11.0f);
    EXPECT_FLOAT_EQ(t.db().scalar(QStringLiteral("select Menge from MLPDaten where Datum = ?"), {QDate(2004, 5, 17)})
                        .toFloat(),
                    25.3f);
    EXPECT_EQ(letzte(a), QDate(2004, 7, 1));
}

TEST_F(MlpImport, UngueltigeDatenUndGrosseZahlen)
{
    const qint64 a = tier(QStringLiteral("DE 09 876 54321"));
    const MlpImportErgebnis r = importieren(
        datei({Definition, wertesatz(QStringLiteral("276000987654321"), QStringLiteral("00000000")),
               wertesatz(QStringLiteral("276000987654321"), QStringLiteral("20040231")),
               wertesatz(QStringLiteral("276000987654321"), QStringLiteral("    0517")),
               // cell count and urea above 32767 are stored as read
               QStringLiteral("DN880006" "00900080150" "00900032080" "00900047060" "00900026061"),
               QStringLiteral("VN880006") + QStringLiteral("276000987654321") + QStringLiteral("20040517") +
                   QStringLiteral("099999") + QStringLiteral("400005")}),
        true);
    ASSERT_TRUE(r.gespeichert);
    // the last definition governs every value line; the first three lines are now cut by it, and
    // only the last holds a valid date
    EXPECT_EQ(r.hinzugefuegt, 1);
    auto rs = t.db().query(QStringLiteral("select Zellzahl, Harnstoff, Menge from MLPDaten where Kennung = ?"), {a});
    ASSERT_EQ(rs.recordCount(), 1);
    rs.moveFirst();
    EXPECT_EQ(rs.value(0).toLongLong(), 99999);
    // 40000.5 rounds half away from zero
    EXPECT_EQ(rs.value(1).toLongLong(), 40001);
    // an item missing from the definition stores 0
    EXPECT_EQ(rs.value(2).toDouble(), 0.0);
}

TEST_F(MlpImport, WertesaetzeUeber999Zeichen)
{
    const qint64 a = tier(QStringLiteral("DE 09 876 54321"));
    // eleven other items of width 99 put the ear tag at position 1098
    QString definition = QStringLiteral("DN880006");
    QString werte = QStringLiteral("VN880006");
    for (int i = 0; i < 11; ++i) {
        definition += QStringLiteral("00800") + QString::number(100 + i) + QStringLiteral("990");
        werte += QString(99, QLatin1Char('9'));
    }
    definition += QStringLiteral("00900080150" "00900032080" "00800044031");
    werte += QStringLiteral("276000987654321" "20040517" "253");
    const MlpDatei d = mlpDatenLesen(datei({definition, werte}));
    ASSERT_TRUE(d.importierbar());
    EXPECT_EQ(d.lebensnummerStart, 9 + 11 * 99);
    const MlpImportErgebnis r = mlpImportieren(t.ctx, d, true);
    EXPECT_EQ(r.hinzugefuegt, 1);
    EXPECT_FLOAT_EQ(t.db().scalar(QStringLiteral("select Menge from MLPDaten where Kennung = ?"), {a}).toFloat(), 25.3f);
}

TEST_F(MlpImport, KleinbuchstabenUndLeerzeichenImTag)
{
    const qint64 a = tier(QStringLiteral("DE 09 876 54321"));
    importieren(datei({Definition, wertesatz(QStringLiteral("de 09 876 54321"), QStringLiteral("20040517")),
                       wertesatz(QStringLiteral("DE 09 876 54321"), QStringLiteral("20040518"))}),
                true);
    // neither letter case nor blanks count: both lines are the cow's
    EXPECT_EQ(zeilen(QStringLiteral("Kennung = ?"), {a}), 2);
    EXPECT_EQ(zeilen(QStringLiteral("Kennung = ? AND Datum = ?"), {a, QDate(2004, 5, 17)}), 1);
}

TEST_F(MlpImport, ZweiDefinitionenJedeGiltFuerDieZeilenNachIhr)
{
    const qint64 a = tier(QStringLiteral("276000987654321"));
    const qint64 b = tier(QStringLiteral("276000987654322"));
    const MlpDatei d = mlpDateiLesen(daten("mlp_zwei_definitionen.ads"));
    ASSERT_TRUE(d.importierbar());
    // the ear tag stands after the date in the last definition
    EXPECT_EQ(d.lebensnummerStart, 17);
    const MlpImportErgebnis r = mlpImportieren(t.ctx, d, false);
    // The first value line is cut with the first definition, which puts the ear tag before the
    // date: it names no animal of the register. The second follows the last definition.
    EXPECT_EQ(r.hinzugefuegt, 1);
    EXPECT_EQ(zeilen(QStringLiteral("Kennung = ?"), {a}), 0);
    EXPECT_EQ(t.db().scalar(QStringLiteral("select Datum from MLPDaten where Kennung = ?"), {b}).toDate(),
              QDate(2004, 6, 14));
}

struct Verweigerung
{
    const char *datei;
    const char *textteil;
    int zeile;
};

class MlpVerweigerung : public MlpImport, public ::testing::WithParamInterface<Verweigerung>
{
};

TEST_P(MlpVerweigerung, KlareMeldungUndNichtsGeschrieben)
{
    tier(QStringLiteral("DE 09 876 54321"));
    const Verweigerung v = GetParam();
    const MlpDatei d = mlpDateiLesen(daten(v.datei));
    ASSERT_FALSE(d.importierbar());
    ASSERT_FALSE(d.fehler.isEmpty());
    EXPECT_TRUE(d.fehler.message().contains(QString::fromUtf8(v.textteil))) << d.fehler.message().toStdString();
    EXPECT_EQ(d.fehler.at(0).line, v.zeile);
    const MlpImportErgebnis r = mlpImportieren(t.ctx, d, true);
    EXPECT_FALSE(r.gespeichert);
    EXPECT_FALSE(r.fehler.isEmpty());
    EXPECT_EQ(zeilen(), 0);
}

INSTANTIATE_TEST_SUITE_P(Dateien, MlpVerweigerung,
                         ::testing::Values(Verweigerung{"mlp_ohne_definition.ads", "keinen Definitionssatz", 1},
                                           Verweigerung{"mlp_ohne_lebensnummer.ads", "keine Lebensnummer", 1},
                                           Verweigerung{"gibt_es_nicht.ads", "kann nicht gelesen werden", 0},
                                           Verweigerung{".", "kann nicht", 0}));

TEST_F(MlpImport, DateiOhneMlpSaetze)
{
    const MlpDatei d = mlpDateiLesen(daten("mlp_fremd.ads"));
    EXPECT_TRUE(d.importierbar());
    EXPECT_TRUE(d.saetze.isEmpty());
    EXPECT_TRUE(mlpDatenLesen(QByteArray()).saetze.isEmpty());
    static const char binaer[] = "\x00\x01\xff\xfe binary";
    EXPECT_TRUE(mlpDatenLesen(QByteArray(binaer, sizeof binaer - 1)).saetze.isEmpty());
}

TEST_F(MlpImport, DezimalenUeberDerBreiteSindEinHinweis)
{
    tier(QStringLiteral("DE 09 876 54321"));
    const MlpDatei d = mlpDatenLesen(datei({QStringLiteral("DN880006" "00900080150" "00900032080" "00800044025"),
                                            QStringLiteral("VN880006") + QStringLiteral("276000987654321")
                                                + QStringLiteral("20040517") + QStringLiteral("25")}));
    ASSERT_TRUE(d.importierbar());
    ASSERT_FALSE(d.hinweise.isEmpty());
    EXPECT_EQ(d.hinweise.at(0).line, 1);
    const MlpImportErgebnis r = mlpImportieren(t.ctx, d, true);
    EXPECT_EQ(r.hinzugefuegt, 1);
    EXPECT_FLOAT_EQ(t.db().scalar(QStringLiteral("select Menge from MLPDaten")).toFloat(), 0.25f);
}

TEST_F(MlpImport, SchreibfehlerRolltAllesZurueck)
{
    const qint64 a = tier(QStringLiteral("DE 09 876 54321"));
    const qint64 b = tier(QStringLiteral("DE 09 876 54322"));
    // the second animal's row cannot be written
    t.db().exec(QStringLiteral("CREATE TRIGGER voll BEFORE INSERT ON MLPDaten WHEN NEW.Kennung = %1 "
                               "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END")
                    .arg(b));
    const MlpImportErgebnis r = importieren(
        datei({Definition, wertesatz(QStringLiteral("276000987654321"), QStringLiteral("20040517")),
               wertesatz(QStringLiteral("276000987654322"), QStringLiteral("20040517"))}),
        true);
    EXPECT_FALSE(r.gespeichert);
    EXPECT_TRUE(r.fehler.contains(QStringLiteral("nichts eingelesen"))) << r.fehler.toStdString();
    // The booking service writes inside the store's transaction: it claims no stored bookings.
    EXPECT_FALSE(r.fehler.contains(QStringLiteral("davor sind gespeichert"))) << r.fehler.toStdString();
    EXPECT_EQ(r.hinzugefuegt, 0);
    EXPECT_EQ(zeilen(), 0);
    EXPECT_FALSE(letzte(a).isValid());
}

TEST_F(MlpImport, TesttagspeicherEinzeln)
{
    const qint64 a = tier(QStringLiteral("DE 1"), QStringLiteral("W"), QDate(2004, 1, 1));
    hitadis::PruefungstagSpeicher s(t.db());
    hitadis::Pruefwerte w;
    w.datum = QDate(2003, 12, 1);
    w.menge = 20;
    EXPECT_EQ(s.hinzufuegen(a, QStringLiteral("DE 1"), w), hitadis::Pruefungstag::Hinzugefuegt);
    EXPECT_EQ(s.hinzufuegen(a, QStringLiteral("DE 1"), w), hitadis::Pruefungstag::Vorhanden);
    ASSERT_TRUE(s.speichern(t.ctx));
    EXPECT_EQ(letzte(a), QDate(2004, 1, 1));
    hitadis::PruefungstagSpeicher neu(t.db());
    EXPECT_EQ(neu.hinzufuegen(a, QStringLiteral("DE 1"), w), hitadis::Pruefungstag::Vorhanden);
}

// Random damage to the fixture files never crashes the reader or the import and never writes a
// row for a file that cannot be read.
TEST_F(MlpImport, ZufaelligBeschaedigteDateienStuerzenNichtAb)
{
    tier(QStringLiteral("DE 09 876 54321"));
    tier(QStringLiteral("276000987654322"));
    const QStringList namen = {QStringLiteral("mlp_klein.ads"), QStringLiteral("mlp_zeilenenden.ads"),
                               QStringLiteral("mlp_zwei_definitionen.ads")};
    QRandomGenerator zufall(19);
    QElapsedTimer uhr;
    uhr.start();
    int laeufe = 0;
    while (laeufe < 400 && uhr.elapsed() < 3000) {
        QByteArray b = dateiInhalt(daten(namen.at(laeufe % namen.size()).toLatin1().constData()));
        const int eingriffe = 1 + int(zufall.bounded(6));
        for (int e = 0; e < eingriffe && !b.isEmpty(); ++e) {
            const int pos = int(zufall.bounded(b.size()));
            switch (zufall.bounded(4)) {
            case 0: b[pos] = char(zufall.bounded(256)); break;
            case 1: b.remove(pos, 1 + int(zufall.bounded(20))); break;
            case 2: b.insert(pos, QByteArray(1 + int(zufall.bounded(5)), char(zufall.bounded(256)))); break;
            default: b.insert(pos, "\r\n"); break;
            }
        }
        const MlpDatei d = mlpDatenLesen(b);
        const int vorher = zeilen();
        const MlpImportErgebnis r = mlpImportieren(t.ctx, d, (laeufe % 2) == 0);
        if (!d.importierbar())
            EXPECT_EQ(zeilen(), vorher);
        else
            EXPECT_TRUE(r.gespeichert) << r.fehler.toStdString();
        ++laeufe;
    }
    EXPECT_GT(laeufe, 0);
}

// Rule: a line with an ear tag and a valid test date that matches no female of the register
// (here two lines of an ear tag nobody carries and one of a male) is counted, and its lines are
// named in file order in the closing message.
TEST_F(MlpImport, ZeilenOhneKuhWerdenGezaehltUndGenannt)
{
    tier(QStringLiteral("DE 09 876 54321"));
    tier(QStringLiteral("DE 09 876 88888"), QStringLiteral("M"));
    const MlpDatei d = mlpDateiLesen(daten("mlp_ohne_kuh.ads"));
    ASSERT_TRUE(d.importierbar()) << d.fehler.message().toStdString();
    EXPECT_EQ(d.uebergangen, 0);
    const MlpImportErgebnis r = mlpImportieren(t.ctx, d, false);
    ASSERT_TRUE(r.gespeichert) << r.fehler.toStdString();
    EXPECT_EQ(r.hinzugefuegt, 2);
    EXPECT_EQ(r.ohneTier, 3);
    EXPECT_EQ(r.ohneTierZeilen, (QVector<int>{5, 7, 8}));
    EXPECT_EQ(ergebnisText(r, QStringLiteral("\n")),
              QStringLiteral("Es wurden insgesamt 2 Datensätze eingelesen. 0 Datensätze waren bereits vorhanden.\n\n"
                             "3 MLP-Datensätze passen zu keinem Tier: Keine Kuh des Bestands trägt ihre Lebensnummer "
                             "(Zeile 5, 7, 8)."));

    // more than five: the first five in file order, then " …"; a line without a date is counted
    // by the reading and not again here
    QStringList zeilenDerDatei{Definition};
    for (int i = 0; i < 7; ++i)
        zeilenDerDatei << wertesatz(QStringLiteral("DE 09 876 7777%1").arg(i), QStringLiteral("20040517"));
    zeilenDerDatei << wertesatz(QStringLiteral("DE 09 876 77770"), QStringLiteral("        "));
    const MlpImportErgebnis viele = importieren(datei(zeilenDerDatei), false);
    EXPECT_EQ(viele.ohneTier, 7);
    EXPECT_TRUE(ergebnisText(viele, QStringLiteral("\n")).endsWith(QStringLiteral("(Zeile 2, 3, 4, 5, 6 …).")));
    // all lines matched: the closing message is the count alone
    EXPECT_EQ(ergebnisText(MlpImportErgebnis{true, 3, 2, 0, {}, {}}, QStringLiteral("\n")), eingelesenText(3, 2));
}

// Rule: a line whose ear tag is blank, or holds only characters nobody sees, meets no animal, not
// the cows stored without an ear tag (whose key is empty too); it is counted and named with the
// lines no cow takes. Before, such a line was booked onto every tagless cow.
struct OhneMarke
{
    const char *name;
    QString tag;
};

std::ostream &operator<<(std::ostream &o, const OhneMarke &f)
{
    return o << f.name;
}

class MlpOhneMarke : public MlpImport, public ::testing::WithParamInterface<OhneMarke> {};

TEST_P(MlpOhneMarke, ZeileTrifftKeinTierOhneMarke)
{
    const qint64 a = tier(QString());
    const qint64 b = tier(QStringLiteral(""));
    const qint64 c = tier(QStringLiteral("DE 09 876 54321"));
    // A UTF-8 file (byte order mark) carries the zero-width spaces; the tag's 15 places are
    // characters.
    const QString text = QStringList{Definition, wertesatz(QStringLiteral("DE 09 876 54321"), QStringLiteral("20040517")),
                                     wertesatz(GetParam().tag, QStringLiteral("20040517"))}
                             .join(QStringLiteral("\r\n"))
        + QStringLiteral("\r\n");
    for (const bool umwandeln : {false, true}) {
        SCOPED_TRACE(umwandeln);
        const MlpDatei d = mlpDatenLesen(QByteArray("\xEF\xBB\xBF") + text.toUtf8());
        ASSERT_TRUE(d.importierbar()) << d.fehler.message().toStdString();
        const MlpImportErgebnis r = mlpImportieren(t.ctx, d, umwandeln);
        ASSERT_TRUE(r.gespeichert) << r.fehler.toStdString();
        EXPECT_EQ(zeilen(QStringLiteral("Kennung = ?"), {a}), 0);
        EXPECT_EQ(zeilen(QStringLiteral("Kennung = ?"), {b}), 0);
        EXPECT_EQ(zeilen(QStringLiteral("Kennung = ?"), {c}), 1);
        EXPECT_FALSE(letzte(a).isValid());
        EXPECT_FALSE(letzte(b).isValid());
        EXPECT_EQ(r.ohneTier, 1);
        EXPECT_EQ(r.ohneTierZeilen, (QVector<int>{3}));
        EXPECT_EQ(ergebnisText(r, QStringLiteral("\n")),
                  eingelesenText(umwandeln ? 0 : 1, umwandeln ? 1 : 0)
                      + QStringLiteral("\n\n1 MLP-Datensätze passen zu keinem Tier: Keine Kuh des Bestands trägt ihre "
                                       "Lebensnummer (Zeile 3)."));
    }
}

INSTANTIATE_TEST_SUITE_P(OhneMarke, MlpOhneMarke,
                         ::testing::Values(OhneMarke{"leer", QString()},
                                           OhneMarke{"zwei_breitenlose_leerzeichen", QStringLiteral("\u200B\u200B")}),
                         [](const auto &p) { return std::string(p.param.name); });

// Rule: an empty file is refused with a message that says it is empty, not that it lacks test
// lines; nothing is written.
TEST_F(MlpImport, LeereDateiWirdAlsLeerAbgewiesen)
{
    const MlpDatei d = mlpDateiLesen(daten("mlp_leer.ads"));
    EXPECT_FALSE(d.importierbar());
    EXPECT_EQ(d.fehler.texts(),
              QStringList{QStringLiteral("Die Datei mlp_leer.ads ist leer: Sie enthält keine Zeile. Es wurde nichts "
                                         "eingelesen.")});
    EXPECT_FALSE(mlpDatenLesen(QByteArray("\r\n \r\n")).importierbar());
    const MlpImportErgebnis r = mlpImportieren(t.ctx, d, false);
    EXPECT_FALSE(r.gespeichert);
    EXPECT_EQ(r.fehler, d.fehler.texts().first());
    EXPECT_EQ(zeilen(), 0);
}

// Rule: the notes box names each line once and keeps the order of the lines: the count of the
// lines passed over names its lines at its end and gets no "Zeile N: " in front, a note about one
// line gets it, a note that names its line in its text does not.
TEST_F(MlpImport, HinweiseNennenJedeZeileEinmalInZeilenfolge)
{
    const QString kurz = QStringLiteral("DN880006" "00900080150" "00900032080" "00800044031");
    const MlpDatei d = mlpDatenLesen(datei({Definition,
                                            wertesatz(QStringLiteral("DE 09 876 54321"), QStringLiteral("        ")),
                                            wertesatz(QStringLiteral("DE 09 876 54321"), QStringLiteral("20040517")).left(40),
                                            kurz, QStringLiteral("VN880006DE 09 876 5432120040617253"),
                                            QStringLiteral("VN880006DE 09 876 5432120041331253")}));
    ASSERT_TRUE(d.importierbar());
    EXPECT_EQ(hitadis::hinweiseText(d.hinweise, QStringLiteral("Hinweise zur MLP-Datei:"), QStringLiteral("\n")),
              QStringLiteral("Hinweise zur MLP-Datei:\n"
                             "2 MLP-Datensätze werden übergangen, weil sie kein gültiges Prüfdatum oder keine Lebensnummer "
                             "haben oder vor jedem Definitionssatz stehen (Zeile 2, 6).\n"
                             "Zeile 3: Der Wertesatz ist 40 statt 50 Zeichen lang; die fehlenden Werte bleiben leer.\n"
                             "Die Entität 880006 wird in Zeile 4 anders definiert als zuvor in Zeile 1; die neue Definition "
                             "gilt für ihre Wertesätze ab Zeile 4."));
    // one line passed over: named once, at the end
    const MlpDatei eine = mlpDatenLesen(datei({Definition, wertesatz(QStringLiteral("DE 09 876 54321"), QStringLiteral("        "))}));
    EXPECT_EQ(hitadis::hinweiseText(eine.hinweise, {}, QStringLiteral("\n")),
              QStringLiteral("1 MLP-Datensätze werden übergangen, weil sie kein gültiges Prüfdatum oder keine Lebensnummer "
                             "haben oder vor jedem Definitionssatz stehen (Zeile 2)."));
}

TEST(MlpTexte, MeldungenWieDasFensterSieZeigt)
{
    EXPECT_EQ(gefundenText(15), QStringLiteral("Es wurden insgesamt 15 MLP-Datensätze gefunden."));
    EXPECT_EQ(eingelesenText(3, 2),
              QStringLiteral("Es wurden insgesamt 3 Datensätze eingelesen. 2 Datensätze waren bereits vorhanden."));
}

} // namespace
