#pragma once

#include "bookkeeping/hoftorbilanzbericht.h"
#include "bookkeeping/hoftorbilanzdateien.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

namespace kerfa {
struct AppContext;
}

namespace kerfa::bookkeeping {

// What an action did, for the window to show.
struct Ergebnis
{
    bool ausgefuehrt = false; // something was stored, deleted or changed
    QString meldung;          // information message to show (refusal or hint); may be empty
    bool fehler = false;      // meldung is a failure (a file could not be written)
    bool piepen = false;      // sound the acknowledgement beep
};

// The nutrient balance booking window without widgets: the texts of its fields, labels and
// lists, and one function per user action. Questions are asked by the window; the logic asks
// nothing.
class HoftorbilanzLogik
{
public:
    explicit HoftorbilanzLogik(AppContext &ctx);

    // Opening: default catalogues, stored kind and year, area text; the hint (or write failures)
    // in meldung.
    Ergebnis laden();

    // ---- choices ----
    Ergebnis artWaehlen(int art);
    Ergebnis jahrWaehlen(int position);
    void produktWaehlen(int index);          // an entry of the product list picked
    void setProduktText(const QString &text); // typed: no entry is picked any more
    bool produktGewaehlt() const { return m_produktIndex >= 0; }
    QString entfernenFrage() const;
    Ergebnis produktEntfernen(); // after Yes to entfernenFrage()
    void zeileWaehlen(int zeile); // -1 for none

    // ---- the mask ----
    void setDatumText(const QString &text) { m_datum = text; }
    void datumVerlassen();
    void kalenderTag(const QDate &tag);
    void setFeld(int i, const QString &text) { m_tz[std::size_t(i)] = text; }
    void naehrstoffeberechnen(int i);
    void maskeLeeren();
    void setFlaeche(const QString &text) { m_flaeche = text; }

    // ---- actions ----
    Ergebnis neu() { return speichern(true); }
    Ergebnis aendern() { return speichern(false); }
    static QString loeschenFrage();
    Ergebnis loeschen(); // after Yes to loeschenFrage()
    Ergebnis sortieren(int schluessel);
    // Report 0, 1 or 2. For 1 the window shows produktberichtHinweis() first (when berichtPruefen
    // passes); the bookings are then sorted by kind and product and the list rebuilt.
    BerichtErgebnis bericht(int index);
    // Closing: the catalogue is written back (its failure in meldung).
    Ergebnis katalogSichern();
    bool schliessenFrageNoetig() const;
    static QString schliessenFrage();
    // Stores kind, year position and area text in the settings.
    void einstellungenMerken();

    // ---- what the window shows ----
    int art() const { return m_art; }
    int jahrPosition() const { return m_jahrPosition; }
    QString jahrName() const;
    const Jahresdatei &jahr() const { return m_jahr; }
    int buchungszahl() const { return m_jahr.buchungszahl(); }
    QString flaeche() const { return m_flaeche; }
    const QStringList &produkte() const { return m_produkte; }
    QString produktText() const { return m_produkt; }
    QString datumText() const { return m_datum; }
    QString feld(int i) const { return m_tz[std::size_t(i)]; }
    QString gesamt(int i) const { return m_ges[std::size_t(i)]; }
    // Labels bez(0) .. bez(7): product, then the value fields.
    QString bezeichnung(int i) const { return m_bez[std::size_t(i)]; }
    bool feldSichtbar(int i) const { return m_sichtbar[std::size_t(i)]; }
    QString ueberschrift() const { return m_ueberschrift; }
    const QStringList &zeilen() const { return m_zeilen; }
    // Record number of a list line.
    int nummer(int zeile) const { return m_nummern.value(zeile); }
    QString summenzeile() const { return m_summe; }
    int gewaehlteZeile() const { return m_gewaehlt; }
    bool aendernMoeglich() const { return m_gewaehlt >= 0; }
    bool berichteMoeglich() const { return m_berichteMoeglich; }

    // List line of a booking and its record number, for the kind (character 102 on: the number).
    static QString buchungszeile(const Hoftorbuchung &b, int n, int art);
    static QString listenueberschrift(int art);

private:
    Ergebnis speichern(bool alsNeu);
    void layoutSetzen();
    void listeAufbauen();
    void zeileAnfuegen(const Hoftorbuchung &b, int n);
    void summenzeileZeigen();
    QString pruefeStellen() const;

    AppContext &m_ctx;
    int m_art = -1;
    int m_jahrPosition = -1;
    bool m_jahreGefuellt = false;
    bool m_listeBereit = true;
    Jahresdatei m_jahr;
    QString m_flaeche;

    QStringList m_produkte;
    int m_produktIndex = -1;
    QString m_produkt;
    QString m_datum;
    std::array<QString, 7> m_tz;
    std::array<QString, 4> m_ges;
    std::array<QString, 8> m_bez;
    std::array<bool, 7> m_sichtbar{};
    QString m_ueberschrift;

    QStringList m_zeilen;
    QVector<int> m_nummern;
    QVector<std::array<float, 4>> m_zeilenwerte; // the totals as the lines show them
    QString m_summe;
    int m_gewaehlt = -1;
    bool m_berichteMoeglich = false;
};

} // namespace kerfa::bookkeeping
