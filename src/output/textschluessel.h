#pragma once
// Sort keys of texts in the result list's order: German text, letter case aside, numbers within
// a text by their value. All keys of one sort sit in one block of bytes, so a sort of 100,000
// rows makes two allocations, not two per row, and touches a quarter of the memory.

#include <QStringView>

#include <cstddef>
#include <memory>
#include <vector>

struct UCollator;

namespace kerfa::output {

class Textschluessel
{
public:
    explicit Textschluessel(std::size_t anzahl = 0);
    ~Textschluessel();
    Textschluessel(const Textschluessel &) = delete;
    Textschluessel &operator=(const Textschluessel &) = delete;

    // Adds the key of a text; keys are numbered in the order they are added.
    void anhaengen(QStringView text);
    // Less than, equal to or greater than 0 as key a sorts before, with or after key b.
    int vergleichen(std::size_t a, std::size_t b) const;
    std::size_t anzahl() const { return m_anfang.size() - 1; }

private:
    struct Schliessen
    {
        void operator()(UCollator *c) const;
    };
    std::unique_ptr<UCollator, Schliessen> m_collator;
    std::vector<unsigned char> m_bytes;
    std::vector<std::size_t> m_anfang{0};
};

} // namespace kerfa::output
