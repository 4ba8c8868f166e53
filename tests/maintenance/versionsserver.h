/*
 * Serves canned HTTP answers on loopback so the update check runs without a network. The
 * constructor listens on a port the system picks, and the test calls setze or versionstext before
 * the check. Each request is buffered per socket until its header ends, then recorded in abgerufen
 * and answered from m_antworten by path; a path without an entry gets a 404. Answers go out only
 * while the test thread's event loop runs.
 */
#pragma once

// A small HTTP server on loopback for the update check: answers every GET with what the test
// set for its path, in the event loop of the test's own thread.
#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

namespace kerfa::test {

class Versionsserver
{
public:
    struct Antwort
    {
        // Normal sends the status, Content-Length and body, and OhneLaenge leaves out the length
        // so the body ends at the close. Schweigen reads the request and never answers; Auflegen
        // closes without sending a byte.
        enum Art { Normal, OhneLaenge, Schweigen, Auflegen } art = Normal;
        int status = 200;
        QByteArray koerper;
    };

    Versionsserver()
    {
        // Port 0 lets the system choose a free port, which basis() reads back, so tests never
        // share a fixed port.
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            // One signal may stand for several connections, so every pending one is taken.
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { lesen(s); });
            }
        });
    }

    bool laeuft() const { return m_server.isListening(); }
    QString basis() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    // A later setze for the same path replaces the earlier answer.
    void setze(const QByteArray &pfad, Antwort antwort) { m_antworten.insert(pfad, std::move(antwort)); }
    void versionstext(const QByteArray &koerper) { setze("/Stallora/daten.txt", {Antwort::Normal, 200, koerper}); }
    // Stops listening: the next request finds the port closed.
    void anhalten() { m_server.close(); }

    QStringList abgerufen;

private:
    void lesen(QTcpSocket *s)
    {
        QByteArray &puffer = m_puffer[s];
        puffer += s->readAll();
        // A request may arrive in pieces, so nothing is answered before the blank line that ends
        // the header; any body after it is ignored.
        const qsizetype ende = puffer.indexOf("\r\n\r\n");
        if (ende < 0)
            return;
        // The path is the second blank-separated word of the request line, so "GET
        // /Stallora/daten.txt HTTP/1.1" gives "/Stallora/daten.txt".
        const QList<QByteArray> anfrage = puffer.left(puffer.indexOf("\r\n")).split(' ');
        m_puffer.remove(s);
        const QByteArray pfad = anfrage.size() > 1 ? anfrage.at(1) : QByteArray();
        abgerufen << QString::fromLatin1(pfad);
        const Antwort a = m_antworten.value(pfad, Antwort{Antwort::Normal, 404, "nicht gefunden"});
        switch (a.art) {
        case Antwort::Schweigen:
            return;
        case Antwort::Auflegen:
            s->disconnectFromHost();
            return;
        case Antwort::Normal:
        case Antwort::OhneLaenge: {
            QByteArray kopf = "HTTP/1.1 " + QByteArray::number(a.status) + " X\r\nContent-Type: text/plain\r\n";
            if (a.art == Antwort::Normal)
                kopf += "Content-Length: " + QByteArray::number(a.koerper.size()) + "\r\n";
            // disconnectFromHost waits until pending bytes are written, so the whole body goes out
            // before the close that ends an OhneLaenge answer.
            kopf += "Connection: close\r\n\r\n";
            s->write(kopf + a.koerper);
            s->disconnectFromHost();
            return;
        }
        }
    }

    QTcpServer m_server;
    QHash<QByteArray, Antwort> m_antworten;
    QHash<QTcpSocket *, QByteArray> m_puffer;
};

} // namespace kerfa::test
