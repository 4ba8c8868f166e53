#include "kesselzuordnung.h"

#include "core/db/database.h"
#include "core/kxsubs.h"
#include "core/ohrmarkenschluessel.h"

namespace kerfa {

Kesselzuordnung::Kesselzuordnung(db::Database &db)
{
    db.forEachRow(QStringLiteral("SELECT ID, Lebensnummer, Name FROM Kesseldaten ORDER BY ID"), {},
                  [this](const db::RowReader &r) {
                      const QString lnr = feldtext(r.value(1));
                      const QString schluessel = lebensnummerSchluessel(lnr);
                      if (schluessel.isEmpty())
                          return;
                      m_jeSchluessel[schluessel].append(int(m_zeilen.size()));
                      m_zeilen.push_back({r.integer(0), lnr, feldtext(r.value(2)).toCaseFolded()});
                  });
}

qint64 Kesselzuordnung::bulle(const QString &gespeichert, const QString &name) const
{
    if (m_zeilen.empty())
        return 0;
    // Blanks at either end do not change the key; an apostrophe does, so only a tag holding one
    // is read as the lists show it before its key is taken.
    const bool apostroph = gespeichert.contains(u'\'');
    const auto it = m_jeSchluessel.constFind(lebensnummerSchluessel(apostroph ? feldtext(gespeichert) : gespeichert));
    if (it == m_jeSchluessel.cend())
        return 0;
    const QVector<int> &zeilen = it.value();
    if (zeilen.size() == 1)
        return m_zeilen[size_t(zeilen.front())].id;
    const QString lebensnummer = feldtext(gespeichert);
    // Several rows of one key, written before the tank refused a second number: the name, then
    // the spelling decides, as findBull does.
    const QString gefaltet = feldtext(name).toCaseFolded();
    QVector<int> mitName;
    for (int i : zeilen)
        if (m_zeilen[size_t(i)].name == gefaltet)
            mitName.append(i);
    const QVector<int> &kandidaten = mitName.isEmpty() ? zeilen : mitName;
    for (const QString &schreibweise : ohrmarkenSchreibweisen(lebensnummer))
        for (int i : kandidaten)
            if (m_zeilen[size_t(i)].lebensnummer == schreibweise)
                return m_zeilen[size_t(i)].id;
    return m_zeilen[size_t(kandidaten.front())].id;
}

} // namespace kerfa
