#pragma once

#include "core/widgets/grundfenster.h"
#include "feeding/flaechenberechnung.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QProgressBar;

namespace kerfa {
struct AppContext;
class Monatskalender;
}

namespace kerfa::feeding {

// The forage-area window "Grünflächenberechnung in Abhängigkeit des Tierbestandes": twelve
// animal classes, the reference date and the option; "Listen" writes the report and shows it.
// The class table is kept in the window's own file, read on opening and written on closing.
class KB_Flaechenberechnung : public Grundfenster
{
    Q_OBJECT

public:
    explicit KB_Flaechenberechnung(AppContext &ctx, QWidget *parent = nullptr);

    QLineEdit *von(int i) const { return m_zeilen[size_t(i)].von; }
    QLineEdit *bis(int i) const { return m_zeilen[size_t(i)].bis; }
    QComboBox *geschlecht(int i) const { return m_zeilen[size_t(i)].geschlecht; }
    QLineEdit *hektar(int i) const { return m_zeilen[size_t(i)].hektar; }
    QLineEdit *bezeichnung(int i) const { return m_zeilen[size_t(i)].bezeichnung; }
    QLineEdit *datum() const { return m_tdat; }
    QCheckBox *einzeln() const { return m_kon; }

    Flaecheneinstellungen einstellungen() const;
    void einstellungenZeigen(const Flaecheneinstellungen &e);

    void listen();
    // Writes the class file and closes; false (the message was shown, the old file kept) when
    // it could not be written.
    bool schliessen();

protected:
    void optionenSpeichern() override;

private:
    // False when the last close could not write the class file.
    bool m_gespeichert = true;
    struct Zeile
    {
        QLineEdit *von = nullptr;
        QLineEdit *bis = nullptr;
        QComboBox *geschlecht = nullptr;
        QLineEdit *hektar = nullptr;
        QLineEdit *bezeichnung = nullptr;
    };

    QString dateipfad() const;

    AppContext &m_ctx;
    std::array<Zeile, FlaechenKlassen> m_zeilen{};
    QLineEdit *m_tdat = nullptr;
    QCheckBox *m_kon = nullptr;
    QProgressBar *m_meter = nullptr;
    Monatskalender *m_kalender = nullptr;
};

} // namespace kerfa::feeding
