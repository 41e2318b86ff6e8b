/*
 * Tests sendWhatsAppMessage, which hands a phone number and message to the platform through
 * PlatformServices and reports the way it used, as a WhatsAppHandOff, to a callback bound to a
 * context object. init installs fresh recording fakes for the URL launcher and the text share
 * before every test, and cleanup puts the defaults back, so each log starts empty and holds only
 * that test's calls. The rows fix the order tried: the app link, then the web link on the
 * configured base URL, then sharing the bare text, with the clipboard standing in as the share on
 * the desktop and NotHandedOff when nothing is left. Percent-encoding of link parts and
 * XdgUrlLauncher's refusals are checked as well.
 */
#include "actions/sendwhatsappmessage.h"
#include "app/settings.h"
#include "platform/clipboardtextshare.h"
#include "platform/platformservices.h"
#include "platform/recordingplatform.h"
#include "platform/xdgurllauncher.h"

#include <QTest>

using namespace vexo;

// Needed so WhatsAppHandOff can be the type of a QTest data column in
// choosesTheFirstWayAvailable_data.
Q_DECLARE_METATYPE(vexo::WhatsAppHandOff)

namespace {

const QString kPhone = QStringLiteral("5511987654321");
const QString kMessage = QStringLiteral("Olá, João");
// kMessage as UTF-8 percent escapes, comma and space included; both expected links are built from
// it.
const QString kEncoded = QStringLiteral("Ol%C3%A1%2C%20Jo%C3%A3o");
const QString kAppLink = "whatsapp://send?phone=" + kPhone + "&text=" + kEncoded;
// Matches the whatsappLinkBaseUrl set in initTestCase, then the phone and a text parameter.
const QString kWebLink = "https://wa.example/" + kPhone + "?text=" + kEncoded;

} // namespace

class TestSendWhatsAppMessage : public QObject
{
    Q_OBJECT

    std::shared_ptr<RecordingUrlLauncher> m_launcher;
    std::shared_ptr<RecordingTextShare> m_share;

private slots:
    void initTestCase()
    {
        AppSettings settings;
        settings.whatsappLinkBaseUrl = QStringLiteral("https://wa.example/");
        AppSettings::setCurrent(settings);
    }

    void init()
    {
        m_launcher = std::make_shared<RecordingUrlLauncher>();
        m_share = std::make_shared<RecordingTextShare>();
        PlatformServices::instance().setUrlLauncher(m_launcher);
        PlatformServices::instance().setTextShare(m_share);
    }

    void cleanup() { PlatformServices::instance().resetToDefaults(); }

    void encodesUriComponents_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("accents, comma, space") << kMessage << kEncoded;
        QTest::newRow("unreserved") << "aZ09-_.!~*'()" << "aZ09-_.!~*'()";
        QTest::newRow("line break") << "a\nb" << "a%0Ab";
        // Every link delimiter is escaped, % included, so no message text can end a parameter or
        // start a new one.
        QTest::newRow("delimiters") << "&=?#+/%:" << "%26%3D%3F%23%2B%2F%25%3A";
        // A single four-byte UTF-8 character comes out as four escapes.
        QTest::newRow("emoji") << QString::fromUtf8("\xF0\x9F\x98\x80") << "%F0%9F%98%80";
    }

    void encodesUriComponents()
    {
        QFETCH(QString, text);
        QFETCH(QString, encoded);
        QCOMPARE(encodeUriComponent(text), encoded);
    }

    void phoneCannotAddLinkParameters()
    {
        // The phone goes through the same encoding, so "&text=x" stays inside the phone value and
        // the message remains the only text parameter.
        QCOMPARE(whatsAppAppLink(QStringLiteral("55&text=x"), QStringLiteral("m")),
                 QStringLiteral("whatsapp://send?phone=55%26text%3Dx&text=m"));
    }

    void choosesTheFirstWayAvailable_data()
    {
        QTest::addColumn<QStringList>("schemes");
        QTest::addColumn<bool>("launchSucceeds");
        QTest::addColumn<QStringList>("launcherLog");
        QTest::addColumn<QStringList>("shareLog");
        QTest::addColumn<WhatsAppHandOff>("way");

        QTest::newRow("app installed") << QStringList{"whatsapp", "https"} << true
                                       << QStringList{"canLaunch " + kAppLink, "launch " + kAppLink}
                                       << QStringList{} << WhatsAppHandOff::AppLink;
        // Once the app link passes canLaunch, a failed launch still reports AppLink and the web
        // link is never probed.
        QTest::newRow("app fails to open: no web fallback")
            << QStringList{"whatsapp", "https"} << false
            << QStringList{"canLaunch " + kAppLink, "launch " + kAppLink} << QStringList{}
            << WhatsAppHandOff::AppLink;
        QTest::newRow("browser only") << QStringList{"https"} << true
                                      << QStringList{"canLaunch " + kAppLink, "canLaunch " + kWebLink,
                                                     "launch " + kWebLink}
                                      << QStringList{} << WhatsAppHandOff::WebLink;
        // When neither link can be opened, the share receives the message itself, not a link.
        QTest::newRow("nothing: share") << QStringList{} << true
                                        << QStringList{"canLaunch " + kAppLink, "canLaunch " + kWebLink}
                                        << QStringList{"shareText " + kMessage}
                                        << WhatsAppHandOff::Shared;
    }

    void choosesTheFirstWayAvailable()
    {
        QFETCH(QStringList, schemes);
        QFETCH(bool, launchSucceeds);
        QFETCH(QStringList, launcherLog);
        QFETCH(QStringList, shareLog);
        QFETCH(WhatsAppHandOff, way);
        m_launcher->handledSchemes = QSet<QString>(schemes.cbegin(), schemes.cend());
        m_launcher->launchSucceeds = launchSucceeds;

        std::optional<WhatsAppHandOff> result;
        sendWhatsAppMessage(kPhone, kMessage, this, [&](WhatsAppHandOff w) { result = w; });
        // QTRY_VERIFY keeps the event loop running, since the result may only be reported after
        // queued steps.
        QTRY_VERIFY(result);
        QCOMPARE(*result, way);
        QCOMPARE(m_launcher->log, launcherLog);
        QCOMPARE(m_share->log, shareLog);
    }

    void desktopShareCopiesToTheClipboard()
    {
        auto clipboard = std::make_shared<RecordingClipboard>();
        // Back to the default text share, with the recording launcher and a recording clipboard
        // put in; the expected result shows that share copying the message to the clipboard.
        PlatformServices::instance().resetToDefaults();
        PlatformServices::instance().setUrlLauncher(m_launcher);
        PlatformServices::instance().setClipboard(clipboard);

        std::optional<WhatsAppHandOff> result;
        sendWhatsAppMessage(kPhone, kMessage, this, [&](WhatsAppHandOff w) { result = w; });
        QTRY_VERIFY(result);
        QCOMPARE(*result, WhatsAppHandOff::CopiedToClipboard);
        QCOMPARE(clipboard->copied, QStringList{kMessage});

        // Without a clipboard installed there is no way left.
        PlatformServices::instance().setClipboard(nullptr);
        // Cleared so the QTRY below waits for the second call's own report.
        result.reset();
        sendWhatsAppMessage(kPhone, kMessage, this, [&](WhatsAppHandOff w) { result = w; });
        QTRY_VERIFY(result);
        QCOMPARE(*result, WhatsAppHandOff::NotHandedOff);
    }

    void handOffGoesOnWhenTheCallerLeaves()
    {
        m_launcher->handledSchemes = {QStringLiteral("whatsapp")};
        bool reported = false;
        auto *page = new QObject;
        // page is the callback's context and is deleted right after the call, before any report
        // can arrive.
        sendWhatsAppMessage(kPhone, kMessage, page, [&](WhatsAppHandOff) { reported = true; });
        delete page;
        // Both canLaunch and launch still reach the launcher, so the hand-off carries on without
        // its caller.
        QTRY_COMPARE(m_launcher->log.size(), 2);
        // A short wait gives any queued report time to land before checking that none reached the
        // deleted page's callback.
        QTest::qWait(10);
        QVERIFY(!reported);
    }

    void xdgLauncherRefusesWhatItCannotOpen_data()
    {
        QTest::addColumn<QString>("link");
        QTest::newRow("unknown scheme") << "vexo-no-such-scheme://x";
        QTest::newRow("option-like") << "--help";
        QTest::newRow("no scheme") << "send?phone=1";
    }

    void xdgLauncherRefusesWhatItCannotOpen()
    {
        QFETCH(QString, link);
        XdgUrlLauncher launcher;
        std::optional<bool> answer;
        launcher.canLaunch(link, this, [&](bool ok) { answer = ok; });
        // Allows up to ten seconds, twice QTRY's default timeout, for the launcher to answer.
        QTRY_VERIFY_WITH_TIMEOUT(answer, 10000);
        QCOMPARE(*answer, false);
    }
};

QTEST_GUILESS_MAIN(TestSendWhatsAppMessage)
#include "tst_sendwhatsappmessage.moc"
