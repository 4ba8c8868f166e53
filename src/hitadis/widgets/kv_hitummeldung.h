#pragma once

#include "core/widgets/grundfenster.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kerfa {
struct AppContext;
class Monatskalender;
}

namespace kerfa::hitadis {

class HitUmmeldungLogik;

// "Ummeldungen bei HIT": moves the herd grid's current animal to another farm number: an
// arrival notice for the new farm, a departure notice for the old one, and the new farm number
// and stall place in its row.
class KV_Hitummeldung : public Grundfenster
{
    Q_OBJECT
public:
    explicit KV_Hitummeldung(AppContext &ctx, QWidget *parent = nullptr);
    ~KV_Hitummeldung() override;

    // Labels, old farm and stall place from the grid's current row and the settings. Runs when
    // the window opens and after the help window returns.
    void tierUebernehmen();
    // "Tier &ummelden": one call to the re-registration, its message shown.
    void ummelden();

protected:
    void erstesZeigen() override { tierUebernehmen(); }
    // The window is activated again after the help window: its fields are set back from the
    // current row.
    void nachHilfe() override { tierUebernehmen(); }

private:
    QString zelle(const QString &feld) const;

    AppContext &m_ctx;
    HitUmmeldungLogik *m_logik;
    QLabel *m_lebensnr = nullptr;   // Label1(5)
    QLabel *m_name = nullptr;       // Label1(6)
    QLabel *m_stall = nullptr;      // Label1(7)
    QComboBox *m_alt = nullptr;     // kom(0)
    QComboBox *m_neu = nullptr;     // kom(1)
    QLineEdit *m_datum = nullptr;   // tdat
    QLineEdit *m_platz = nullptr;   // t
    Monatskalender *m_kalender = nullptr;
    QPushButton *m_einfuegen = nullptr;
    QPushButton *m_hilfe = nullptr;
    QPushButton *m_beenden = nullptr;
};

} // namespace kerfa::hitadis
