#pragma once

#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <compare>
#include <optional>

namespace kerfa {

// An exact money amount at the scale of the database's CURRENCY columns: whole ten-thousandths
// of a euro. Sums and differences are exact; only products with a factor are rounded (halves
// away from zero). Ledgers, profitability, feed costs and statistics compute with it.
class Betrag
{
public:
    static constexpr qint64 Skala = 10000;

    constexpr Betrag() = default;
    // n ten-thousandths.
    static constexpr Betrag ausZehntausendsteln(qint64 n) { Betrag b; b.m_n = n; return b; }
    static constexpr Betrag ausCent(qint64 cent) { return ausZehntausendsteln(cent * 100); }
    static constexpr Betrag ausEuro(qint64 euro) { return ausZehntausendsteln(euro * Skala); }
    // A binary value rounded to four decimals (halves away from zero, read at 15 digits).
    static Betrag ausDouble(double wert);
    // A stored value: null and empty give 0; numbers and number texts as ausDouble / lesen.
    static Betrag ausWert(const QVariant &wert);

    // German entry forms: "1.234.567,89", "12,5", "-3", " 7 ", and the point that the key filter
    // of the number boxes types for a comma ("12.5"; with one point and no comma the point is the
    // decimal mark, with several points they group thousands). Nothing else may follow the
    // number; more than four decimals are rounded. No value for an empty or unreadable text.
    static std::optional<Betrag> lesen(const QString &text);

    constexpr qint64 zehntausendstel() const { return m_n; }
    double alsDouble() const { return double(m_n) / double(Skala); }
    // The value for a bound CURRENCY parameter.
    QVariant alsWert() const { return alsDouble(); }
    constexpr bool istNull() const { return m_n == 0; }

    // "1234.50": decimal point, no grouping, `dezimalen` decimals (0..4), halves away from zero.
    QString fest(int dezimalen = 2) const;
    // "1.234,50" with grouping, or "1234,50" without.
    QString deutsch(int dezimalen = 2, bool gruppiert = true) const;
    // "1.234,50 €".
    QString waehrung() const;
    // Rounded to `dezimalen` decimals (0..4), halves away from zero.
    Betrag gerundet(int dezimalen) const;

    constexpr Betrag operator-() const { return ausZehntausendsteln(-m_n); }
    constexpr Betrag &operator+=(Betrag o) { m_n += o.m_n; return *this; }
    constexpr Betrag &operator-=(Betrag o) { m_n -= o.m_n; return *this; }
    friend constexpr Betrag operator+(Betrag a, Betrag b) { return a += b; }
    friend constexpr Betrag operator-(Betrag a, Betrag b) { return a -= b; }
    friend constexpr Betrag operator*(Betrag a, qint64 k) { return ausZehntausendsteln(a.m_n * k); }
    friend constexpr Betrag operator*(qint64 k, Betrag a) { return a * k; }
    // Amount times a quantity or price factor, rounded to the scale.
    Betrag mal(double faktor) const;
    // The ratio of two amounts; 0 when the divisor is 0.
    double durch(Betrag divisor) const;

    friend constexpr bool operator==(Betrag, Betrag) = default;
    friend constexpr std::strong_ordering operator<=>(Betrag a, Betrag b) { return a.m_n <=> b.m_n; }

private:
    qint64 m_n = 0;
};

} // namespace kerfa
