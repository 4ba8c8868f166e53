#pragma once

// The HIT notices still waiting in the four notice files of the reporting program Hai-Tier,
// read for the viewer. Nothing is written: the reporting program takes the files over.

#include "core/findings.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace kerfa::hitadis {

// One notice file as it stands.
struct Meldedatei
{
    QString art;           // "GEBURT", "ZUGANG", "ABGANG", "TOD"
    QString ueberschrift;  // caption of its list: "Geburtenzugänge", "Zugänge", "Abgänge", "Tod"
    QString pfad;
    bool vorhanden = false;
    bool lesbar = true;
    // Every line unchanged (code page 1252), the header line included; empty when the file
    // is missing, empty or unreadable.
    QStringList zeilen;
};

struct Meldungsuebersicht
{
    // False when the notice folder is not known (the reporting program was not found).
    bool ordnerBekannt = false;
    // geburt.in, zugang.in, abgang.in, tod.in in this order; always four entries.
    QVector<Meldedatei> dateien;
    // A missing folder, a file that exists but cannot be read (one finding naming it).
    Findings befunde;
};

// Reads the four files from the notice folder. An empty folder setting reads nothing and
// gives no finding (the window shows ordnerFehltText()).
Meldungsuebersicht hitmeldungenLesen(const QString &hitMeldeordner);

// The message for an unknown notice folder, naming the reporting program's settings file where
// the program looks for it (iniPfad, haitierIniPfad()).
QString ordnerFehltText(const QString &zeilenumbruch, const QString &iniPfad);
// The explanatory text above the lists.
QString erklaerungstext(const QString &zeilenumbruch);

} // namespace kerfa::hitadis
