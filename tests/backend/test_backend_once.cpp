// A write or a sign-in reaches the service at most once, whatever the connection does.

#include "backend/TransportError.h"
#include "support/Await.h"
#include "support/HttpServer.h"
#include "support/LocalBackend.h"

#include <QTest>

#include <chrono>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

enum class Sent { create, update, remove, signIn, signUp };

const HttpAnswer granting =
    HttpAnswer::whole(200, "{\"access_token\":\"jeton\",\"user\":{\"id\":\"moi\"}}");

QCoro::Task<void> started(Backend &backend, Sent what)
{
    EventCreatePayload payload;
    payload.id = u"1"_s;
    payload.titre = u"Bal"_s;
    switch (what) {
    case Sent::create:
        return backend.createEvent(payload);
    case Sent::update:
        return backend.updateEvent(u"1"_s, payload);
    case Sent::remove:
        return backend.deleteEvent(u"1"_s);
    case Sent::signIn:
        return backend.signIn(u"a@b.fr"_s, u"p"_s);
    case Sent::signUp:
        return backend.signUp(u"a@b.fr"_s, u"p"_s);
    }
    Q_UNREACHABLE();
    return backend.deleteEvent({});
}

const QList<std::pair<const char *, Sent>> allSent{{"create", Sent::create},
                                                   {"update", Sent::update},
                                                   {"delete", Sent::remove},
                                                   {"sign in", Sent::signIn},
                                                   {"sign up", Sent::signUp}};

} // namespace

class TestBackendOnce : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void whatIsNotAnsweredIsNotSentAgain_data()
    {
        QTest::addColumn<Sent>("what");
        QTest::addColumn<HttpAnswer>("answer");
        QTest::addColumn<QString>("text");
        const QString lost = u"The connection was lost before the reply was complete."_s;
        const QString silent = u"The server did not answer for 1 seconds."_s;
        for (const auto &[name, what] : allSent) {
            QTest::addRow("%s, FIN", name) << what << HttpAnswer::fin() << lost;
            QTest::addRow("%s, RST", name) << what << HttpAnswer::rst() << lost;
            QTest::addRow("%s, garbage", name) << what << HttpAnswer::raw("%\r\n\r\n") << lost;
            QTest::addRow("%s, garbage and FIN", name)
                << what << HttpAnswer::raw("%\r\n\r\n").thenFin() << lost;
            QTest::addRow("%s, head cut", name)
                << what << HttpAnswer::raw("HTTP/1.1 200 OK\r\nCon").thenFin() << lost;
            QTest::addRow("%s, body cut", name) << what << HttpAnswer::cut(200, "{", 99) << lost;
            QTest::addRow("%s, silence", name) << what << HttpAnswer::silence() << silent;
            QTest::addRow("%s, silence in the body", name)
                << what << HttpAnswer::raw("HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\n{")
                << silent;
        }
    }

    void whatIsNotAnsweredIsNotSentAgain()
    {
        QFETCH(Sent, what);
        QFETCH(HttpAnswer, answer);
        QFETCH(QString, text);
        HttpServer server;
        server.answerInTurn({granting, answer});
        LocalBackend backend({server.base(), u"k"_s}, impatient());
        QCOMPARE(outcomeOf(backend.signIn(u"a@b.fr"_s, u"p"_s)).failure(), QString());
        const Session before = backend.session();

        const auto outcome = outcomeOf(started(backend, what));
        QCOMPARE(outcome.failure(), text);
        QVERIFY(outcome.errorAs<TransportError>() != nullptr);
        QCOMPARE(backend.session(), before);
        // Long enough for a repetition to arrive.
        QTest::qWait(30);
        QCOMPARE(server.requests().size(), 2);
    }

    void aRedirectIsNotFollowed_data()
    {
        QTest::addColumn<Sent>("what");
        QTest::addColumn<int>("status");
        for (const auto &[name, what] : allSent) {
            for (const int status : {301, 302, 303, 307, 308})
                QTest::addRow("%s, %d", name, status) << what << status;
        }
    }

    void aRedirectIsNotFollowed()
    {
        QFETCH(Sent, what);
        QFETCH(int, status);
        HttpServer server;
        server.answerInTurn(
            {granting, HttpAnswer::whole(status, "ailleurs", {{"Location", "/autre"}}), granting});
        LocalBackend backend({server.base(), u"k"_s});
        QCOMPARE(outcomeOf(backend.signIn(u"a@b.fr"_s, u"p"_s)).failure(), QString());
        const bool isSignIn = what == Sent::signIn || what == Sent::signUp;
        QCOMPARE(outcomeOf(started(backend, what)).failure(),
                 isSignIn ? u"ailleurs"_s : u"HTTP %1: ailleurs"_s.arg(status));
        QTest::qWait(30);
        QCOMPARE(server.requests().size(), 2);
    }

    void aChallengeIsNotTakenUp_data()
    {
        QTest::addColumn<Sent>("what");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("header");
        for (const auto &[name, what] : allSent) {
            QTest::addRow("%s, 401", name) << what << 401 << QByteArray("WWW-Authenticate");
            QTest::addRow("%s, 407", name) << what << 407 << QByteArray("Proxy-Authenticate");
        }
    }

    void aChallengeIsNotTakenUp()
    {
        QFETCH(Sent, what);
        QFETCH(int, status);
        QFETCH(QByteArray, header);
        HttpServer server;
        server.answerInTurn({granting,
                             HttpAnswer::whole(status, "non", {{header, "Basic realm=\"x\""}}),
                             granting});
        const QString base = u"http://nom:secret@127.0.0.1:%1"_s.arg(server.port());
        LocalBackend backend({base, u"k"_s});
        QCOMPARE(outcomeOf(backend.signIn(u"a@b.fr"_s, u"p"_s)).failure(), QString());
        const bool isSignIn = what == Sent::signIn || what == Sent::signUp;
        QCOMPARE(outcomeOf(started(backend, what)).failure(),
                 isSignIn ? u"non"_s : u"HTTP %1: non"_s.arg(status));
        QCOMPARE(server.requests().size(), 2);
    }

    void aConnectionThatWentStaleFailsNoWrite_data()
    {
        QTest::addColumn<Sent>("what");
        QTest::addColumn<bool>("isTornDown");
        for (const auto &[name, what] : allSent) {
            QTest::addRow("%s, FIN", name) << what << false;
            QTest::addRow("%s, RST", name) << what << true;
        }
    }

    void aConnectionThatWentStaleFailsNoWrite()
    {
        QFETCH(Sent, what);
        QFETCH(bool, isTornDown);
        // Serves one request a connection, keeps it open, and ends it without a word at the next.
        HttpServer server;
        QSet<int> served;
        server.answerWith([&](const HttpRequest &request) {
            if (served.contains(request.connection))
                return isTornDown ? HttpAnswer::rst() : HttpAnswer::fin();
            served.insert(request.connection);
            return request.method == "GET" ? HttpAnswer::whole(200, "[]") : granting;
        });
        LocalBackend backend({server.base(), u"k"_s});
        QCOMPARE(outcomeOf(backend.signIn(u"a@b.fr"_s, u"p"_s)).failure(), QString());
        QCOMPARE(outcomeOf(backend.fetchEvents()).failure(), QString());
        QCOMPARE(outcomeOf(started(backend, what)).failure(), QString());
        QCOMPARE(server.requests().size(), 3);
    }
};

QTEST_GUILESS_MAIN(TestBackendOnce)
#include "test_backend_once.moc"
