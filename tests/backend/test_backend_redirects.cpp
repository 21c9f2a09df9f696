// Where a redirect may lead, and what it may carry there.

#include "backend/Redirects.h"
#include "support/Await.h"
#include "support/HttpServer.h"
#include "support/LocalBackend.h"

#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

HttpAnswer redirect(int status, const QString &location)
{
    return HttpAnswer::whole(status, "ailleurs", {{"Location", location.toUtf8()}});
}

QString fetched(HttpServer &server)
{
    LocalBackend backend({server.base(), u"clef"_s});
    return outcomeOf(backend.fetchEvents()).failure();
}

} // namespace

class TestBackendRedirects : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aReadFollowsWithinItsOrigin_data()
    {
        QTest::addColumn<int>("status");
        for (const int status : {301, 302, 303, 307, 308})
            QTest::addRow("%d", status) << status;
    }

    void aReadFollowsWithinItsOrigin()
    {
        QFETCH(int, status);
        HttpServer server;
        server.answerInTurn({redirect(status, u"/autre?a=b"_s),
                             redirect(status, server.base() + u"/encore"_s),
                             HttpAnswer::whole(200, "[]")});
        QCOMPARE(fetched(server), QString());
        QCOMPARE(server.requests().size(), 3);
        QCOMPARE(server.requests().at(1).target, "/autre?a=b");
        QCOMPARE(server.requests().at(2).target, "/encore");
        for (const HttpRequest &request : server.requests()) {
            QCOMPARE(request.method, "GET");
            QCOMPARE(request.header("apikey"), "clef");
            QCOMPARE(request.header("Authorization"), "Bearer clef");
            QCOMPARE(request.header("Accept"), "application/json");
        }
    }

    void fiveRedirectsAreFollowedAndNotSix()
    {
        HttpServer server;
        const HttpAnswer on = redirect(302, u"/encore"_s);
        server.answerInTurn({on, on, on, on, on, HttpAnswer::whole(200, "[]")});
        QCOMPARE(fetched(server), QString());
        QCOMPARE(server.requests().size(), 6);

        HttpServer loop;
        loop.answer(on);
        QCOMPARE(fetched(loop), u"HTTP 302: ailleurs"_s);
        QCOMPARE(loop.requests().size(), 6);
    }

    void anotherOriginIsNotFollowed()
    {
        HttpServer other;
        for (const int status : {301, 302, 303, 307, 308}) {
            HttpServer server;
            server.answer(redirect(status, other.base() + u"/rest/v1/events"_s));
            QCOMPARE(fetched(server), u"HTTP %1: ailleurs"_s.arg(status));
            QCOMPARE(server.requests().size(), 1);
        }
        QCOMPARE(other.connections(), 0);
    }

    void whatLeadsNowhereIsJudgedAsItsStatus_data()
    {
        QTest::addColumn<HttpAnswer>("answer");
        QTest::addColumn<int>("status");
        QTest::newRow("no location") << HttpAnswer::whole(302, "ailleurs") << 302;
        QTest::newRow("an empty location") << redirect(302, u""_s) << 302;
        QTest::newRow("another scheme") << redirect(302, u"https://127.0.0.1/"_s) << 302;
        QTest::newRow("a file") << redirect(302, u"file:///etc/passwd"_s) << 302;
        QTest::newRow("no address") << redirect(302, u"http://[x/"_s) << 302;
        QTest::newRow("another host") << redirect(301, u"http://localhost/"_s) << 301;
        QTest::newRow("not for following") << redirect(300, u"/autre"_s) << 300;
        QTest::newRow("a proxy") << redirect(305, u"/autre"_s) << 305;
    }

    void whatLeadsNowhereIsJudgedAsItsStatus()
    {
        QFETCH(HttpAnswer, answer);
        QFETCH(int, status);
        HttpServer server;
        server.answer(answer);
        QCOMPARE(fetched(server), u"HTTP %1: ailleurs"_s.arg(status));
        QCOMPARE(server.requests().size(), 1);
    }

    void anotherAuthorityInTheLocationIsNotTaken()
    {
        HttpServer server;
        server.answerInTurn(
            {redirect(302, u"http://nom:secret@127.0.0.1:%1/x"_s.arg(server.port())),
             HttpAnswer::whole(200, "[]")});
        QCOMPARE(fetched(server), QString());
        QCOMPARE(server.requests().at(1).header("Authorization"), "Bearer clef");
    }

    void theRuleOfRedirects_data()
    {
        QTest::addColumn<QByteArray>("verb");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("isFollowed");

        QTest::newRow("same") << QByteArray("GET") << u"https://x/a"_s << u"https://x/b"_s << true;
        QTest::newRow("same port, said once")
            << QByteArray("GET") << u"https://x/a"_s << u"https://x:443/b"_s << true;
        QTest::newRow("another port")
            << QByteArray("GET") << u"https://x/a"_s << u"https://x:8443/b"_s << false;
        QTest::newRow("a path alone") << QByteArray("GET") << u"https://x/a"_s << u"/b?c"_s << true;
        QTest::newRow("another host, the same scheme")
            << QByteArray("GET") << u"https://x/a"_s << u"//y/b"_s << false;
        QTest::newRow("nowhere") << QByteArray("GET") << u"https://x/a"_s << QString() << false;
        QTest::newRow("without TLS")
            << QByteArray("GET") << u"https://x/a"_s << u"http://x/b"_s << false;
        QTest::newRow("with TLS") << QByteArray("GET") << u"http://x/a"_s << u"https://x/b"_s
                                  << false;
        QTest::newRow("another host")
            << QByteArray("GET") << u"https://x/a"_s << u"https://y/b"_s << false;
        QTest::newRow("a host below")
            << QByteArray("GET") << u"https://x/a"_s << u"https://x.y/b"_s << false;
        QTest::newRow("the host in capitals")
            << QByteArray("GET") << u"https://x/a"_s << u"https://X/b"_s << true;
        for (const char *verb : {"POST", "PATCH", "DELETE"})
            QTest::newRow(verb) << QByteArray(verb) << u"https://x/a"_s << u"https://x/b"_s
                                << false;
    }

    void theRuleOfRedirects()
    {
        QFETCH(QByteArray, verb);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, isFollowed);
        const Request request{verb, QUrl(from), {}, {}};
        for (const int status : {301, 302, 303, 307, 308}) {
            const auto next = redirected(request, status, QUrl(to));
            QCOMPARE(next.has_value(), isFollowed);
            if (next)
                QCOMPARE(*next, QUrl(from).resolved(QUrl(to)));
        }
        for (const int status : {200, 300, 304, 305, 306, 404})
            QVERIFY(!redirected(request, status, QUrl(to)));
        QVERIFY(!redirected(request, std::nullopt, QUrl(to)));
    }
};

QTEST_GUILESS_MAIN(TestBackendRedirects)
#include "test_backend_redirects.moc"
