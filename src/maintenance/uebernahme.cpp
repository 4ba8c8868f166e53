/*
 * Takes over the previous version's data from its program folder in three stages: everything is
 * read first (the Jet database through a LegacySource and the optional appointment file), then one
 * transaction empties the takeover tables and refills them, and finally the data files of the
 * other windows are copied. umwandeln converts each old value to the type of its new column by
 * Jet's assignment rules, and Kopie maps old columns to new ones by name and inserts through one
 * prepared statement. The herd is written animal by animal, each followed at once by its events,
 * which are relinked to the animal's new ID. An Abbruch or db::DbError before the commit leaves
 * the database as it was; failed file copies are only reported.
 */
#include "uebernahme.h"

#include "legacysource_mdb.h"

#include "core/appcontext.h"
#include "core/atomicwrite.h"
#include "core/betrag.h"
#include "core/dateisuche.h"
#include "core/db/database.h"
#include "core/db/notices.h"
#include "core/fehlergrenze.h"
#include "core/kxsubs.h"
#include "core/listfile.h"
#include "core/schema.h"
#include "core/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>
#include <optional>

namespace kerfa::maintenance {

namespace {

using db::JetType;

// The animal register, read from the old file and filled in the new one under this same name.
const QString Tierdaten = QStringLiteral("Tierdaten");

// A value of the old database that has no place in this one, or a table this database lacks.
struct Abbruch
{
    // A complete German sentence, shown to the user and written to the log unchanged.
    QString meldung;
};

// Empty paths, folders and hidden files do not count, so a hidden kerfa.mdb is treated as absent.
bool gewoehnlicheDatei(const QString &pfad)
{
    const QFileInfo fi(pfad);
    return !pfad.isEmpty() && fi.isFile() && !fi.isHidden();
}

// eintragSuchen resolves the name inside the folder; the result is an empty string unless it is an
// ordinary file.
QString dateiImOrdner(const QString &ordner, const QString &name)
{
    const QString pfad = eintragSuchen(QDir(ordner), name);
    return gewoehnlicheDatei(pfad) ? pfad : QString();
}

// Days since 30.12.1899, Jet's serial date.
const QDate Nulltag(1899, 12, 30);

// Formats a number the way German text shows it, with a decimal comma, for text columns and for
// error messages.
QString zahlAlsText(const QVariant &v)
{
    QString s;
    if (v.metaType() == QMetaType::fromType<Betrag>()) {
        // Trailing zeros and then a bare point are dropped: a four-place text such as 12.5000
        // becomes "12,5", and 12.0000 becomes "12".
        s = v.value<Betrag>().fest(4);
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    } else if (v.metaType() == QMetaType::fromType<float>()) {
        // Seven significant digits keep a SINGLE's short form: 0.1f gives "0,1" and not its full
        // double expansion.
        s = QString::number(double(v.toFloat()), 'g', 7);
    } else if (v.metaType() == QMetaType::fromType<double>()) {
        s = QString::number(v.toDouble(), 'g', 15);
    } else {
        // Everything else (qint64, int) is printed as a whole number.
        s = QString::number(v.toLongLong());
    }
    // Applied to every branch, so "3.25" from a double also ends up as "3,25".
    return s.replace(QLatin1Char('.'), QLatin1Char(','));
}

// Bool, date and text are not counted as numbers; umwandeln handles them in their own branches.
bool istZahl(const QVariant &v)
{
    const auto t = v.metaType();
    return t == QMetaType::fromType<qint64>() || t == QMetaType::fromType<int>() || t == QMetaType::fromType<float>()
        || t == QMetaType::fromType<double>() || t == QMetaType::fromType<Betrag>();
}

// Betrag carries its own conversion; the other number types go through QVariant.
double alsDouble(const QVariant &v)
{
    if (v.metaType() == QMetaType::fromType<Betrag>())
        return v.value<Betrag>().alsDouble();
    return v.toDouble();
}

// A number typed as text under German settings ("12,5", "1.234,5", "-3").
std::optional<double> textAlsZahl(const QString &text)
{
    // With a comma present, points are thousands separators: "1.234,5" becomes "1234,5" and then
    // "1234.5", which gives 1234.5. Without a comma a point stays the decimal point, so "1.234"
    // reads as 1.234.
    QString t = text.trimmed();
    if (t.contains(QLatin1Char(','))) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

// The value of the old database in the type of the new column, as Jet converts it when a field is
// assigned: between number types, a numeric text into a number, a number or date into a text as
// its text. No value (and the reason) when it does not fit.
std::optional<QVariant> umwandeln(const QVariant &wert, JetType ziel, int breite, QString *grund)
{
    // Null stays Null for every target type and is never a conversion error.
    if (!wert.isValid() || wert.isNull())
        return QVariant();
    const bool text = wert.metaType() == QMetaType::fromType<QString>();
    const bool datum = wert.metaType() == QMetaType::fromType<QDate>();
    const bool wahr = wert.metaType() == QMetaType::fromType<bool>();
    switch (ziel) {
    case JetType::Text:
    case JetType::Memo: {
        QString s;
        if (text)
            s = wert.toString();
        else if (datum)
            s = wert.toDate().toString(QStringLiteral("dd.MM.yyyy"));
        else if (wahr)
            s = wert.toBool() ? QStringLiteral("Wahr") : QStringLiteral("Falsch");
        else if (istZahl(wert))
            s = zahlAlsText(wert);
        else
            return QVariant();
        // breite is 0 when the schema has no width for the field, and then no length is checked;
        // Memo columns are never checked.
        if (ziel == JetType::Text && breite > 0 && s.size() > breite) {
            *grund = QStringLiteral("der Text ist länger als die %1 Zeichen des Feldes").arg(breite);
            return std::nullopt;
        }
        return s;
    }
    case JetType::DateTime: {
        QDate d;
        if (datum) {
            d = wert.toDate();
        } else if (text) {
            // A blank text becomes Null instead of failing as a non-date.
            if (wert.toString().trimmed().isEmpty())
                return QVariant();
            d = datumlesen(wert.toString().trimmed());
        } else if (istZahl(wert)) {
            // The fractional part (the time of day) is dropped: -1.5 floors to -2, which is
            // 28.12.1899. Values at or beyond the bound leave d invalid and fail below.
            const double tage = std::floor(alsDouble(wert));
            if (std::fabs(tage) < 4.0e6)
                d = Nulltag.addDays(qint64(tage));
        }
        // This check also catches an unreadable date text and a dropped out-of-bound number.
        if (!d.isValid() || d.year() < 100 || d.year() > 9999) {
            *grund = QStringLiteral("der Wert ist kein Datum");
            return std::nullopt;
        }
        return d;
    }
    case JetType::Byte:
    case JetType::Short:
    case JetType::Long:
    case JetType::Boolean:
    case JetType::Single:
    case JetType::Double:
    case JetType::Currency: {
        // The number, exact for amounts and whole numbers.
        std::optional<Betrag> betrag;
        // ganz is set only for inputs that are whole by nature, so Currency and whole-number
        // targets take them over without going through double.
        std::optional<qint64> ganz;
        double d = 0;
        if (wert.metaType() == QMetaType::fromType<Betrag>()) {
            betrag = wert.value<Betrag>();
            d = betrag->alsDouble();
        } else if (wert.metaType() == QMetaType::fromType<qint64>() || wert.metaType() == QMetaType::fromType<int>()) {
            ganz = wert.toLongLong();
            d = double(*ganz);
        } else if (wahr) {
            ganz = wert.toBool() ? -1 : 0; // Jet's Yes is -1
            d = double(*ganz);
        } else if (datum) {
            ganz = Nulltag.daysTo(wert.toDate());
            d = double(*ganz);
        } else if (text) {
            if (wert.toString().trimmed().isEmpty())
                return QVariant();
            const auto z = textAlsZahl(wert.toString());
            if (!z) {
                *grund = QStringLiteral("der Text ist keine Zahl");
                return std::nullopt;
            }
            d = *z;
        } else if (istZahl(wert)) {
            d = alsDouble(wert);
            if (wert.metaType() == QMetaType::fromType<float>())
                d = double(wert.toFloat());
        } else {
            return QVariant();
        }
        // Sets the shared reason and yields an empty optional, so each range check below can
        // return it directly.
        const auto zuGross = [&] {
            *grund = QStringLiteral("die Zahl liegt außerhalb des Bereichs des Feldes");
            return std::nullopt;
        };
        switch (ziel) {
        case JetType::Single:
            // Only an old SINGLE is passed on unchanged; any other number is rounded to float
            // precision and then stored as a double.
            if (wert.metaType() == QMetaType::fromType<float>())
                return wert; // its four bytes, unchanged
            // Larger magnitudes would turn into infinity when cast to float.
            if (std::fabs(d) > double(FLT_MAX))
                return zuGross();
            return double(float(d));
        case JetType::Double:
            return d;
        case JetType::Currency:
            // An old CURRENCY is taken over exactly, with no trip through double.
            if (betrag)
                return betrag->alsWert();
            // Whole numbers (integers, Yes/No, dates as day counts) become whole euro amounts
            // exactly.
            if (ganz)
                return Betrag::ausEuro(*ganz).alsWert();
            // Only a double or a numeric text reaches this branch; beyond the bound it is refused
            // instead of being converted with Betrag::ausDouble.
            if (std::fabs(d) > 9.2e14)
                return zuGross();
            return Betrag::ausDouble(d).alsWert();
        default: {
            // Whole-number columns round as Jet does: halves to the even neighbour.
            const double r = ganz ? double(*ganz) : std::nearbyint(d);
            double lo = -2147483648.0, hi = 2147483647.0;
            if (ziel == JetType::Short) {
                lo = -32768;
                hi = 32767;
            } else if (ziel == JetType::Byte) {
                lo = 0;
                hi = 255;
            }
            // Byte accepts 0..255 and Short -32768..32767, while Long and Boolean share the 32-bit
            // range, so 256 into a Byte fails while -1 into a Boolean passes.
            if (r < lo || r > hi)
                return zuGross();
            return qint64(r);
        }
        }
    }
    // Target types outside the list, Counter included, receive Null.
    default:
        return QVariant();
    }
}

// Shows the unconverted old value in an error message: Null as empty, dates as dd.MM.yyyy, numbers
// with a decimal comma.
QString wertText(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    if (v.metaType() == QMetaType::fromType<QDate>())
        return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    if (istZahl(v))
        return zahlAlsText(v);
    return v.toString();
}

// A target column of the copy.
struct Zielspalte
{
    QString name;
    JetType typ;
    // Taken from the schema definition by lower-case name; 0 when the schema does not list the
    // field.
    int breite;
    int alt; // position in the old row; -1 for a column set by the table's own rule
};

// The field-by-name copy of one old table into the table of the same name: the column map, a
// prepared insert and the conversion of each row.
class Kopie
{
public:
    Kopie(db::Database &datenbank, const QString &tabelle, const AltTabelle *alt, const QStringList &zusatz,
          const UebernahmeLogik::Protokoll &protokoll)
        : m_tabelle(tabelle)
    {
        // Checked before any column is mapped, so a table missing in the new database stops the
        // run even when the old file has no such table.
        if (!datenbank.tableExists(tabelle))
            throw Abbruch{QStringLiteral("Die Tabelle %1 fehlt in der Datenbank von Kerfa 9.0.").arg(tabelle)};
        // Field widths are looked up case-insensitively because old and new spellings can differ.
        QHash<QString, int> breiten;
        for (const auto &def : datenbankschema())
            if (def.name == tabelle)
                for (const auto &f : def.felder)
                    breiten.insert(f.name.toLower(), f.breite);
        const QStringList neu = datenbank.columns(tabelle);
        QSet<QString> belegt;
        const auto gesperrt = [&](const QString &name) {
            // The counter and the animal link are the new database's own, whatever the spelling.
            return name.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0
                || name.compare(QLatin1String("Kennung"), Qt::CaseInsensitive) == 0;
        };
        // alt is null when the old file did not yield this table; only the zusatz columns are then
        // mapped and no rows come from it.
        if (alt) {
            for (size_t i = 0; i < alt->spalten.size(); ++i) {
                const QString &name = alt->spalten[i].name;
                if (gesperrt(name))
                    continue;
                // Matching ignores case; when several new columns match, the last of them is
                // taken.
                QString treffer;
                for (const QString &n : neu)
                    if (n.compare(name, Qt::CaseInsensitive) == 0)
                        treffer = n;
                if (treffer.isEmpty()) {
                    protokoll(QStringLiteral("Die Spalte %1 der Tabelle %2 gibt es in Kerfa 9.0 nicht; "
                                             "sie wurde nicht übernommen.")
                                  .arg(name, tabelle));
                    continue;
                }
                const JetType typ = datenbank.columnType(tabelle, treffer);
                // Counter columns are filled by the database itself. A second old column that
                // differs only in case from an earlier one is skipped, so the first one wins.
                if (typ == JetType::Counter || belegt.contains(treffer.toLower()))
                    continue;
                belegt.insert(treffer.toLower());
                m_spalten.push_back({treffer, typ, breiten.value(treffer.toLower()), int(i)});
            }
        }
        // Each extra column must exist in the new table; its value is filled by the caller through
        // setzen after werte.
        for (const QString &z : zusatz) {
            QString treffer;
            for (const QString &n : neu)
                if (n.compare(z, Qt::CaseInsensitive) == 0)
                    treffer = n;
            if (treffer.isEmpty())
                throw Abbruch{QStringLiteral("Das Feld %1 fehlt in der Tabelle %2 von Kerfa 9.0.").arg(z, tabelle)};
            // Keeps the column at its position but cuts its link to the old row, so werte puts
            // Null there.
            if (belegt.contains(treffer.toLower())) {
                // The table's own rule sets it: the old value is neither converted nor kept.
                m_spalten[size_t(spalte(treffer))].alt = -1;
                continue;
            }
            belegt.insert(treffer.toLower());
            m_spalten.push_back({treffer, datenbank.columnType(tabelle, treffer), breiten.value(treffer.toLower()), -1});
        }
        // When nothing is mapped, each row still becomes a new row made of column defaults.
        if (m_spalten.empty()) {
            m_sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(db::quoteIdentifier(tabelle));
        } else {
            QStringList namen, fragen;
            for (const auto &s : m_spalten) {
                namen << db::quoteIdentifier(s.name);
                fragen << QStringLiteral("?");
            }
            m_sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(db::quoteIdentifier(tabelle), namen.join(QStringLiteral(", ")), fragen.join(QStringLiteral(", ")));
        }
        // Prepared once per table and reused for every row through speichern.
        m_stmt = std::make_unique<db::PreparedStatement>(datenbank, m_sql);
    }

    // Position in m_spalten, which is also the position in a value list made by werte; -1 when the
    // name is not mapped.
    int spalte(const QString &name) const
    {
        for (size_t i = 0; i < m_spalten.size(); ++i)
            if (m_spalten[i].name.compare(name, Qt::CaseInsensitive) == 0)
                return int(i);
        return -1;
    }

    // Converts an old row into the values of the new one. vorbereiten may change the old values
    // (by old column) before the conversion; wo names the row in a message.
    QVariantList werte(const AltTabelle &alt, const QVector<QVariant> &zeile, const QString &wo,
                       const std::function<QVariant(int altSpalte, const QVariant &)> &regel = {}) const
    {
        QVariantList w;
        w.reserve(qsizetype(m_spalten.size()));
        for (const auto &s : m_spalten) {
            // Placeholder for a column set by the table's own rule; the caller overwrites it
            // through setzen.
            if (s.alt < 0) {
                w.push_back(QVariant());
                continue;
            }
            // QVector::value gives an invalid QVariant past the end of a short row, which converts
            // to Null.
            QVariant v = zeile.value(s.alt);
            // regel sees the old column index and the raw value, before any conversion.
            if (regel)
                v = regel(s.alt, v);
            QString grund;
            const auto neu = umwandeln(v, s.typ, s.breite, &grund);
            // The message names the old column and shows the value as it stood after regel.
            if (!neu)
                throw Abbruch{QStringLiteral("Der Wert \"%1\" der Spalte %2 in der Tabelle %3 (%4) passt nicht in "
                                             "Kerfa 9.0: %5.")
                                  .arg(wertText(v), alt.spalten[size_t(s.alt)].name, m_tabelle, wo, grund)};
            w.push_back(*neu);
        }
        return w;
    }

    // A name that is not mapped is silently ignored.
    void setzen(QVariantList &w, const QString &name, const QVariant &wert) const
    {
        const int i = spalte(name);
        if (i >= 0)
            w[i] = wert;
    }

    // Stores the row; returns its new ID.
    qint64 speichern(db::Database &datenbank, QVariantList w, const QString &wo)
    {
        // toStorage uses each column's type to bring the converted value into the form the
        // database stores.
        for (size_t i = 0; i < m_spalten.size(); ++i)
            w[qsizetype(i)] = db::Database::toStorage(w[qsizetype(i)], m_spalten[i].typ);
        try {
            m_stmt->exec(w);
        } catch (const db::DbError &e) {
            throw Abbruch{QStringLiteral("Eine Zeile der Tabelle %1 (%2) konnte nicht gespeichert werden: %3")
                              .arg(m_tabelle, wo, fehlergrund(e, QStringLiteral("Die Datenübernahme")))};
        }
        // Read straight after the insert, so it is the ID of this row; herdeKopieren links the
        // events to it.
        return datenbank.lastInsertId();
    }

private:
    QString m_tabelle;
    std::vector<Zielspalte> m_spalten;
    QString m_sql;
    std::unique_ptr<db::PreparedStatement> m_stmt;
};

// The tables copied after the herd, with their log lines.
struct Stammtabelle
{
    QString name;
    QString zeile;
};

// Copied in this order after the herd, each followed by its log line; AltDaten::stamm holds the
// old tables at the same positions.
const std::vector<Stammtabelle> &stammtabellen()
{
    static const std::vector<Stammtabelle> t{
        {QStringLiteral("FutterOptionen"), QStringLiteral("Die Futteroptionen wurden kopiert.")},
        {QStringLiteral("Kesseldaten"), QStringLiteral("Die Kesseldaten wurden kopiert.")},
        {QStringLiteral("Bestandsoptionen"), QStringLiteral("Die Bestandsoptionen wurden kopiert.")},
        {QStringLiteral("Arbeitsplanoptionen"), QStringLiteral("Die Arbeitsplanoptionen wurden kopiert.")},
        {QStringLiteral("Lebensnummern"), QStringLiteral("Der Lebensnummernvorrat wurden kopiert.")},
        {QStringLiteral("Medizin"), QStringLiteral("Die Medikamente wurden kopiert.")},
        {QStringLiteral("Milchverkauf"), QStringLiteral("Die Milchverkäufe wurden kopiert.")},
        {QStringLiteral("Betriebskosten"), QStringLiteral("Die Betriebskosten wurden kopiert.")},
        {QStringLiteral("Einverkauf"), QStringLiteral("Die Ein- und Verkäufe wurden kopiert.")},
    };
    return t;
}

// Old IDs and animal links as exact whole numbers. A text must parse as an integer ("12" yes,
// "12.0" no); a number must have no fractional part (12.0 gives 12, 12.5 gives none).
std::optional<qint64> ganzzahl(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    if (v.metaType() == QMetaType::fromType<QString>()) {
        bool ok = false;
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        return ok ? std::optional<qint64>(n) : std::nullopt;
    }
    if (!istZahl(v))
        return std::nullopt;
    const double d = alsDouble(v);
    if (d != std::floor(d))
        return std::nullopt;
    return qint64(d);
}

// The name a copied file gets: its extension in lower case, as the program's windows look for it.
QString zielname(const QString &name)
{
    // "Hof.HOF" becomes "Hof.hof"; a name without a point stays as it is, and only the part after
    // the last point is lowered.
    const int punkt = name.lastIndexOf(QLatin1Char('.'));
    return punkt < 0 ? name : name.left(punkt) + name.mid(punkt).toLower();
}

} // namespace

// By default the old file is opened as a Jet database through MdbLegacySource.
UebernahmeLogik::UebernahmeLogik(AppContext &ctx)
    : m_ctx(ctx), m_oeffner([](const QString &pfad) { return std::make_unique<MdbLegacySource>(pfad); })
{
}

// Every table in this list is emptied by the run before it is filled; Termine is emptied even when
// no appointment file exists.
const QStringList &UebernahmeLogik::geleerteTabellen()
{
    static const QStringList t{
        QStringLiteral("Tierdaten"),       QStringLiteral("Rindern"),
        QStringLiteral("Besamung"),        QStringLiteral("Traechtigkeitsfeststellung"),
        QStringLiteral("Trockenstellung"), QStringLiteral("Kesseldaten"),
        QStringLiteral("Geburtenzugang"),  QStringLiteral("Medizin"),
        QStringLiteral("Gesundheitsdaten"), QStringLiteral("MLPDaten"),
        QStringLiteral("FutterOptionen"),  QStringLiteral("Futterdaten"),
        QStringLiteral("Termine"),         QStringLiteral("Tierbezogenetermine"),
        QStringLiteral("Bestandsoptionen"), QStringLiteral("Arbeitsplanoptionen"),
        QStringLiteral("Lebensnummern"),   QStringLiteral("Milchverkauf"),
        QStringLiteral("Betriebskosten"),  QStringLiteral("Einverkauf"),
    };
    return t;
}

const QStringList &UebernahmeLogik::ereignistabellen()
{
    static const QStringList t{
        QStringLiteral("Rindern"),          QStringLiteral("Besamung"),        QStringLiteral("Traechtigkeitsfeststellung"),
        QStringLiteral("Trockenstellung"),  QStringLiteral("Geburtenzugang"),  QStringLiteral("Gesundheitsdaten"),
        QStringLiteral("MLPDaten"),         QStringLiteral("Futterdaten"),     QStringLiteral("Tierbezogenetermine"),
    };
    return t;
}

// Both the program and its database have to lie in the folder as ordinary, non-hidden files.
bool UebernahmeLogik::kerfa8Vorhanden(const QString &ordner)
{
    return !ordner.isEmpty() && !dateiImOrdner(ordner, QStringLiteral("kerfa8.exe")).isEmpty()
        && !dateiImOrdner(ordner, QStringLiteral("kerfa.mdb")).isEmpty();
}

// Looks for the old program folder on the C: drive of the Wine prefix; an empty string when the
// drive cannot be mapped or the folder is not found or incomplete.
QString UebernahmeLogik::standardordner()
{
    bool gefunden = false;
    // With no mapping for the drive there is nowhere to search.
    const QString laufwerk = windowsPfadInPraefix(QStringLiteral("c:\\"), winePraefix());
    if (laufwerk.isEmpty())
        return QString();
    const QString ordner = pfadSuchen(laufwerk, QStringLiteral("programme/kerfa8"), &gefunden);
    return gefunden && kerfa8Vorhanden(ordner) ? ordner : QString();
}

std::vector<AltTermin> UebernahmeLogik::termineLesen(const QByteArray &inhalt)
{
    std::vector<AltTermin> termine;
    const QStringList zeilen = decodeCp1252(inhalt).split(QLatin1Char('\n'));
    for (qsizetype i = 1; i < zeilen.size(); ++i) { // the first line is never an appointment
        QString z = zeilen[i];
        if (z.endsWith(QLatin1Char('\r')))
            z.chop(1);
        // Fixed-width columns: characters 0 to 29 hold the kind, 32 to 41 the date and 44 to 58
        // the repetition; mid gives an empty string past the end of a short line.
        const QString art = feldtext(z.mid(0, 30));
        const QString datumtext = z.mid(32, 10);
        const QDate datum = datumlesen(datumtext.trimmed());
        // Lines with no kind or an unreadable date, blank lines among them, are skipped without a
        // message.
        if (art.isEmpty() || !datum.isValid())
            continue;
        termine.push_back({art, datum, feldtext(z.mid(44, 15))});
    }
    return termine;
}

namespace {

using Protokoll = UebernahmeLogik::Protokoll;

// What the run reads of the previous version before it changes anything.
struct AltDaten
{
    // An empty optional stands for a table the old file did not yield; the copy then maps only its
    // extra columns.
    std::optional<AltTabelle> tiere;
    // By UebernahmeLogik::ereignistabellen().
    std::vector<std::optional<AltTabelle>> ereignisse;
    // By stammtabellen().
    std::vector<std::optional<AltTabelle>> stamm;
    // Only when the folder holds an appointment file.
    std::optional<std::vector<AltTermin>> termine;
};

// Reads everything first: libmdb may fail, or even crash, on a damaged file, and nothing may be
// changed by then. Throws Abbruch when the old data cannot be read.
AltDaten altDatenLesen(const QString &altordner, const UebernahmeLogik::Oeffner &oeffner)
{
    // Every table is read before the function returns, so a read failure aborts while the new
    // database is still untouched.
    AltDaten alt;
    try {
        const QString mdb = dateiImOrdner(altordner, QStringLiteral("kerfa.mdb"));
        if (mdb.isEmpty())
            throw Abbruch{QStringLiteral("Im Ordner %1 gibt es keine Datenbank kerfa.mdb.")
                              .arg(QDir::toNativeSeparators(altordner))};
        // The source lives only inside this try block, so the old file is closed again before
        // anything is written.
        std::unique_ptr<LegacySource> quelle = oeffner(mdb);
        alt.tiere = quelle->tabelleLesen(Tierdaten);
        for (const QString &t : UebernahmeLogik::ereignistabellen())
            alt.ereignisse.push_back(quelle->tabelleLesen(t));
        for (const auto &s : stammtabellen())
            alt.stamm.push_back(quelle->tabelleLesen(s.name));
    } catch (const AltDatenFehler &e) {
        // Read failures of the source become an Abbruch carrying the source's own German reason.
        throw Abbruch{e.meldung()};
    }
    // The appointment file is optional, but once it exists, being unable to open it stops the run.
    const QString terminpfad = dateiImOrdner(altordner, QStringLiteral("A_Terminplaner.K80"));
    if (!terminpfad.isEmpty()) {
        QFile f(terminpfad);
        if (!f.open(QIODevice::ReadOnly))
            throw Abbruch{QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(QDir::toNativeSeparators(terminpfad))};
        alt.termine = UebernahmeLogik::termineLesen(f.readAll());
    }
    return alt;
}

// The positions of the rows of an old table in ascending old ID; rows without a whole-number ID
// follow in their order, and without an ID column the order stays as read.
std::vector<size_t> nachAlterId(const AltTabelle &tab, int idSpalte)
{
    // Starts from the identity order; the sort then only reorders these positions.
    std::vector<size_t> folge(tab.zeilen.size());
    for (size_t i = 0; i < folge.size(); ++i)
        folge[i] = i;
    if (idSpalte < 0)
        return folge;
    // stable_sort keeps the read order between equal IDs and among the rows without an ID.
    // Example: IDs [5, none, 2] give the positions [2, 0, 1].
    std::stable_sort(folge.begin(), folge.end(), [&](size_t a, size_t b) {
        const auto x = ganzzahl(tab.zeilen[a].value(idSpalte)), y = ganzzahl(tab.zeilen[b].value(idSpalte));
        if (x && y)
            return *x < *y;
        // A row with an ID sorts before a row without one; two rows without IDs compare equal.
        return x.has_value() && !y.has_value();
    });
    return folge;
}

// Empties the tables of the run (the breeds are kept); a table this database lacks stops it.
void tabellenLeeren(db::Database &datenbank)
{
    // Runs inside the caller's transaction, so a table that is missing further down the list
    // undoes the deletions made before it.
    for (const QString &t : UebernahmeLogik::geleerteTabellen()) {
        if (!datenbank.tableExists(t))
            throw Abbruch{QStringLiteral("Die Tabelle %1 fehlt in der Datenbank von Kerfa 9.0.").arg(t)};
        datenbank.exec(QStringLiteral("DELETE FROM ") + db::quoteIdentifier(t));
        // Emptied, also when it held no row: the commit tells every table of the takeover.
        db::noteChanged(datenbank, t);
    }
}

// The emptied register and event tables are filled with their indexes set aside and made again
// once before the commit: the copy only inserts.
std::vector<std::unique_ptr<db::IndexPause>> indexeBeiseite(db::Database &datenbank, const AltDaten &alt)
{
    std::vector<std::unique_ptr<db::IndexPause>> pausen;
    // Tierdaten first and then each event table, each given the number of old rows it is about to
    // receive (0 for a table the old file lacks).
    pausen.push_back(std::make_unique<db::IndexPause>(datenbank, Tierdaten, alt.tiere ? qint64(alt.tiere->zeilen.size()) : 0));
    for (size_t e = 0; e < alt.ereignisse.size(); ++e)
        pausen.push_back(std::make_unique<db::IndexPause>(datenbank, UebernahmeLogik::ereignistabellen()[qsizetype(e)],
                                                          alt.ereignisse[e] ? qint64(alt.ereignisse[e]->zeilen.size()) : 0));
    return pausen;
}

// The copy of one event table with the positions of its old rows by old animal ID, each
// animal's in ascending old ID.
struct Ereigniskopie
{
    // Points into AltDaten, which must outlive the copy; null when the old file lacks the table.
    const AltTabelle *tab;
    std::unique_ptr<Kopie> kopie;
    // Keyed by the old Kennung value; rows whose Kennung is not a whole number, and every row of a
    // table without a Kennung column, appear here under no animal and are not copied.
    QHash<qint64, std::vector<size_t>> nachTier;
};

std::vector<Ereigniskopie> ereigniskopien(db::Database &datenbank, const AltDaten &alt, const Protokoll &protokoll)
{
    std::vector<Ereigniskopie> ek;
    for (size_t e = 0; e < alt.ereignisse.size(); ++e) {
        const QString &name = UebernahmeLogik::ereignistabellen()[qsizetype(e)];
        Ereigniskopie k;
        // The Kopie is made even without an old table, so a missing new table or a missing Kennung
        // column still stops the run.
        k.tab = alt.ereignisse[e] ? &*alt.ereignisse[e] : nullptr;
        // Kennung is an extra column: the old link is never converted, and herdeKopieren sets the
        // animal's new ID into it.
        k.kopie = std::make_unique<Kopie>(datenbank, name, k.tab, QStringList{QStringLiteral("Kennung")}, protokoll);
        if (k.tab) {
            const int ks = k.tab->spalte(QStringLiteral("Kennung"));
            // Because positions are appended in ascending old ID, each animal's list is already in
            // that order.
            if (ks >= 0)
                for (size_t i : nachAlterId(*k.tab, k.tab->spalte(QStringLiteral("ID"))))
                    if (const auto kennung = ganzzahl(k.tab->zeilen[i].value(ks)))
                        k.nachTier[*kennung].push_back(i);
        }
        ek.push_back(std::move(k));
    }
    return ek;
}

// The herd, in ascending old ID, each animal followed by its events, which are linked to the
// animal's new ID; every animal gets the farm's own number. Each animal's ear tag goes to the log,
// and fortschritt is told the animals done.
void herdeKopieren(db::Database &datenbank, const AltDaten &alt, const QString &betriebsnummer, const Protokoll &protokoll,
                   const Fortschritt &fortschritt)
{
    // Without animal rows the function returns before the event copies are made, so no event row
    // is copied either.
    if (!alt.tiere || alt.tiere->zeilen.empty())
        return;
    const AltTabelle &tab = *alt.tiere;
    const int idSpalte = tab.spalte(QStringLiteral("ID"));
    const int lnrSpalte = tab.spalte(QStringLiteral("Lebensnr"));
    // Without an ID column, or with an ID that is not whole, an animal is still copied but gets no
    // events.
    const auto altId = [&](size_t i) { return idSpalte < 0 ? std::nullopt : ganzzahl(tab.zeilen[i].value(idSpalte)); };

    // Betriebsnummer is an extra column, so any old value is replaced by the farm number passed
    // in.
    Kopie tierkopie(datenbank, Tierdaten, &tab, {QStringLiteral("Betriebsnummer")}, protokoll);
    std::vector<Ereigniskopie> ek = ereigniskopien(datenbank, alt, protokoll);

    const int tiere = int(tab.zeilen.size());
    int erledigt = 0;
    // Animals are inserted in ascending old ID, which gives the new IDs the same order.
    for (size_t i : nachAlterId(tab, idSpalte)) {
        const auto &zeile = tab.zeilen[i];
        const QString lnr = lnrSpalte < 0 ? QString() : feldtext(zeile.value(lnrSpalte));
        const QString wo = QStringLiteral("Tier \"%1\"").arg(lnr);
        QVariantList w = tierkopie.werte(tab, zeile, wo);
        tierkopie.setzen(w, QStringLiteral("Betriebsnummer"), betriebsnummer);
        // The events are written right after their animal because they need its new ID, which
        // exists only after this insert.
        const qint64 neueId = tierkopie.speichern(datenbank, w, wo);
        // The old ID looks up this animal's rows in each event table, in the order of
        // ereignistabellen().
        if (const auto altesTier = altId(i)) {
            for (auto &k : ek) {
                const auto it = k.nachTier.constFind(*altesTier);
                if (it == k.nachTier.constEnd())
                    continue;
                for (size_t r : *it) {
                    QVariantList ew = k.kopie->werte(*k.tab, k.tab->zeilen[r], wo);
                    k.kopie->setzen(ew, QStringLiteral("Kennung"), neueId);
                    k.kopie->speichern(datenbank, ew, wo);
                }
            }
        }
        // One log line per animal, holding its ear tag (empty when the old table has no Lebensnr
        // column).
        protokoll(lnr);
        if (fortschritt)
            fortschritt(++erledigt, tiere);
    }
}

// Master tables and ledgers, each with its log line: the medicines start without stock, the ear
// tags of the tank data and the ear-tag pool are taken as text.
void stammtabellenKopieren(db::Database &datenbank, const AltDaten &alt, const Protokoll &protokoll)
{
    for (size_t s = 0; s < stammtabellen().size(); ++s) {
        const QString &name = stammtabellen()[s].name;
        const AltTabelle *tab = alt.stamm[s] ? &*alt.stamm[s] : nullptr;
        // The medicine stock is not taken over: both stock fields are extra columns and are set to
        // 0 in every row.
        const bool medizin = name == QLatin1String("Medizin");
        // Made for every table in the list, also when the old file lacks it, so a table missing
        // here stops the run.
        Kopie kopie(datenbank, name, tab,
                    medizin ? QStringList{QStringLiteral("Vorrat"), QStringLiteral("Mindestvorrat")} : QStringList{},
                    protokoll);
        // Stays empty for every other table, and then werte converts the old values unchanged.
        std::function<QVariant(int, const QVariant &)> regel;
        if (tab && name == QLatin1String("Kesseldaten")) {
            // Only the field spelt exactly so.
            regel = [tab](int spalte, const QVariant &v) {
                return tab->spalten[size_t(spalte)].name == QLatin1String("Lebensnummer") ? QVariant(feldtext(v)) : v;
            };
        } else if (tab && name == QLatin1String("Lebensnummern")) {
            regel = [](int, const QVariant &v) { return QVariant(feldtext(v)); };
        }
        if (tab) {
            for (size_t r = 0; r < tab->zeilen.size(); ++r) {
                const QString wo = QStringLiteral("Zeile %1").arg(r + 1);
                QVariantList w = kopie.werte(*tab, tab->zeilen[r], wo, regel);
                // Set after werte, so the old stock values are neither converted nor kept.
                if (medizin) {
                    kopie.setzen(w, QStringLiteral("Vorrat"), 0.0);
                    kopie.setzen(w, QStringLiteral("Mindestvorrat"), 0.0);
                }
                kopie.speichern(datenbank, w, wo);
            }
        }
        // Logged whether or not the old file held the table.
        protokoll(stammtabellen()[s].zeile);
    }
}

// The farm's appointments, when the old folder held an appointment file.
void termineKopieren(db::Database &datenbank, const AltDaten &alt, const Protokoll &protokoll)
{
    if (!alt.termine)
        return;
    const QString t = QStringLiteral("Termine");
    for (const auto &termin : *alt.termine) {
        try {
            // Written through the generic insert one appointment at a time; the first failure
            // aborts the whole run.
            datenbank.insert(t, {{QStringLiteral("Terminart"), termin.art},
                                 {QStringLiteral("Datum"), termin.datum},
                                 {QStringLiteral("Wiederholung"), termin.wiederholung}});
        } catch (const db::DbError &e) {
            throw Abbruch{QStringLiteral("Ein Termin konnte nicht gespeichert werden: ")
                          + fehlergrund(e, QStringLiteral("Die Datenübernahme"))};
        }
    }
    protokoll(QStringLiteral("Die globalen Termine wurden kopiert."));
}

// Empties the tables and fills them from the old data in one transaction: a value that does not
// fit its column, a table this database lacks or a write error (Abbruch, db::DbError) takes the
// whole run back.
void datenbankErsetzen(db::Database &datenbank, const AltDaten &alt, const QString &betriebsnummer,
                       const Protokoll &protokoll, const Fortschritt &fortschritt)
{
    // Every stage below runs inside this transaction; an exception leaves before commit, and the
    // function comment says the run is then taken back.
    db::Transaction tx(datenbank);
    // Said only now, when the old data are read and the deletion starts: a refused old
    // database deletes nothing.
    protokoll(QStringLiteral("Alle Tabelleninhalte in Kerfa 9.0 werden gelöscht"));
    // The emptied tables are written without the per-row bookkeeping of other layers.
    qint64 zeilenGesamt = alt.tiere ? qint64(alt.tiere->zeilen.size()) : 0;
    for (const auto &e : alt.ereignisse)
        zeilenGesamt += e ? qint64(e->zeilen.size()) : 0;
    // The row count covers only the animals and events, not the master tables or appointments.
    db::BulkWrite gross(datenbank, zeilenGesamt);
    // Emptying happens only now, after the old data were read in full and the transaction has
    // begun.
    tabellenLeeren(datenbank);
    protokoll(QStringLiteral("Die Tabelleninhalte wurden gelöscht"));
    protokoll(QStringLiteral("Die Tierdaten von folgenden Tieren werden eingelesen:"));

    // Kept alive by the vector until every table is filled, and ended explicitly below.
    const std::vector<std::unique_ptr<db::IndexPause>> pausen = indexeBeiseite(datenbank, alt);
    herdeKopieren(datenbank, alt, betriebsnummer, protokoll, fortschritt);
    stammtabellenKopieren(datenbank, alt, protokoll);
    termineKopieren(datenbank, alt, protokoll);
    // Order matters: the index pauses are finished, then the bulk write, and only after that is
    // the commit made.
    for (const auto &pause : pausen)
        pause->finish();
    gross.finish();
    tx.commit();
}

// The data files of the other windows, byte for byte, each through the atomic writer, each with
// its log line; returns one line per file that could not be copied.
QStringList dateienKopieren(AppContext &ctx, const QString &altordner, const Protokoll &protokoll)
{
    QStringList fehler;
    // Reads the whole source before writing the target; a failure is logged and collected, and the
    // target is written only when the read had no error.
    const auto kopieren = [&](const QString &quelle, const QString &ziel) {
        QFile f(quelle);
        QString grund;
        if (!f.open(QIODevice::ReadOnly)) {
            grund = QStringLiteral("sie kann nicht gelesen werden");
        } else {
            const QByteArray inhalt = f.readAll();
            if (f.error() != QFileDevice::NoError)
                grund = QStringLiteral("sie kann nicht gelesen werden");
            else if (!writeFileAtomically(ctx.path(ziel), inhalt, nullptr, &grund) && grund.isEmpty())
                grund = QStringLiteral("sie kann nicht geschrieben werden");
        }
        if (grund.isEmpty())
            return true;
        const QString zeile = QStringLiteral("Die Datei %1 konnte nicht kopiert werden: %2")
                                  .arg(QFileInfo(quelle).fileName(), grund);
        protokoll(zeile);
        fehler << zeile;
        return false;
    };
    // A file missing in the old folder is skipped without a log line and without counting as a
    // failure.
    const auto einzeln = [&](const QString &quelle, const QString &ziel, const QString &zeile) {
        const QString pfad = dateiImOrdner(altordner, quelle);
        // The success line is logged only after the copy succeeded.
        if (!pfad.isEmpty() && kopieren(pfad, ziel))
            protokoll(zeile);
    };
    // Collects every ordinary file whose name ends in the given extension, ignoring case, in name
    // order, and returns how many there were and whether all of them copied.
    const auto alle = [&](const QString &endung) {
        QStringList namen;
        const QDir ordner(altordner);
        for (const QFileInfo &fi : ordner.entryInfoList(QDir::Files, QDir::Name))
            if (fi.fileName().endsWith(endung, Qt::CaseInsensitive) && gewoehnlicheDatei(fi.filePath()))
                namen << fi.fileName();
        bool alleOk = true;
        for (const QString &n : namen)
            alleOk = kopieren(ordner.filePath(n), zielname(n)) && alleOk;
        return std::make_pair(int(namen.size()), alleOk);
    };
    einzeln(QStringLiteral("D_Neues_Tier_Standard.txt"), QStringLiteral("KD_NeuesTier_Standard.txt"),
            QStringLiteral("Die Standardeinstellung für neue Tiere wurde kopiert."));
    einzeln(QStringLiteral("B_MLPLeistungsgruppierung.K80"), QStringLiteral("KB_MLPLeistungsgruppierung.K90"),
            QStringLiteral("Die MLP-Leistungsgruppierungen wurden kopiert."));
    const auto [tagebuecher, tagebuecherOk] = alle(QStringLiteral(".tgb"));
    // A folder without diaries produces no diaries line.
    if (tagebuecher > 0 && tagebuecherOk)
        protokoll(QStringLiteral("Die Tagebücher wurden kopiert."));
    einzeln(QStringLiteral("V_Betriebsdaten.K80"), QStringLiteral("KV_Betriebsdaten.K90"),
            QStringLiteral("Die Betriebsdaten wurden kopiert."));
    const bool hofOk = alle(QStringLiteral(".hof")).second;
    const bool ho1Ok = alle(QStringLiteral(".ho1")).second;
    // With no .hof and no .ho1 files both results are true, so this line is also logged when
    // nothing was copied.
    if (hofOk && ho1Ok)
        protokoll(QStringLiteral("Die Hoftorbilanzdaten wurden kopiert."));
    return fehler;
}

} // namespace

UebernahmeErgebnis UebernahmeLogik::ausfuehren(const QString &altordner, const Protokoll &protokoll,
                                               const Fortschritt &fortschritt)
{
    UebernahmeErgebnis erg;
    protokoll(QStringLiteral("Die Datenübernahme wurde angestartet."));
    // Writes the abort reason into the result and the log and returns the result; the database
    // being unchanged holds because every write happens inside the transaction.
    const auto abbrechen = [&](const QString &grund) {
        erg.fehler = QStringLiteral("Die Datenübernahme wurde abgebrochen.") + m_ctx.Zeilenumbruch + grund
            + m_ctx.Zeilenumbruch + QStringLiteral("Der Datenbestand von Kerfa 9.0 ist unverändert.");
        protokoll(QStringLiteral("Die Datenübernahme wurde abgebrochen: ") + grund);
        protokoll(QStringLiteral("Der Datenbestand von Kerfa 9.0 ist unverändert."));
        return erg;
    };
    if (!m_ctx.db)
        return abbrechen(QStringLiteral("Die Datenbank von Kerfa 9.0 ist nicht geöffnet."));

    AltDaten alt;
    try {
        // Reading comes first; an error here touches neither the database nor any file.
        alt = altDatenLesen(altordner, m_oeffner);
    } catch (const Abbruch &a) {
        return abbrechen(a.meldung);
    }

    // Only a farm number of exactly 12 characters after trimming is used; otherwise the animals
    // receive an empty value.
    QString bnr = m_ctx.settings ? m_ctx.settings->eigeneBetriebsnummer().trimmed() : QString();
    if (bnr.size() != 12)
        bnr.clear();

    try {
        // db::DbError is caught alongside Abbruch, since a write outside Kopie, such as the DELETE
        // or the commit, can raise it directly.
        datenbankErsetzen(*m_ctx.db, alt, bnr, protokoll, fortschritt);
    } catch (const Abbruch &a) {
        return abbrechen(a.meldung);
    } catch (const db::DbError &e) {
        return abbrechen(fehlergrund(e, QStringLiteral("Die Datenübernahme")));
    }
    // From here on the database has been committed, and failures in copying files no longer undo
    // it.
    erg.uebernommen = true;

    // File copying runs only after the commit and only when the database takeover succeeded.
    const QStringList fehler = dateienKopieren(m_ctx, altordner, protokoll);
    if (!fehler.isEmpty()) {
        erg.fehler = QStringLiteral("Die Datenbank wurde von Kerfa 8.0 übernommen, aber nicht alle Dateien konnten "
                                    "kopiert werden:")
            + m_ctx.Zeilenumbruch + fehler.join(m_ctx.Zeilenumbruch);
        return erg;
    }
    // Set only when every file present in the old folder was copied.
    erg.dateienKopiert = true;
    protokoll(QStringLiteral("Die Übernahme wurde erfolgreich abgeschlossen."));
    return erg;
}

} // namespace kerfa::maintenance
