// Every operation reaches the service once, whatever the connection does.

#include "backend/OneShotBody.h"
#include "backend/TransportError.h"
#include "support/Await.h"
#include "support/HttpServer.h"
#include "support/LocalBackend.h"

#include <QLibraryInfo>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QVersionNumber>

#include <chrono>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

enum class Sent { fetch, create, update, remove, signIn, signUp };

const QByteArray granted = "{\"access_token\":\"jeton\",\"user\":{\"id\":\"moi\"}}";
const HttpAnswer granting = HttpAnswer::whole(200, granted);

QCoro::Task<void> fetched(Backend &backend)
{
    QCoro::Task<QList<Event>> fetching = backend.fetchEvents();
    co_await fetching;
}

QCoro::Task<void> started(Backend &backend, Sent what)
{
    EventCreatePayload payload;
    payload.id = u"1"_s;
    payload.titre = u"Bal"_s;
    switch (what) {
    case Sent::fetch:
        return fetched(backend);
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

const QList<std::pair<const char *, Sent>> allSent{
    {"fetch", Sent::fetch},   {"create", Sent::create},  {"update", Sent::update},
    {"delete", Sent::remove}, {"sign in", Sent::signIn}, {"sign up", Sent::signUp}};

struct Fault {
    QByteArray name;
    HttpAnswer answer;
    QString text;
    bool isSilent = false;
};

QList<Fault> allFaults()
{
    const QString lost = u"The connection was lost before the reply was complete."_s;
    const QString silent = u"The server did not answer for 1 seconds."_s;
    return {
        {"FIN", HttpAnswer::fin(), lost},
        {"RST", HttpAnswer::rst(), lost},
        {"garbage", HttpAnswer::raw("%\r\n\r\n"), lost},
        {"garbage and FIN", HttpAnswer::raw("%\r\n\r\n").thenFin(), lost},
        {"status line cut", HttpAnswer::raw("HTTP/1.1 2").thenFin(), lost},
        {"head cut", HttpAnswer::raw("HTTP/1.1 200 OK\r\nCon").thenFin(), lost},
        {"head torn", HttpAnswer::raw("HTTP/1.1 200 OK\r\nCon").thenRst(), lost},
        {"body cut", HttpAnswer::cut(200, "{", 99), lost},
        {"body torn", HttpAnswer::raw("HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\n{").thenRst(),
         lost},
        {"silence", HttpAnswer::silence(), silent, true},
        {"silence in the body", HttpAnswer::raw("HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\n{"),
         silent, true},
    };
}

/// Whether the toolkit waits for the reply that an interim answer announces. Older ones take that
/// answer for the reply.
bool isFinalReplyAwaited()
{
    return QLibraryInfo::version() >= QVersionNumber(6, 8);
}

} // namespace

class TestBackendOnce : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // The toolkit has nothing to say about any of this.
        QTest::failOnWarning(QRegularExpression(u".*"_s));
    }

    void whatIsNotAnsweredIsNotSentAgain_data()
    {
        QTest::addColumn<Sent>("what");
        QTest::addColumn<HttpAnswer>("answer");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isSilent");
        QTest::addColumn<bool>("isKept");
        for (const auto &[name, what] : allSent) {
            for (const Fault &fault : allFaults()) {
                for (const bool isKept : {false, true})
                    QTest::addRow("%s, %s, %s", name, fault.name.constData(),
                                  isKept ? "kept" : "fresh")
                        << what << fault.answer << fault.text << fault.isSilent << isKept;
            }
        }
    }

    void whatIsNotAnsweredIsNotSentAgain()
    {
        QFETCH(Sent, what);
        QFETCH(HttpAnswer, answer);
        QFETCH(QString, text);
        QFETCH(bool, isSilent);
        QFETCH(bool, isKept);
        HttpServer server;
        const HttpAnswer list = HttpAnswer::whole(200, "[]");
        server.answerInTurn({isKept ? granting : granting.thenFin(), isKept ? list : list.thenFin(),
                             answer, HttpAnswer::whole(200, "[{\"id\":\"1\",\"titre\":\"Bal\"}]")});
        Limits limits;
        if (isSilent)
            limits.silence = std::chrono::milliseconds(400);
        LocalBackend backend({server.base(), u"k"_s}, limits);
        QCOMPARE(outcomeOf(backend.signIn(u"a@b.fr"_s, u"p"_s)).failure(), QString());
        QCOMPARE(outcomeOf(backend.fetchEvents()).failure(), QString());
        const Session before = backend.session();

        const auto outcome = outcomeOf(started(backend, what));
        QCOMPARE(outcome.failure(), text);
        QVERIFY(outcome.errorAs<TransportError>() != nullptr);
        QCOMPARE(backend.session(), before);
        QCOMPARE(server.requests().size(), 3);

        // Who asks next gets the answer to what they asked.
        const auto next = outcomeOf(backend.fetchEvents());
        QCOMPARE(next.failure(), QString());
        QCOMPARE(next.value->size(), 1);
        QCOMPARE(server.requests().size(), 4);
        // Nor was anything begun besides. Newer toolkits connect once more, and say nothing there.
        QCOMPARE(server.callers(), 4);
    }

    void anInterimAnswerIsNeverTakenForTheReply_data()
    {
        QTest::addColumn<Sent>("what");
        QTest::addColumn<QByteArray>("interim");
        QTest::addColumn<QString>("moment");
        for (const auto &[name, what] : allSent) {
            for (const char *status : {"102", "103"}) {
                const QByteArray interim =
                    "HTTP/1.1 "_ba + status + " Early\r\nLink: </a>; rel=preload\r\n\r\n";
                for (const char *moment : {"with it", "before", "long before", "alone"})
                    QTest::addRow("%s, %s %s", name, status, moment)
                        << what << interim << QString::fromLatin1(moment);
            }
        }
    }

    void anInterimAnswerIsNeverTakenForTheReply()
    {
        QFETCH(Sent, what);
        QFETCH(QByteArray, interim);
        QFETCH(QString, moment);
        const QByteArray body = what == Sent::fetch ? "[]"_ba : granted;
        const QByteArray reply = "HTTP/1.1 200 OK\r\nContent-Length: "_ba
            + QByteArray::number(body.size()) + "\r\n\r\n" + body;
        HttpAnswer answer = HttpAnswer::raw(interim);
        if (moment == "with it"_L1)
            answer = HttpAnswer::raw(interim + reply);
        else if (moment == "before"_L1)
            answer = answer.then(HttpAnswer::raw(reply));
        else if (moment == "long before"_L1)
            answer = answer.then(HttpAnswer::raw(reply).whenReleased());
        const bool isAlone = moment == "alone"_L1;

        HttpServer server;
        server.answerInTurn(
            {granting, answer, HttpAnswer::whole(200, "[{\"id\":\"1\",\"titre\":\"Bal\"}]")});
        Limits limits;
        if (isAlone && isFinalReplyAwaited())
            limits.silence = std::chrono::milliseconds(400);
        LocalBackend backend({server.base(), u"k"_s}, limits);
        QCOMPARE(outcomeOf(backend.signIn(u"a@b.fr"_s, u"p"_s)).failure(), QString());
        const Session before = backend.session();
        if (isFinalReplyAwaited())
            QTimer::singleShot(50, &server, &HttpServer::release);

        const auto outcome = outcomeOf(started(backend, what));
        if (!isFinalReplyAwaited()) {
            QCOMPARE(outcome.failure(),
                     u"The reply is broken: an interim answer came in its place."_s);
            QVERIFY(outcome.errorAs<TransportError>() != nullptr);
        } else {
            QCOMPARE(outcome.failure(),
                     isAlone ? u"The server did not answer for 1 seconds."_s : QString());
        }
        QCOMPARE(backend.session(), before);
        QCOMPARE(server.requests().size(), 2);

        // Who asks next gets the answer to what they asked, even if the earlier one comes then.
        connect(&server, &HttpServer::requested, &server, &HttpServer::release);
        const auto next = outcomeOf(backend.fetchEvents());
        QCOMPARE(next.failure(), QString());
        QCOMPARE(next.value->size(), 1);
        QCOMPARE(server.requests().size(), 3);
    }

    void continueIsWaitedOut_data()
    {
        QTest::addColumn<Sent>("what");
        for (const auto &[name, what] : allSent)
            QTest::newRow(name) << what;
    }

    void continueIsWaitedOut()
    {
        QFETCH(Sent, what);
        HttpServer server;
        const HttpAnswer going = HttpAnswer::raw("HTTP/1.1 100 Continue\r\n\r\n");
        const HttpAnswer last = what == Sent::fetch ? HttpAnswer::whole(200, "[]") : granting;
        server.answerInTurn({granting, going.then(last)});
        LocalBackend backend({server.base(), u"k"_s});
        QCOMPARE(outcomeOf(backend.signIn(u"a@b.fr"_s, u"p"_s)).failure(), QString());
        QCOMPARE(outcomeOf(started(backend, what)).failure(), QString());
        QCOMPARE(server.requests().size(), 2);
    }

    void aRedirectIsNotFollowed_data()
    {
        QTest::addColumn<Sent>("what");
        QTest::addColumn<int>("status");
        for (const auto &[name, what] : allSent) {
            if (what == Sent::fetch) // has rules of its own
                continue;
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

    void aBodyIsHandedOutOnce()
    {
        OneShotBody body("{\"titre\":1}");
        QCOMPARE(body.bytesAvailable(), 11);
        QCOMPARE(body.read(4), "{\"ti");
        QCOMPARE(body.bytesAvailable(), 7);
        QVERIFY(!body.atEnd());
        QVERIFY(!body.reset());
        QCOMPARE(body.read(100), "tre\":1}");
        QCOMPARE(body.bytesAvailable(), 0);
        QVERIFY(body.atEnd());
        char none = 0;
        QCOMPARE(body.read(&none, 1), -1);
    }

    void aConnectionThatWentStaleFailsNothing_data()
    {
        QTest::addColumn<Sent>("what");
        QTest::addColumn<bool>("isTornDown");
        for (const auto &[name, what] : allSent) {
            QTest::addRow("%s, FIN", name) << what << false;
            QTest::addRow("%s, RST", name) << what << true;
        }
    }

    void aConnectionThatWentStaleFailsNothing()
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
