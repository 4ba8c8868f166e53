// The takeover from the previous version at the benchmark's size: the synthetic herd is read back
// from its database into a LegacySource held in memory (typed as the Jet reader gives it) and
// taken over into a fresh database of its own.
#include "core/appcontext.h"
#include "core/betrag.h"
#include "core/db/database.h"
#include "core/schema.h"
#include "core/settings.h"
#include "maintenance/uebernahme.h"
#include "register/zyklusdaten.h"
#include "support/scriptedui.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

using namespace kerfa;

// Converts one value read from the new database into the type that column's Jet type calls for.
// Byte, Short, Long and Counter become qlonglong, Single becomes float and Currency a Betrag built
// from the double. DateTime keeps only the date and any other type becomes a string. An invalid or
// null value returns an invalid QVariant, so an empty field stays empty instead of turning into 0
// or "".
QVariant altwert(const QVariant &v, db::JetType typ)
{
    if (!v.isValid() || v.isNull())
        return QVariant();
    switch (typ) {
    case db::JetType::Byte:
    case db::JetType::Short:
    case db::JetType::Long:
    case db::JetType::Counter:
        return v.toLongLong();
    case db::JetType::Single:
        return v.toFloat();
    case db::JetType::Double:
        return v.toDouble();
    case db::JetType::Currency:
        return QVariant::fromValue(Betrag::ausDouble(v.toDouble()));
    case db::JetType::DateTime:
        return v.toDate();
    default:
        return v.toString();
    }
}

// Builds one in-memory old table. The columns follow db.columns with their column type and 0 as
// the third member. Then every row of SELECT * follows, each value converted by altwert with the
// type of the column at the same position. This assumes SELECT * yields the columns in the order
// db.columns lists them.
maintenance::AltTabelle altTabelle(db::Database &db, const QString &name)
{
    maintenance::AltTabelle t;
    t.name = name;
    const QStringList spalten = db.columns(name);
    for (const QString &s : spalten)
        t.spalten.push_back({s, db.columnType(name, s), 0});
    const db::Recordset rs = db.query(QStringLiteral("SELECT * FROM ") + db::quoteIdentifier(name));
    t.zeilen.reserve(size_t(rs.recordCount()));
    for (const auto &row : rs.rows()) {
        QVector<QVariant> z(row.size());
        for (qsizetype i = 0; i < row.size(); ++i)
            z[i] = altwert(row[i], t.spalten[size_t(i)].typ);
        t.zeilen.push_back(std::move(z));
    }
    return t;
}

} // namespace

void benchUebernahme(kerfa::db::Database &db, const QString &ordner)
{
    // Both folders are made under ordner and removed with their contents when the function
    // returns.
    QTemporaryDir altordner(QDir(ordner).filePath(QStringLiteral("kerfa8-XXXXXX")));
    QTemporaryDir neuordner(QDir(ordner).filePath(QStringLiteral("kerfa9-XXXXXX")));
    // The old folder gets a one-byte kerfa8.exe and kerfa.mdb, so it holds the files of an old
    // installation; the rows themselves come from the in-memory source through the opener set
    // below.
    for (const char *name : {"kerfa8.exe", "kerfa.mdb"}) {
        QFile f(QDir(altordner.path()).filePath(QString::fromLatin1(name)));
        if (f.open(QIODevice::WriteOnly))
            f.write("x");
    }

    QElapsedTimer uhr;
    uhr.start();
    auto quelle = std::make_shared<maintenance::SpeicherLegacySource>();
    qsizetype zeilen = 0;
    // Only the tables the takeover empties are loaded, without Termine; their row total is printed
    // with the first timing, which covers just this loading.
    QStringList tabellen = maintenance::UebernahmeLogik::geleerteTabellen();
    tabellen.removeAll(QStringLiteral("Termine"));
    for (const QString &t : tabellen) {
        auto tab = altTabelle(db, t);
        zeilen += qsizetype(tab.zeilen.size());
        quelle->tabelleSetzen(std::move(tab));
    }
    std::printf("takeover: old database in memory: %lld ms (%lld rows)\n", static_cast<long long>(uhr.elapsed()),
                static_cast<long long>(zeilen));

    const QString datenbankpfad = QDir(neuordner.path()).filePath(QStringLiteral("kerfa.mdb"));
    datenbankanlegen(datenbankpfad);
    auto neu = db::Database::open(datenbankpfad);
    // As the program leaves the new file after its first start, with the start-up pass's bookkeeping.
    tierregister::zyklusdatenStartlauf(*neu, tierregister::Zyklusintervalle{}, QDate(2009, 6, 15));
    ScriptedUi ui;
    Settings settings;
    AppContext ctx;
    ctx.Programmpfad = neuordner.path();
    ctx.Datenbankpfad = datenbankpfad;
    ctx.ui = &ui;
    ctx.settings = &settings;
    ctx.db = neu.get();
    maintenance::UebernahmeLogik logik(ctx);
    // The opener ignores the path and returns a new copy of the loaded source on each call, so the
    // shared quelle itself is never changed by a run.
    logik.setOeffner([quelle](const QString &) { return std::make_unique<maintenance::SpeicherLegacySource>(*quelle); });
    int zeilenImLog = 0;
    uhr.restart();
    // Only ausfuehren is timed; the log callback just counts the lines it is given.
    const auto erg = logik.ausfuehren(altordner.path(), [&](const QString &) { ++zeilenImLog; });
    const qint64 ms = uhr.elapsed();
    // Animals and events are counted in the new database after the run, the events summed over
    // every table ereignistabellen lists.
    const qint64 tiere = neu->scalar(QStringLiteral("SELECT count(*) FROM Tierdaten")).toLongLong();
    qint64 ereignisse = 0;
    for (const QString &t : maintenance::UebernahmeLogik::ereignistabellen())
        ereignisse += neu->scalar(QStringLiteral("SELECT count(*) FROM ") + t).toLongLong();
    // On failure the error text is appended; the buffer qPrintable returns lives until the end of
    // this printf statement.
    std::printf("takeover from the previous version: %lld ms (%lld animals, %lld events, %d log lines%s)\n",
                static_cast<long long>(ms), static_cast<long long>(tiere), static_cast<long long>(ereignisse), zeilenImLog,
                erg.erfolgreich() ? "" : qPrintable(QStringLiteral("; FAILED: ") + erg.fehler));
    std::fflush(stdout);
}
