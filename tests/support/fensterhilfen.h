#pragma once

// Small helpers of the offscreen window tests: controls by their control name, clicks, and the
// modal windows a window opens.

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace kerfa::test {

// The control of a window by its control name; a missing control ends the test program.
template <typename T> T *kind(QWidget *fenster, const QString &name)
{
    T *w = fenster->findChild<T *>(name);
    if (!w)
        qFatal("control %s missing", qPrintable(name));
    return w;
}

template <typename T> T *kind(QWidget &fenster, const QString &name)
{
    return kind<T>(&fenster, name);
}

inline void klick(QWidget *fenster, const QString &name)
{
    kind<QPushButton>(fenster, name)->click();
}

// Closes the next modal window that opens (the result list, the text window) other than
// `ausser`, and keeps its name.
inline void naechstesModalSchliessen(QStringList *namen, QWidget *ausser)
{
    QTimer::singleShot(0, [namen, ausser] {
        QWidget *w = QApplication::activeModalWidget();
        if (w && w != ausser) {
            if (namen)
                *namen << w->objectName();
            w->close();
        }
    });
}

// A written list file as text (code page 1252 read as Latin-1); empty when it cannot be read.
inline QString dateiText(const QString &pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(f.readAll());
}

} // namespace kerfa::test
