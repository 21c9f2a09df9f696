// What goes over TLS, and to whom.

#include "backend/TransportError.h"
#include "support/Await.h"
#include "support/LocalBackend.h"

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Made for this test: "localhost" signs itself. Nobody else trusts it, and it guards nothing.
constexpr auto certificate = R"(-----BEGIN CERTIFICATE-----
MIIBQjCB6KADAgECAgEBMAoGCCqGSM49BAMCMBQxEjAQBgNVBAMMCWxvY2FsaG9z
dDAgFw0yMDAxMDEwMDAwMDBaGA8yMTIwMDEwMTAwMDAwMFowFDESMBAGA1UEAwwJ
bG9jYWxob3N0MFkwEwYHKoZIzj0CAQYIKoZIzj0DAQcDQgAEoiGj7jTFFqakD9Ux
Jb1qggJfHVYbRZippHHtG90nO1Z/VR5FTMe7tzV3TEHphlxOEUoTve7vb5g/cG4D
4l6NrqMpMCcwFAYDVR0RBA0wC4IJbG9jYWxob3N0MA8GA1UdEwEB/wQFMAMBAf8w
CgYIKoZIzj0EAwIDSQAwRgIhAOryjglIiP3F6hAB9wbu5DdK2RU6oWSZJ8Zxf0qC
L9MHAiEAqXagLLAvRiqIuH74sf/ZsCHri9B+kK6KWo/aVqhAy9o=
-----END CERTIFICATE-----)";
constexpr auto key = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgtNCdb06nZicKyn+c
bgKcnW264kb0JgXBqD2piSu4sWyhRANCAASiIaPuNMUWpqQP1TElvWqCAl8dVhtF
mKmkce0b3Sc7Vn9VHkVMx7u3NXdMQemGXE4RShO97u9vmD9wbgPiXo2u
-----END PRIVATE KEY-----)";

// A service that speaks HTTP over TLS and would rather speak HTTP/2.
class TlsServer {
public:
    TlsServer()
    {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(QSslCertificate(certificate));
        configuration.setPrivateKey(QSslKey(key, QSsl::Ec));
        configuration.setAllowedNextProtocols(
            {QSslConfiguration::ALPNProtocolHTTP2, QSslConfiguration::NextProtocolHttp1_1});
        m_server.setSslConfiguration(configuration);
        QObject::connect(&m_server, &QSslServer::pendingConnectionAvailable, &m_server, [this] {
            auto *const socket = m_server.nextPendingConnection();
            const auto answer = [this, socket] {
                m_received += socket->readAll();
                if (m_received.endsWith("\r\n\r\n"))
                    socket->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n[]");
            };
            QObject::connect(socket, &QTcpSocket::readyRead, socket, answer);
            answer();
        });
        if (!m_server.listen(QHostAddress::LocalHost))
            qFatal("no free port on the loopback interface");
    }

    QString base() const { return u"https://localhost:%1"_s.arg(m_server.serverPort()); }
    const QByteArray &received() const { return m_received; }

private:
    QSslServer m_server;
    QByteArray m_received;
};

} // namespace

class TestBackendTls : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aServiceThatNobodyVouchesForGetsNothing()
    {
        TlsServer server;
        LocalBackend backend({server.base(), u"clef"_s});
        const auto outcome = outcomeOf(backend.fetchEvents());
        QVERIFY(outcome.errorAs<TransportError>() != nullptr);
        QCOMPARE(outcome.failure(),
                 u"The secure connection failed: the certificate of \"localhost\" was refused."_s);
        QCOMPARE(server.received(), QByteArray());
    }

    void aTrustedServiceIsSpokenToInHttp11()
    {
        QSslConfiguration trusting = QSslConfiguration::defaultConfiguration();
        trusting.addCaCertificate(QSslCertificate(certificate));
        QSslConfiguration::setDefaultConfiguration(trusting);
        TlsServer server;
        LocalBackend backend({server.base(), u"clef"_s});
        QCOMPARE(outcomeOf(backend.fetchEvents()).failure(), QString());
        QVERIFY(server.received().startsWith("GET /rest/v1/events?select="));
        QVERIFY(server.received().contains(" HTTP/1.1\r\n"));
        QVERIFY(server.received().contains("\r\nAuthorization: Bearer clef\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestBackendTls)
#include "test_backend_tls.moc"
