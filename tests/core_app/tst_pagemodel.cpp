/*
 * Exercises PageModel's lifecycle and the app's locale lookup. A CountingModel subclass appends
 * "<name> init" or "<name> dispose" to a shared QStringList, so each test reads the order and
 * count of lifecycle hooks from that log. The tests expect initialize to run initState once and
 * createModel to return a provided model or make a parented, initialized one. A page disposes the
 * models it wraps before itself, and a model with no owner disposes itself on maybeDispose.
 */
#include "app/applocalizations.h"
#include "app/pagemodel.h"

#include <QTest>

using namespace vexo;

namespace {

// Counts its lifecycle calls into a shared log.
class CountingModel : public PageModel
{
public:
    explicit CountingModel(QObject *parent = nullptr) : PageModel(parent) {}
    // Borrowed pointer to a list the test owns; while it is null, record writes nothing, so models
    // built without a log stay silent.
    QStringList *log = nullptr;
    QString name = QStringLiteral("model");

protected:
    void initState() override { record("init"); }
    void disposeState() override { record("dispose"); }

private:
    // Builds entries like "pdf dispose" from name and the hook, the exact strings the tests
    // compare against.
    void record(const char *what)
    {
        if (log)
            *log << name + QLatin1Char(' ') + QLatin1String(what);
    }
};

} // namespace

class TestPageModel : public QObject
{
    Q_OBJECT

private slots:
    void initStateRunsOnce()
    {
        QStringList log;
        CountingModel model;
        model.log = &log;
        model.initialize();
        // The second call must change nothing: the log keeps a single "model init" entry.
        model.initialize();
        QVERIFY(model.isInitialized());
        QCOMPARE(log, QStringList{"model init"});
    }

    void createModelPrefersTheProvidedOne()
    {
        QObject owner;
        CountingModel provided;
        provided.initialize();
        // A provided model comes back as is; without one, createModel builds a model that is
        // initialized and parented to owner.
        QCOMPARE(PageModel::createModel<CountingModel>(&owner, &provided), &provided);
        auto *fresh = PageModel::createModel<CountingModel>(&owner);
        QVERIFY(fresh->isInitialized());
        QCOMPARE(fresh->parent(), &owner);
    }

    void pageDisposesTheModelsItOwns()
    {
        QStringList log;
        CountingModel page;
        page.log = &log;
        page.name = QStringLiteral("page");
        auto *pdf = new CountingModel;
        pdf->log = &log;
        pdf->name = QStringLiteral("pdf");
        // Wrapping hands pdf to the page: the page becomes its QObject parent, and pdf opts out of
        // view-driven disposal and parent updates.
        page.wrapWithModel(pdf, [] {});
        QVERIFY(!pdf->disposeWithView());
        QVERIFY(!pdf->updateParentOnChange());
        QCOMPARE(pdf->parent(), &page);

        pdf->maybeDispose(); // the component leaving the screen: not its call
        QVERIFY(log.isEmpty());
        // Disposing twice logs once, and the wrapped model is disposed before the page itself.
        page.dispose();
        page.dispose();
        QCOMPARE(log, (QStringList{"pdf dispose", "page dispose"}));
    }

    void standaloneComponentDisposesItself()
    {
        QStringList log;
        CountingModel component;
        component.log = &log;
        // With no owning page, leaving the view disposes the model directly.
        component.maybeDispose();
        QVERIFY(component.isDisposed());
        QCOMPARE(log, QStringList{"model dispose"});
    }

    void localeSupport_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("supported");
        QTest::addColumn<QString>("resolved");
        QTest::newRow("pt") << "pt" << true << "pt";
        QTest::newRow("pt_") << "pt_" << true << "pt_";
        // Only "pt" and the form "pt_" are reported supported; any other input, including an empty
        // string, resolves to "pt".
        QTest::newRow("pt_BR") << "pt_BR" << false << "pt";
        QTest::newRow("en_US") << "en_US" << false << "pt";
        QTest::newRow("empty") << "" << false << "pt";
    }

    void localeSupport()
    {
        QFETCH(QString, locale);
        QFETCH(bool, supported);
        QFETCH(QString, resolved);
        QCOMPARE(AppLocalizationsDelegate::isSupported(locale), supported);
        QCOMPARE(AppLocalizations::resolve(locale), resolved);
        // load keeps the requested code as its languageCode, even for input that is not supported.
        QCOMPARE(AppLocalizationsDelegate::load(locale).languageCode(), locale);
    }
};

QTEST_GUILESS_MAIN(TestPageModel)
#include "tst_pagemodel.moc"
