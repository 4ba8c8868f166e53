#include "output/textschluessel.h"

#include <QString>

#include <unicode/ucol.h>

#include <algorithm>
#include <cstring>

namespace kerfa::output {

void Textschluessel::Schliessen::operator()(UCollator *c) const
{
    ucol_close(c);
}

Textschluessel::Textschluessel(std::size_t anzahl)
{
    // The settings are those QCollator takes for the German locale, case-insensitive and numeric,
    // so the order is the one the program's other German sorts show.
    UErrorCode status = U_ZERO_ERROR;
    m_collator.reset(ucol_open("de_DE", &status));
    if (U_SUCCESS(status)) {
        ucol_setAttribute(m_collator.get(), UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
        ucol_setAttribute(m_collator.get(), UCOL_STRENGTH, UCOL_SECONDARY, &status);
        ucol_setAttribute(m_collator.get(), UCOL_NUMERIC_COLLATION, UCOL_ON, &status);
        ucol_setAttribute(m_collator.get(), UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
    }
    if (U_FAILURE(status))
        m_collator.reset();
    m_anfang.reserve(anzahl + 1);
    m_bytes.reserve(anzahl * 24);
}

Textschluessel::~Textschluessel() = default;

void Textschluessel::anhaengen(QStringView text)
{
    const std::size_t anfang = m_bytes.size();
    if (!m_collator) {
        // Without collation data the texts sort by their code units, letter case aside.
        const QString gefaltet = text.toString().toCaseFolded();
        for (const QChar c : gefaltet) {
            m_bytes.push_back(static_cast<unsigned char>(c.unicode() >> 8));
            m_bytes.push_back(static_cast<unsigned char>(c.unicode() & 0xff));
        }
        m_anfang.push_back(m_bytes.size());
        return;
    }
    const auto *zeichen = reinterpret_cast<const UChar *>(text.data());
    const auto laenge = static_cast<int32_t>(text.size());
    // A key is rarely longer than twice the text; ICU says how long it is when it does not fit.
    std::size_t platz = 16 + 2 * std::size_t(laenge);
    for (;;) {
        m_bytes.resize(anfang + platz);
        const int32_t n = ucol_getSortKey(m_collator.get(), zeichen, laenge, m_bytes.data() + anfang, int32_t(platz));
        if (n <= int32_t(platz)) {
            m_bytes.resize(anfang + std::size_t(n));
            break;
        }
        platz = std::size_t(n);
    }
    m_anfang.push_back(m_bytes.size());
}

int Textschluessel::vergleichen(std::size_t a, std::size_t b) const
{
    const unsigned char *pa = m_bytes.data() + m_anfang[a];
    const unsigned char *pb = m_bytes.data() + m_anfang[b];
    const std::size_t la = m_anfang[a + 1] - m_anfang[a];
    const std::size_t lb = m_anfang[b + 1] - m_anfang[b];
    if (const int v = std::memcmp(pa, pb, std::min(la, lb)); v != 0)
        return v;
    return la < lb ? -1 : (la > lb ? 1 : 0);
}

} // namespace kerfa::output
