#pragma once

// Catches what the program logs (qDebug, qWarning, ...) while the object lives: the lines go to
// zeilen() instead of the terminal, and the handler before it is set again at its end.

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace kerfa::test {

class Protokollfaenger
{
public:
    Protokollfaenger() : m_vorher(qInstallMessageHandler(&Protokollfaenger::mitschreiben)) { zeilen().clear(); }
    ~Protokollfaenger() { qInstallMessageHandler(m_vorher); }
    Protokollfaenger(const Protokollfaenger &) = delete;
    Protokollfaenger &operator=(const Protokollfaenger &) = delete;

    // The lines caught since the newest catcher began.
    static QStringList &zeilen()
    {
        static QStringList z;
        return z;
    }

private:
    static void mitschreiben(QtMsgType, const QMessageLogContext &, const QString &text) { zeilen() << text; }

    QtMessageHandler m_vorher;
};

} // namespace kerfa::test
