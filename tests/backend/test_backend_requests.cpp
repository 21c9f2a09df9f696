// What goes out to the service, letter by letter.

#include "backend/EventRequests.h"
#include "backend/SupabaseError.h"
#include "backend/TransportError.h"
#include "support/Await.h"
#include "support/HttpServer.h"
#include "support/LocalBackend.h"
#include "support/RequestParts.h"
#include "support/Vectors.h"

#include <QTest>

#include <functional>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

constexpr auto query = "select=id,titre,description,tags,lieu,link,organise_par,status,"
                       "contact_email,user_id,ts,date_texte,heure_texte,starts_at"
                       "&order=starts_at.asc.nullslast";

const HttpHeaders signedOut{
    {"apikey", "clef"}, {"Authorization", "Bearer clef"}, {"Accept", "application/json"}};

// In small letters, which some versions of the toolkit send: to HTTP it is the same.
HttpHeaders inSmallLetters(HttpHeaders headers)
{
    for (auto &header : headers)
        header.first = header.first.toLower();
    return headers;
}

// The headers that are the transport's own business, whatever is asked for.
const QList<QByteArray> ofTransport{"host",       "connection",      "accept-encoding",
                                    "user-agent", "accept-language", "content-length"};

HttpHeaders withoutTransport(const HttpHeaders &headers)
{
    HttpHeaders rest;
    for (const auto &header : headers) {
        if (!ofTransport.contains(header.first.toLower()))
            rest.append(header);
    }
    return rest;
}

} // namespace

class TestBackendRequests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theEventsQueryHasItsAddress()
    {
        const auto ask = [](const QJsonObject &record) -> Vectors::Answer {
            const Configuration configuration{record[u"base"_s].toString(), u"k"_s};
            QJsonValue given = QJsonValue::Null;
            try {
                given =
                    QString::fromLatin1(fetchEventsRequest(configuration, {}).address.toEncoded());
            } catch (const SupabaseError &) {
            }
            return {record[u"address"_s], given};
        };
        QVERIFY(Vectors::check(u"events-address.json"_s,
                               {{u"base"_s}, {u"address"_s, Vectors::Text | Vectors::Null}}, ask));
    }

    void everybodyReadsWithThePublicKey()
    {
        const Request request = fetchEventsRequest({u"https://x.fr"_s, u"clef"_s}, {});
        QCOMPARE(request.verb, "GET");
        QCOMPARE(request.headers, signedOut);
        QCOMPARE(request.body, QByteArray());
    }

    void aMemberReadsWithTheirToken()
    {
        const Request request = fetchEventsRequest({u"https://x.fr"_s, u"clef"_s}, member());
        QCOMPARE(request.headers.at(0).second, "clef");
        QCOMPARE(request.headers.at(1).second, "Bearer jeton");
    }

    void aQueryInTheBaseAddressGivesWayToTheEventsQuery()
    {
        const Request request = fetchEventsRequest({u"https://x.fr?a=b"_s, u"k"_s}, {});
        QCOMPARE(request.address.toEncoded(), QByteArray("https://x.fr?") + query);
    }

    void nothingIsBuiltWithoutAConfiguration()
    {
        for (const Configuration &incomplete :
             {Configuration{}, Configuration{u"https://x.fr"_s, {}}, Configuration{{}, u"k"_s}}) {
            QCOMPARE(errorOf([&] { fetchEventsRequest(incomplete, {}); }),
                     SupabaseError::missingConfig());
        }
    }

    void anAddressThatIsNoneNamesTheBaseOnly()
    {
        const Configuration broken{u"https://x y"_s, u"k"_s};
        QCOMPARE(errorOf([&] { fetchEventsRequest(broken, {}); }),
                 SupabaseError::invalidURL(u"https://x y"_s));
    }

    void theEventsQueryGoesOutAsBuilt()
    {
        HttpServer server;
        LocalBackend backend({server.base(), u"clef"_s});
        const auto outcome = outcomeOf(backend.fetchEvents());
        QCOMPARE(outcome.failure(), QString());
        QCOMPARE(server.requests().size(), 1);

        const HttpRequest &request = server.requests().constFirst();
        QCOMPARE(request.method, "GET");
        QCOMPARE(request.target, QByteArray("/rest/v1/events?") + query);
        QCOMPARE(request.version, "HTTP/1.1");
        QCOMPARE(inSmallLetters(withoutTransport(request.headers)), inSmallLetters(signedOut));
        QCOMPARE(request.body, QByteArray());
        QCOMPARE(request.header("Accept-Encoding"), "gzip");
        QCOMPARE(request.header("User-Agent"), "aMorvelle");
        QCOMPARE(request.header("Host"), "127.0.0.1:" + QByteArray::number(server.port()));
        QCOMPARE(request.header("Content-Length"), "0");
    }

    void aBaseArrivesAsItIsWritten_data()
    {
        QTest::addColumn<QString>("path");
        for (const char *const path :
             {"", "/", "//", "///", "////", "/a", "/a/", "/a//", "/a///", "//a", "///a//b///",
              "/a//b/", "/a%2Fb/", "/a%20b/", "/a;b=c/", "/a.b/", "/...", "/.a/", "/a/..b/"})
            QTest::addRow("<%s>", path) << QString::fromLatin1(path);
    }

    void aBaseArrivesAsItIsWritten()
    {
        QFETCH(QString, path);
        HttpServer server;
        LocalBackend backend({server.base() + path, u"k"_s});
        QCOMPARE(outcomeOf(backend.fetchEvents()).failure(), QString());
        const QByteArray target = server.requests().constFirst().target;
        QCOMPARE(target.first(target.indexOf('?')), path.toLatin1() + "/rest/v1/events");
    }

    // As RFC 3986 resolves them: the toolkit does, and offers no way round it.
    void dotsInABaseAreResolvedOnTheWay_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("arrives");
        QTest::newRow("up") << "/a/../b"_ba
                            << "/b"_ba;
        QTest::newRow("here") << "/./a"_ba
                              << "/a"_ba;
        QTest::newRow("at the end") << "/a/."_ba
                                    << "/a"_ba;
        QTest::newRow("escaped") << "/a/%2e%2E/b"_ba
                                 << "/b"_ba;
    }

    void dotsInABaseAreResolvedOnTheWay()
    {
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, arrives);
        HttpServer server;
        LocalBackend backend({server.base() + QString::fromLatin1(path), u"k"_s});
        QCOMPARE(outcomeOf(backend.fetchEvents()).failure(), QString());
        const QByteArray target = server.requests().constFirst().target;
        QCOMPARE(target.first(target.indexOf('?')), arrives + "/rest/v1/events");
    }

    void aCookieIsNotSentBack()
    {
        HttpServer server;
        const HttpHeaders cookie{{"Set-Cookie", "a=b; Path=/"}};
        HttpHeaders moved = cookie;
        moved.append(std::pair<QByteArray, QByteArray>("Location", "/ailleurs"));
        server.answerInTurn({HttpAnswer::whole(200, "[]", cookie),
                             HttpAnswer::whole(302, "", moved), HttpAnswer::whole(200, "[]")});
        LocalBackend backend({server.base(), u"k"_s});
        for (int i = 0; i < 2; ++i)
            QCOMPARE(outcomeOf(backend.fetchEvents()).failure(), QString());
        QCOMPARE(server.requests().size(), 3);
        for (const HttpRequest &request : server.requests())
            QVERIFY(request.header("Cookie").isNull());
    }

    void whatStandsBeforeTheHostIsNotSent()
    {
        HttpServer server;
        server.answer(HttpAnswer::whole(401, "{}", {{"WWW-Authenticate", "Basic realm=\"x\""}}));
        const QString base = u"http://nom:secret@127.0.0.1:%1"_s.arg(server.port());
        LocalBackend backend({base, u"clef"_s});
        QCOMPARE(outcomeOf(backend.fetchEvents()).failure(), u"HTTP 401: {}"_s);
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(server.requests().constFirst().header("Authorization"), "Bearer clef");
        QVERIFY(!server.requests().constFirst().raw.contains("secret"));
    }

    void anIncompleteConfigurationSendsNothing()
    {
        HttpServer server;
        LocalBackend backend({server.base(), {}});
        const auto outcome = outcomeOf(backend.fetchEvents());
        QCOMPARE(outcome.failure(), u"Missing SUPABASE_URL or SUPABASE_KEY."_s);
        QVERIFY(server.requests().isEmpty());
        QCOMPARE(server.connections(), 0);
    }

    void aKeyThatWouldBreakItsHeaderIsNotSent_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("line feed") << u"secret\nX-More: 1"_s;
        QTest::newRow("line break") << u"secret\r\n\r\nDELETE / HTTP/1.1"_s;
        QTest::newRow("carriage return") << u"secret\rX"_s;
        QTest::newRow("zero") << u"secret"_s + QChar(0) + u"X"_s;
        QTest::newRow("control sign") << u"secret\u007f"_s;
        QTest::newRow("letter outside ASCII") << u"secreté"_s;
    }

    void aKeyThatWouldBreakItsHeaderIsNotSent()
    {
        QFETCH(QString, key);
        HttpServer server;
        LocalBackend backend({server.base(), key});
        const auto outcome = outcomeOf(backend.fetchEvents());
        QVERIFY(outcome.errorAs<TransportError>() != nullptr);
        QVERIFY(outcome.failure().startsWith(u"The request was not sent: "_s));
        QVERIFY(!outcome.failure().contains(u"secret"_s));
        QCOMPARE(server.connections(), 0);
    }
};

QTEST_GUILESS_MAIN(TestBackendRequests)
#include "test_backend_requests.moc"
