#pragma once

// Small helpers of the offscreen window tests: controls by their control name, clicks, and the
// modal windows a window opens.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>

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

// Runs `tun` once on the next modal window that stands on the screen as the active window (a box
// of the program, where the user's keys go) other than `ausser`, from the event loop that window
// runs; gives up after five seconds.
inline void naechsterKasten(const std::function<void(QWidget *)> &tun, QWidget *ausser = nullptr)
{
    auto *uhr = new QTimer;
    uhr->setInterval(5);
    auto *frist = new QElapsedTimer;
    frist->start();
    QObject::connect(uhr, &QTimer::timeout, [uhr, frist, tun, ausser] {
        QWidget *m = QApplication::activeModalWidget();
        const bool abgelaufen = frist->hasExpired(5000);
        if (!abgelaufen && (!m || m == ausser || !m->isVisible() || QApplication::activeWindow() != m))
            return;
        uhr->stop();
        uhr->deleteLater();
        delete frist;
        if (!abgelaufen)
            tun(m);
    });
    uhr->start();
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
