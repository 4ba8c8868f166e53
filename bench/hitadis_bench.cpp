// The ADIS export of the whole herd with all five sections from the herd's first date on, so
// that every test, calving and insemination is written. Goal: under 1 s.
#include "core/atomicwrite.h"
#include "core/db/database.h"
#include "hitadis/adisexport.h"
#include "synthherd.h"

#include <QDir>
#include <QElapsedTimer>

#include <cstdio>

void benchAdisExport(kerfa::db::Database &db, const QString &ordner)
{
    using namespace kerfa;
    // The animals an exchange file must carry unchanged; the independent reader
    // (../shared/peers/adis-lesen.sh) reads the file left in the folder.
    bench::austauschGrenzfaelleEinfuegen(db);
    const QDate erster = QDate::fromString(db.scalar(QStringLiteral("SELECT MIN(Geburtsdatum) FROM Tierdaten")).toString().left(10),
                                           Qt::ISODate);
    hitadis::AdisExportAuswahl alle;
    alle.abgegangene = true;
    QElapsedTimer t;
    t.start();
    const hitadis::AdisExportDaten daten =
        hitadis::adisExportErstellen(db, QStringLiteral("276091234567"), erster.isValid() ? erster : QDate(1900, 1, 1),
                                     alle, QDate(2009, 6, 15));
    QString fehler;
    const bool ok = writeFileAtomically(QDir(ordner).filePath(QStringLiteral("KERFAADS.ADS")), daten.bytes, &fehler);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    std::printf("ADIS export, whole herd, all sections: %.1f ms (%d departed, %d in stock, %d tests, %d calvings, "
                "%d inseminations, %lld bytes%s)\n",
                ms, daten.abgaenge, daten.tiere, daten.pruefungen, daten.kalbungen, daten.besamungen,
                static_cast<long long>(daten.bytes.size()), ok ? "" : ", not written");
}
