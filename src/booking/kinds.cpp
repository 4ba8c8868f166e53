/*
 * Builds, once per process, the table that describes each event kind: its table, headings, list
 * columns and entry fields, with their controls, storage, lists and defaults. Small builders make
 * one FieldSpec each, and modifiers adjust a built spec before it goes into a kind's field list.
 * buildKinds fills the specs by kind number, then derives each kind's number, grow order and
 * character-rule flag from its fields. kindSpec hands out references into that table, and the
 * lookups by column, caption and control walk a kind's fields in order and return the first match
 * or null.
 */
#include "kinds.h"

#include "core/zeichensatz.h"

namespace kerfa::booking {

namespace {

// A picked field: a Kom control whose list comes from sourceTable and sourceField, stored cleaned.
// grows feeds the grow order built at the end of buildKinds. Input, default and character rule
// stay as FieldSpec initialises them.
FieldSpec pick(int row, const char *caption, int kom, const char *field, int width, const char *srcTable,
               const char *srcField, bool grows)
{
    FieldSpec f;
    f.row = row;
    f.caption = QString::fromUtf8(caption);
    f.control = Control::Kom;
    f.index = kom;
    f.field = QString::fromUtf8(field);
    f.width = width;
    f.storeAs = StoreAs::Clean;
    f.list = ListKind::Pick;
    f.sourceTable = QString::fromUtf8(srcTable);
    f.sourceField = QString::fromUtf8(srcField);
    f.grows = grows;
    return f;
}

// A Kom control with a fixed list of items, stored as storeAs says. defaultText is kept beside
// def, as "K" for NK with Default::Literal.
FieldSpec fixed(int row, const char *caption, int kom, const char *field, int width, StoreAs storeAs,
                QStringList items, Default def, const char *defaultText = "")
{
    FieldSpec f;
    f.row = row;
    f.caption = QString::fromUtf8(caption);
    f.control = Control::Kom;
    f.index = kom;
    f.field = QString::fromUtf8(field);
    f.width = width;
    f.storeAs = storeAs;
    f.list = ListKind::Fixed;
    f.fixedItems = std::move(items);
    f.defaultKind = def;
    f.defaultText = QString::fromUtf8(defaultText);
    return f;
}

// A numbered text box (Control::T), always stored as a number, with the given input kind and
// maximum length. slot goes with the default kind, as 12 with Default::Faktor for kind 0's Kosten.
// The width is left unset.
FieldSpec box(int row, const char *caption, int t, const char *field, Input input, int maxLength, Default def,
              const char *defaultText = "", int slot = 0)
{
    FieldSpec f;
    f.row = row;
    f.caption = QString::fromUtf8(caption);
    f.control = Control::T;
    f.index = t;
    f.field = QString::fromUtf8(field);
    f.storeAs = StoreAs::Number;
    f.input = input;
    f.maxLength = maxLength;
    f.defaultKind = def;
    f.defaultText = QString::fromUtf8(defaultText);
    f.slot = slot;
    return f;
}

// Replaces the default kind and slot of a spec that is already built. Kind 4 uses it to give the
// picked RasseHit field Default::TextItem, which pick cannot set.
FieldSpec withDefault(FieldSpec f, Default def, int slot)
{
    f.defaultKind = def;
    f.slot = slot;
    return f;
}

// Sets the character rule that wieEsAussieht applies and that makes buildKinds flag the kind. In
// this table only ear tags and names of kinds 1 and 4 get one.
FieldSpec mitRegel(FieldSpec f, Zeichenregel regel)
{
    f.zeichen = regel;
    return f;
}

// Sets Input::PickOnly on a built spec. Here only kind 4's three coded lists, VerlaufHit,
// VerbleibHit and Mehrling, get it.
FieldSpec pickOnly(FieldSpec f)
{
    f.input = Input::PickOnly;
    return f;
}

// The texts are read as UTF-8, so items with umlauts, such as "Stück", convert intact.
QStringList items(std::initializer_list<const char *> texts)
{
    QStringList l;
    for (const char *t : texts)
        l << QString::fromUtf8(t);
    return l;
}

// Each pair is a column name and its width in the kind's list. Kinds 0 to 8 all end with Kennung
// and ID at width 0, and listSelect selects exactly these names in this order.
std::vector<ListColumn> columns(std::initializer_list<std::pair<const char *, int>> cols)
{
    std::vector<ListColumn> v;
    for (const auto &[name, width] : cols)
        v.push_back({QString::fromUtf8(name), width});
    return v;
}

// Short names that keep the field tables below to one entry per field.
constexpr auto Decimal = Input::Decimal;
constexpr auto Whole = Input::Whole;
constexpr auto Ohrmarke = Zeichenregel::Ohrmarke;
constexpr auto Name = Zeichenregel::Name;

// Kinds are filled by index, so a kind's number is its position; BookingHooks slots and
// buchungenSchreiben address kinds by the same numbers.
std::vector<KindSpec> buildKinds()
{
    // KindCount default-constructed entries. A kind given neither table nor fields, like 9, keeps
    // the defaults.
    std::vector<KindSpec> k(KindCount);
    // Two flag lists with the same items in opposite order. The one a field gets sets the order of
    // its list; its default text is given separately.
    const QStringList jn = items({"J", "N"});
    const QStringList nj = items({"N", "J"});

    // Kinds 0 to 4 name a next-date field; kinds 5 to 8 have none and carry list captions instead.
    k[0].option = QStringLiteral("Rindern");
    k[0].heading = QStringLiteral("Rindern");
    k[0].table = QStringLiteral("Rindern");
    k[0].nextDateField = QStringLiteral("N_Rindern");
    k[0].columns = columns({{"Datum", 1500}, {"Bemerkung", 2500}, {"Kosten", 1500}, {"Kennung", 0}, {"ID", 0}});
    k[0].fields = {
        pick(1, "Bemerkung:", 0, "Bemerkung", 50, "Rindern", "Bemerkung", true),
        box(2, "Kosten:", 0, "Kosten", Decimal, 8, Default::Faktor, "", 12),
    };

    // The bull's ear tag and name carry character rules, so wieSieAussehen rewrites them before
    // any hook sees them. The box's field BesamNr differs in case from the list column Besamnr;
    // byField folds case, so either name finds it.
    k[1].option = QStringLiteral("Besamung");
    k[1].heading = QStringLiteral("Besamung");
    k[1].table = QStringLiteral("Besamung");
    k[1].nextDateField = QStringLiteral("N_Besamung");
    k[1].columns = columns({{"Datum", 1500}, {"LNrBulle", 2000}, {"NameBulle", 1500}, {"NK", 1000}, {"Besamnr", 1000},
                            {"Embryo", 1000}, {"Bemerkung", 2500}, {"Kosten", 1500}, {"Kennung", 0}, {"ID", 0}});
    k[1].fields = {
        mitRegel(pick(1, "Lebensnummer Bulle:", 0, "LNrBulle", 16, "Kesseldaten", "Lebensnummer", true), Ohrmarke),
        mitRegel(pick(2, "Name Bulle:", 1, "NameBulle", 10, "Kesseldaten", "Name", true), Name),
        fixed(3, "Besamungsart N/K:", 2, "NK", 1, StoreAs::Flag, items({"K", "N"}), Default::Literal, "K"),
        box(4, "Besamungs-Nr:", 0, "BesamNr", Whole, 2, Default::Literal, "1"),
        fixed(5, "Embryotransfer J/N:", 3, "Embryo", 1, StoreAs::Flag, nj, Default::Literal, "N"),
        pick(6, "Bemerkung:", 4, "Bemerkung", 50, "Besamung", "Bemerkung", true),
        box(7, "Kosten:", 1, "Kosten", Decimal, 8, Default::Literal, "0,00"),
    };

    // The table name differs from option and heading here; listSelect and the bulk INSERT in
    // dienst.cpp use table alone.
    k[2].option = QStringLiteral("Trächtigkeit");
    k[2].heading = QStringLiteral("Trächtigkeitsprüfung");
    k[2].table = QStringLiteral("Traechtigkeitsfeststellung");
    k[2].nextDateField = QStringLiteral("N_Traechtigkeit");
    k[2].columns = columns({{"Datum", 1500}, {"Erfolgreich", 1000}, {"Diagnose", 2500}, {"Bemerkung", 2500},
                            {"Kosten", 1500}, {"Kennung", 0}, {"ID", 0}});
    k[2].fields = {
        fixed(1, "Erfolgreich J/N:", 0, "Erfolgreich", 1, StoreAs::Flag, jn, Default::Literal, "J"),
        pick(2, "Diagnose:", 1, "Diagnose", 30, "Traechtigkeitsfeststellung", "Diagnose", true),
        pick(3, "Bemerkung:", 2, "Bemerkung", 50, "Traechtigkeitsfeststellung", "Bemerkung", true),
        box(4, "Kosten:", 0, "Kosten", Decimal, 8, Default::Faktor, "", 13),
    };

    k[3].option = QStringLiteral("Trockenst.");
    k[3].heading = QStringLiteral("Trockenstellung");
    k[3].table = QStringLiteral("Trockenstellung");
    k[3].nextDateField = QStringLiteral("N_Trocken");
    k[3].columns = columns({{"Datum", 1500}, {"Diagnose", 2500}, {"Bemerkung", 2500}, {"Kosten", 1500},
                            {"Kennung", 0}, {"ID", 0}});
    k[3].fields = {
        pick(1, "Diagnose:", 0, "Diagnose", 30, "Trockenstellung", "Diagnose", true),
        pick(2, "Bemerkung:", 1, "Bemerkung", 50, "Trockenstellung", "Bemerkung", true),
        box(3, "Kosten:", 0, "Kosten", Decimal, 8, Default::Faktor, "", 14),
    };

    // Below, fields[i] addresses this list by position, counted from 0.
    k[4].option = QStringLiteral("Kalbung");
    k[4].heading = QStringLiteral("Kalbung");
    k[4].table = QStringLiteral("Geburtenzugang");
    k[4].nextDateField = QStringLiteral("N_Kalbung");
    k[4].columns = columns({{"Datum", 1500}, {"Geschlecht", 1000}, {"LNrKalb", 1500}, {"NameKalb", 1000},
                            {"LNrVater", 1500}, {"NameVater", 1000}, {"Laktation", 1000}, {"RasseHit", 1500},
                            {"VerlaufHit", 1500}, {"VerbleibHit", 2500}, {"Mehrling", 1000}, {"Gewicht", 1500},
                            {"Wert", 0}, {"Diagnose", 2500}, {"Embryo", 1000}, {"Bemerkung", 2500},
                            {"Kosten", 1500}, {"Kennung", 0}, {"ID", 0}});
    // Four calf and sire fields carry rules: two ear tags and two names. LNrKalb, LNrVater,
    // NameVater and RasseHit are picks that do not grow.
    k[4].fields = {
        fixed(1, "Geschlecht:", 0, "Geschlecht", 1, StoreAs::Flag, items({"M", "W"}), Default::Literal, "M"),
        mitRegel(pick(2, "Lebensnr. Kalb:", 1, "LNrKalb", 16, "Lebensnummern", "Lebensnummer", false), Ohrmarke),
        mitRegel(pick(3, "Name Kalb:", 2, "NameKalb", 10, "Geburtenzugang", "NameKalb", true), Name),
        mitRegel(pick(4, "Lebensnr. Vater:", 3, "LNrVater", 16, "Kesseldaten", "Lebensnummer", false), Ohrmarke),
        mitRegel(pick(5, "Name Vater:", 4, "NameVater", 10, "Kesseldaten", "Name", false), Name),
        box(6, "Laktation:", 0, "Laktation", Whole, 2, Default::Laktation),
        withDefault(pick(7, "Rasse lt. Hit:", 5, "RasseHit", 30, "Tierrassen", "Tierrasse", false),
                    Default::TextItem, 61),
        pickOnly(fixed(8, "Geburtsverlauf lt. Hit:", 6, "VerlaufHit", 0, StoreAs::Code, verlaufItems(),
                       Default::TextItem)),
        pickOnly(fixed(9, "Verbleib lt. Hit:", 7, "VerbleibHit", 0, StoreAs::Code, verbleibItems(),
                       Default::TextItem)),
        pickOnly(fixed(10, "Mehrling:", 8, "Mehrling", 0, StoreAs::Code, mehrlingItems(), Default::SecondItem)),
        box(11, "Gewicht kg:", 1, "Gewicht", Decimal, 8, Default::Faktor, "", 15),
        box(12, "Wert des Kalbes:", 2, "Wert", Decimal, 8, Default::Faktor, "", 16),
        pick(13, "Diagnose:", 9, "Diagnose", 30, "Geburtenzugang", "Diagnose", true),
        fixed(14, "Embryo J/N:", 10, "Embryo", 1, StoreAs::Flag, nj, Default::Literal, "N"),
        pick(15, "Bemerkung:", 11, "Bemerkung", 50, "Geburtenzugang", "Bemerkung", true),
        box(16, "Kosten:", 3, "Kosten", Decimal, 8, Default::Faktor, "", 17),
    };
    // By position, fields[7] is VerlaufHit and fields[8] is VerbleibHit, while RasseHit got 61
    // through withDefault. Inserting or moving a field above them hands these slots to other
    // fields.
    k[4].fields[7].slot = 62;
    k[4].fields[8].slot = 63;
    // Set explicitly, so the loop below leaves it alone. Derived from the growing picks, it would
    // be NameKalb, Diagnose, Bemerkung in field order; here NameKalb comes last.
    k[4].growOrder = QStringList{QStringLiteral("Diagnose"), QStringLiteral("Bemerkung"), QStringLiteral("NameKalb")};

    // Every MLP value is a box; Zellzahl, Harnstoff, Bakterienzahl and Melktage take whole
    // numbers, and only Melktage has a default other than Default::Empty.
    k[5].option = QStringLiteral("MLP-Daten");
    k[5].heading = QStringLiteral("MLP-Daten");
    k[5].table = QStringLiteral("MLPDaten");
    k[5].listenCaption = QStringLiteral("MLP-Daten listen");
    k[5].columns = columns({{"Datum", 1500}, {"Menge", 1000}, {"Fett", 1000}, {"Eiweiss", 1000}, {"Lactose", 1000},
                            {"Zellzahl", 1000}, {"Harnstoff", 1000}, {"Bakterienzahl", 1000}, {"Melktage", 1000},
                            {"Sonst1", 1000}, {"Sonst2", 1000}, {"Bemerkung", 2500}, {"Kennung", 0}, {"ID", 0}});
    k[5].fields = {
        box(1, "Menge kg:", 0, "Menge", Decimal, 5, Default::Empty),
        box(2, "Fett %:", 1, "Fett", Decimal, 5, Default::Empty),
        box(3, "Eiweiss %:", 2, "Eiweiss", Decimal, 5, Default::Empty),
        box(4, "Lactose %:", 3, "Lactose", Decimal, 5, Default::Empty),
        box(5, "Zellzahl:", 4, "Zellzahl", Whole, 4, Default::Empty),
        box(6, "Harnstoff:", 5, "Harnstoff", Whole, 4, Default::Empty),
        box(7, "Bakterienzahl:", 6, "Bakterienzahl", Whole, 6, Default::Empty),
        box(8, "Melktage:", 7, "Melktage", Whole, 3, Default::Melktage, "", 204),
        box(9, "Sonstiges (1):", 8, "Sonst1", Decimal, 8, Default::Empty),
        box(10, "Sonstiges (2):", 9, "Sonst2", Decimal, 8, Default::Empty),
        pick(11, "Bemerkung:", 0, "Bemerkung", 50, "MLPDaten", "Bemerkung", true),
    };

    // The medicine list is picked from the Medizin table. Einheit is a fixed list stored cleaned,
    // not as a flag or a code.
    k[6].option = QStringLiteral("Behandlung");
    k[6].heading = QStringLiteral("Behandlungen");
    k[6].table = QStringLiteral("Gesundheitsdaten");
    k[6].listenCaption = QStringLiteral("Behandlungen listen");
    k[6].optionenCaption = QStringLiteral("Medizinverwaltung");
    k[6].columns = columns({{"Datum", 1500}, {"Medikament", 2500}, {"Menge", 1000}, {"Einheit", 0}, {"Arzt", 1000},
                            {"NameArzt", 2000}, {"Beleg_Nr", 1500}, {"Diagnose", 2500}, {"Behandlungsort", 2000},
                            {"WartezeitMilch", 1500}, {"WartezeitFleisch", 1500}, {"Bemerkung", 2500},
                            {"Kosten", 1500}, {"Kennung", 0}, {"ID", 0}});
    k[6].fields = {
        pick(1, "Medikament:", 0, "Medikament", 20, "Medizin", "Medikament", true),
        box(2, "Menge:", 0, "Menge", Decimal, 8, Default::Empty),
        fixed(3, "Einheit:", 1, "Einheit", 5, StoreAs::Clean, items({"l", "ml", "kg", "g", "mg", "Stück"}),
              Default::Empty),
        fixed(4, "Arzt J/N:", 2, "Arzt", 1, StoreAs::Flag, nj, Default::Literal, "N"),
        pick(5, "Name des Arztes:", 3, "NameArzt", 20, "Gesundheitsdaten", "NameArzt", true),
        pick(6, "Beleg-Nummer:", 4, "Beleg_Nr", 20, "Gesundheitsdaten", "Beleg_Nr", true),
        pick(7, "Diagnose:", 5, "Diagnose", 30, "Gesundheitsdaten", "Diagnose", true),
        pick(8, "Behandlungsort:", 6, "Behandlungsort", 30, "Gesundheitsdaten", "Behandlungsort", true),
        box(9, "Wartezeit Milch Tage:", 1, "WartezeitMilch", Whole, 3, Default::Literal, "0"),
        box(10, "Wartezeit Fleisch Tage:", 2, "WartezeitFleisch", Whole, 3, Default::Literal, "0"),
        pick(11, "Bemerkung:", 7, "Bemerkung", 50, "Gesundheitsdaten", "Bemerkung", true),
        box(12, "Kosten:", 3, "Kosten", Decimal, 8, Default::Literal, "0,00"),
    };

    // Kind 7 has one field, the picked Art, besides the Datum that every booking writes.
    k[7].option = QStringLiteral("Termine");
    k[7].heading = QStringLiteral("Termine");
    k[7].table = QStringLiteral("Tierbezogenetermine");
    k[7].listenCaption = QStringLiteral("Arbeitsplan listen");
    k[7].columns = columns({{"Datum", 1500}, {"Art", 3000}, {"Kennung", 0}, {"ID", 0}});
    k[7].fields = {
        pick(1, "Art:", 0, "Art", 30, "Tierbezogenetermine", "Art", true),
    };

    // Futterart is picked from FutterOptionen and does not grow; Sommer is stored as a J/N flag
    // defaulting to "J".
    k[8].option = QStringLiteral("Futterdaten");
    k[8].heading = QStringLiteral("Futterdaten");
    k[8].table = QStringLiteral("Futterdaten");
    k[8].listenCaption = QStringLiteral("Futterrationen berechnen");
    k[8].optionenCaption = QStringLiteral("Futteroptionen");
    k[8].columns = columns({{"Datum", 1500}, {"Futterart", 2500}, {"Menge", 1500}, {"Trocken", 1500},
                            {"Rohfaser", 1500}, {"Rohprotein", 1500}, {"MegaJoule", 1500}, {"Sommer", 1500},
                            {"Kosten", 1500}, {"Kennung", 0}, {"ID", 0}});
    k[8].fields = {
        pick(1, "Futterart:", 0, "Futterart", 20, "FutterOptionen", "Futterart", false),
        box(2, "Menge (kg):", 0, "Menge", Decimal, 8, Default::Empty),
        box(3, "Trockensubst. g:", 1, "Trocken", Decimal, 8, Default::Empty),
        box(4, "Rohfaser g:", 2, "Rohfaser", Decimal, 8, Default::Empty),
        box(5, "Rohprotein VE:", 3, "Rohprotein", Decimal, 8, Default::Empty),
        box(6, "MegaJoule NEL:", 4, "MegaJoule", Decimal, 8, Default::Empty),
        fixed(7, "Sommerfutter J/N:", 1, "Sommer", 1, StoreAs::Flag, jn, Default::Literal, "J"),
        box(8, "Kosten:", 5, "Kosten", Decimal, 8, Default::Literal, "0,00"),
    };

    // Kind 9 gets only option and heading. With no table, columns or fields, byField finds nothing
    // for it and its grow order stays empty.
    k[9].option = QStringLiteral("Notizen");
    k[9].heading = QStringLiteral("Notizen");

    // Derives what follows from each kind's fields: its own number, a grow order when none was
    // set, and whether any field has a character rule.
    for (int i = 0; i < KindCount; ++i) {
        k[size_t(i)].kind = i;
        // Only an empty grow order is filled, in field order; kind 1's growing picks, for example,
        // come in as LNrBulle, NameBulle, Bemerkung.
        if (k[size_t(i)].growOrder.isEmpty())
            for (const FieldSpec &f : k[size_t(i)].fields)
                if (f.grows)
                    k[size_t(i)].growOrder << f.field;
        // The flag is only ever set to true, never cleared. wieSieAussehen skips a kind without
        // it, so a rule must be on the field, through mitRegel or zeichen, before this loop runs.
        for (const FieldSpec &f : k[size_t(i)].fields)
            if (f.zeichen != Zeichenregel::Text)
                k[size_t(i)].mitZeichenregel = true;
    }
    return k;
}

} // namespace

// Example: kind 1's Kosten box gives "t(1)" and its LNrBulle list gives "kom(0)".
QString FieldSpec::controlName() const
{
    return (control == Control::T ? QStringLiteral("t(%1)") : QStringLiteral("kom(%1)")).arg(index);
}

// Ohrmarke passes the text through sichtbareOhrmarke and trims it; Name passes it through
// sichtbarerText without trimming; Text returns it unchanged.
QString FieldSpec::wieEsAussieht(const QString &text) const
{
    switch (zeichen) {
    case Zeichenregel::Ohrmarke:
        return sichtbareOhrmarke(text).trimmed();
    case Zeichenregel::Name:
        return sichtbarerText(text);
    case Zeichenregel::Text:
        break;
    }
    return text;
}

// Returns the first field whose column name matches ignoring case, so "besamnr" finds BesamNr in
// kind 1. It returns null when none matches, as for every name in kind 9.
const FieldSpec *KindSpec::byField(const QString &name) const
{
    // Folding the case keeps the length, so names of another length are passed over unread: the
    // write service mirrors every field of every booking into an entry through here.
    for (const FieldSpec &f : fields)
        if (f.field.size() == name.size() && f.field.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

// Compares the caption exactly, case and colon included: "Kosten:" finds the Kosten field,
// "Kosten" does not.
const FieldSpec *KindSpec::byCaption(const QString &text) const
{
    for (const FieldSpec &f : fields)
        if (f.caption == text)
            return &f;
    return nullptr;
}

// T and Kom indexes count separately: in kind 1, T 0 is BesamNr while Kom 0 is LNrBulle.
const FieldSpec *KindSpec::byControl(Control c, int index) const
{
    for (const FieldSpec &f : fields)
        if (f.control == c && f.index == index)
            return &f;
    return nullptr;
}

// Joins the list columns in order; kind 0 gives "select Datum, Bemerkung, Kosten, Kennung, ID from
// Rindern". The table name goes in unquoted.
QString KindSpec::listSelect() const
{
    QStringList names;
    for (const ListColumn &c : columns)
        names << c.name;
    return QStringLiteral("select %1 from %2").arg(names.join(QStringLiteral(", ")), table);
}

// Accepts 0 to KindCount - 1. BookingHooks holds only 9 slots, and buchungenSchreiben refuses
// kinds above 8 even when they are valid here.
bool validKind(int kind)
{
    return kind >= 0 && kind < KindCount;
}

// An invalid number falls back to kind 0 rather than failing, so kindSpec(-1) returns Rindern's
// spec. Code that must tell them apart calls validKind first, as wieSieAussehen does.
const KindSpec &kindSpec(int kind)
{
    // Built on the first call as a function-local static, so each returned reference, and each
    // FieldSpec pointer the lookups return from it, stays valid for the rest of the run.
    static const std::vector<KindSpec> kinds = buildKinds();
    return kinds[size_t(validKind(kind) ? kind : 0)];
}

// Items of kind 4's coded lists, each beginning with its number and " = ". Each list is built once
// on first use and returned by reference.
const QStringList &verlaufItems()
{
    static const QStringList l = items({"0 = keine Angabe", "1 = ohne Hilfe oder Helfer", "2 = zwei oder mehr Helfer",
                                        "3 = tierärztliche Geburtshilfe", "4 = Operation"});
    return l;
}

// Ten entries numbered 0 to 9, in the same number-first form.
const QStringList &verbleibItems()
{
    static const QStringList l = items({"0 = unbekannt", "1 = zur Zucht im eigenen Betrieb",
                                        "2 = zur Mast im eigenen Betrieb", "3 = zur Zucht verkauft",
                                        "4 = zur Mast verkauft", "5 = Verbleib im Verkäuferbetrieb", "6 = tot geboren",
                                        "7 = verendet innerhalb 48 Stunden", "8 = verendet ab 3. Tag",
                                        "9 = Missgeburt"});
    return l;
}

// Five entries numbered 0 to 4, used by Mehrling with Default::SecondItem.
const QStringList &mehrlingItems()
{
    static const QStringList l = items({"0 = keine Angabe", "1 = Einling", "2 = Zwilling", "3 = Drilling",
                                        "4 = Vierling"});
    return l;
}

} // namespace kerfa::booking
