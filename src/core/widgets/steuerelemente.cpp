#include "steuerelemente.h"

#include <QComboBox>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kerfa {

void aufBildschirmZentrieren(QWidget *fenster)
{
    if (QScreen *s = fenster->screen())
        fenster->move(s->availableGeometry().center() - fenster->rect().center());
}

QPushButton *knopf(const QString &name, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QLineEdit *eingabefeld(const QString &name, const QString &beschriftung, QWidget *parent, Eingabeverhalten verhalten,
                       int maxLaenge)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setAccessibleName(beschriftung);
    if (maxLaenge > 0)
        e->setMaxLength(maxLaenge);
    eingabefeldEinrichten(e, std::move(verhalten));
    return e;
}

QComboBox *auswahlfeld(const QString &name, const QString &beschriftung, QWidget *parent, Eingabeverhalten verhalten)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->setAccessibleName(beschriftung);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    eingabefeldEinrichten(c, std::move(verhalten));
    return c;
}

QLabel *beschriftung(const QString &text, QWidget *feld, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setBuddy(feld);
    return l;
}

} // namespace kerfa
