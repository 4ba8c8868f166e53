#pragma once

#include "core/findings.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace kerfa {
struct AppContext;
}

namespace kerfa::bookkeeping {

struct TagebuchGelesen
{
    QString text;     // with "\n" as line break
    Findings befunde; // bare line feeds, bytes outside the code page
};

// The farm diary: one text per calendar year in "<yyyy>.tgb" in the data folder, code page
// 1252, CR LF, the text followed by one line break. A year without text has no file.
class TagebuchLogik
{
public:
    static QString ueberschrift(int jahr); // "Tagebuch für das Jahr 2009"
    static QString dateipfad(const AppContext &ctx, int jahr);
    // The first year shown: the working date's year.
    static int startjahr(const AppContext &ctx);
    // The year a year button leads to; none when it would leave the four-digit years.
    static std::optional<int> jahrWechseln(int jahr, int richtung);

    // The file's bytes as the box shows them: the one line break that saving appends is dropped,
    // so a load and a save give the same file again.
    static TagebuchGelesen ausInhalt(const QByteArray &inhalt);
    static TagebuchGelesen laden(const QString &pfad);
    static QByteArray dateiinhalt(const QString &text);
    // Saves the text: a text of blanks only deletes the file. The new file is complete before it
    // replaces the old one. False with the German reason in *fehler (the old file then stays).
    static bool speichern(const QString &pfad, const QString &text, QString *fehler = nullptr);
    // The characters of the text that code page 1252 cannot hold, each once, in order.
    static QString nichtDarstellbar(const QString &text);

    // "Listen": LISTE.TXT with the header, the heading, an empty line and the text.
    static bool listen(AppContext &ctx, const QString &ueberschrift, const QString &text);
};

} // namespace kerfa::bookkeeping
