// The kit's logic without a window: text styles, animation frames, the drop-down's
// option filtering, the form-field controller and the data table's pager.
#include "animationinfo.h"
#include "appdatatablecontroller.h"
#include "dropdownoptionsmodel.h"
#include "formfieldcontroller.h"
#include "textstyle.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

using namespace vexo::ui;

namespace {

// Sets only family, size, weight and colour; every other field keeps the TextStyle default.
TextStyle style(const QString &family, qreal size, int weight, const QColor &color)
{
    TextStyle s;
    s.family = family;
    s.fontSize = size;
    s.fontWeight = weight;
    s.color = color;
    return s;
}

// The parent takes ownership, so each effect is deleted with its AnimationInfo. Passing -1 as
// delay or duration is how a case makes an effect inherit timing.
AnimationEffect *effect(QObject *parent, AnimationEffect::Kind kind, int delay, int duration,
                        const QVariant &from, const QVariant &to)
{
    auto *e = new AnimationEffect(parent);
    e->setKind(kind);
    e->setDelay(delay);
    e->setDuration(duration);
    e->setRange(from, to);
    return e;
}

// Reads the label of each row left after filtering, in model order.
QStringList shownLabels(const DropDownOptionsModel &model)
{
    QStringList labels;
    for (int row = 0; row < model.rowCount(); ++row)
        labels << model.data(model.index(row), DropDownOptionsModel::LabelRole).toString();
    return labels;
}

// Items 0..count-1, so each item's value equals its index, and page contents can be checked
// directly.
QVariantList numbers(int count)
{
    QVariantList items;
    for (int i = 0; i < count; ++i)
        items << i;
    return items;
}

} // namespace

class TstUiKitModels : public QObject
{
    Q_OBJECT

private slots:
    void overrideKeepsWhatIsNotGiven();
    void overrideTakesWhatIsGiven();
    void lerpBlendsAndSwitchesFamilyHalfway();

    void visibleAfterDelayPlusDuration();
    void effectsInheritTimingAndCombine();
    void totalDurationIsLatestEnd();

    void searchIgnoresCase_data();
    void searchIgnoresCase();
    void labelsByIndexAndLastOccurrence();

    void controllerNotifiesOnlyOnChange();

    void initialRowsPerPage_data();
    void initialRowsPerPage();
    void navigationAndChoices();
    void newItemsKeepThePage();
    void shrinkingItemsMovesToLastPage();
    void getRowAndSortMark();
    void columnsWidth();
};

void TstUiKitModels::overrideKeepsWhatIsNotGiven()
{
    TextStyle base = style("Montserrat", 18, 600, QColor(0xFF101213));
    base.italic = true;
    base.letterSpacing = 1.5;
    const TextStyle s = base.override("Outfit");
    QCOMPARE(s.family, QString("Outfit"));
    QCOMPARE(s.fontSize, 18.0);
    QCOMPARE(s.fontWeight, 600);
    QCOMPARE(s.color, QColor(0xFF101213));
    QVERIFY(s.italic);
    QCOMPARE(s.letterSpacing, 0.0);
    QCOMPARE(s.font().pixelSize(), 18);
    QCOMPARE(s.font().families(), QStringList{"Outfit"});
}

void TstUiKitModels::overrideTakesWhatIsGiven()
{
    const TextStyle base = style("Montserrat", 14, 600, Qt::black);
    // QML passes colours as text and numbers as doubles; null counts as not given.
    const TextStyle s = base.override("Lexend Deca", QString("#39d2c0"), QVariant(32.0),
                                      QVariant::fromValue(nullptr));
    // The colour text is parsed to an opaque QColor, the double becomes the size, and the null
    // weight leaves 600 in place.
    QCOMPARE(s.color, QColor(0xFF39D2C0));
    QCOMPARE(s.fontSize, 32.0);
    QCOMPARE(s.fontWeight, 600);
    QVERIFY(!base.withoutColor().hasColor());
}

void TstUiKitModels::lerpBlendsAndSwitchesFamilyHalfway()
{
    const TextStyle a = style("Montserrat", 14, 400, QColor(0, 0, 0));
    const TextStyle b = style("Outfit", 18, 600, QColor(200, 100, 0));
    // At t = 0.25, size is 14 + 0.25 × 4 = 15, weight is 400 + 0.25 × 200 = 450, and colour is
    // (200, 100, 0) × 0.25 = (50, 25, 0). Family stays a's below the halfway point and becomes b's
    // above it.
    const TextStyle quarter = TextStyle::lerp(a, b, 0.25);
    QCOMPARE(quarter.family, QString("Montserrat"));
    QCOMPARE(quarter.fontSize, 15.0);
    QCOMPARE(quarter.fontWeight, 450);
    QCOMPARE(quarter.color, QColor(50, 25, 0));
    QCOMPARE(TextStyle::lerp(a, b, 0.75).family, QString("Outfit"));
    QCOMPARE(TextStyle::lerp(a, b, 1), b);
    // A plain style (nothing set) blends from the defaults.
    QCOMPARE(TextStyle::lerp(TextStyle(), b, 0.5).fontSize, 16.0);
}

void TstUiKitModels::visibleAfterDelayPlusDuration()
{
    AnimationInfo info;
    // Delay 200 and duration 0: hidden up to 199 ms and shown from 200 ms.
    info.addEffect(effect(&info, AnimationEffect::Visibility, 200, 0, false, true));
    QVERIFY(!info.frameAt(0).shown);
    QVERIFY(!info.frameAt(199).shown);
    QVERIFY(info.frameAt(200).shown);
}

void TstUiKitModels::effectsInheritTimingAndCombine()
{
    // fade 0 -> 1 and a move that inherits the fade's delay and duration; a second move
    // starting after the first adds its own offset.
    AnimationInfo info;
    info.addEffect(effect(&info, AnimationEffect::Fade, 100, 200, 0.0, 1.0));
    info.addEffect(effect(&info, AnimationEffect::Move, -1, -1, QPointF(0, 20), QPointF(0, 0)));
    info.addEffect(effect(&info, AnimationEffect::Move, 300, 100, QPointF(0, 0), QPointF(0, -80)));
    info.addEffect(effect(&info, AnimationEffect::Scale, 100, 200, 0.5, 1.0));

    // At 0 ms, each effect still sits at its start value: the fade and the inheriting move have
    // not begun, and the scale is at 0.5.
    const AnimationFrame start = info.frameAt(0);
    QCOMPARE(start.opacity, 0.0);
    QCOMPARE(start.y, 20.0);
    QCOMPARE(start.scaleX, 0.5);

    // 200 ms is halfway through the shared 100–300 ms window: opacity is 0.5, y goes from 20 to
    // 10, and scale is 0.5 + 0.25 = 0.75.
    const AnimationFrame middle = info.frameAt(200);
    QCOMPARE(middle.opacity, 0.5);
    QCOMPARE(middle.y, 10.0);
    QCOMPARE(middle.scaleY, 0.75);

    // The second move runs from 300 to 400 ms and is half done at 350. It adds −40 to the first
    // move's final 0, and from 400 ms on it holds −80.
    const AnimationFrame later = info.frameAt(350);
    QCOMPARE(later.opacity, 1.0);
    QCOMPARE(later.y, -40.0);

    QCOMPARE(info.frameAt(400).y, -80.0);
    QCOMPARE(info.frameAt(10000).y, -80.0);
}

void TstUiKitModels::totalDurationIsLatestEnd()
{
    AnimationInfo info;
    QCOMPARE(info.totalDuration(), 0);
    info.addEffect(effect(&info, AnimationEffect::Move, 0, 3200, QPointF(0, -80), QPointF()));
    info.addEffect(effect(&info, AnimationEffect::Move, 3200, 3200, QPointF(), QPointF(0, -80)));
    info.addEffect(effect(&info, AnimationEffect::Fade, 0, 500, 0.0, 1.0));
    // The latest end is 3200 + 3200 = 6400; the fade ending at 500 does not count, and durations
    // are not summed.
    QCOMPARE(info.totalDuration(), 6400);
}

void TstUiKitModels::searchIgnoresCase_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("shown");
    const QStringList all{"COMERCIAL NORTE", "Distribuidora Sul", "comercio leste", "3"};
    QTest::newRow("empty shows all") << "" << all;
    QTest::newRow("lower finds capitals") << "comerc"
                                          << QStringList{"COMERCIAL NORTE", "comercio leste"};
    QTest::newRow("inside the label") << "BUIDORA" << QStringList{"Distribuidora Sul"};
    QTest::newRow("letters apart do not match") << "dsul" << QStringList{};
    QTest::newRow("unlabelled option by its number") << "3" << QStringList{"3"};
}

void TstUiKitModels::searchIgnoresCase()
{
    QFETCH(QString, search);
    QFETCH(QStringList, shown);
    DropDownOptionsModel model;
    QAbstractItemModelTester tester(&model);
    model.setOptions({10, 20, 30, 3});
    // Four options but three labels: option 3 has none and is shown and searched as its value "3".
    model.setOptionLabels({"COMERCIAL NORTE", "Distribuidora Sul", "comercio leste"});
    model.setSearchText(search);
    QCOMPARE(shownLabels(model), shown);
}

void TstUiKitModels::labelsByIndexAndLastOccurrence()
{
    DropDownOptionsModel model;
    // Value 1 appears twice, so labelFor takes the label of its last occurrence. Value 4 has no
    // label, so its number is returned as text, and 99 is not an option, so the result is an empty
    // string.
    model.setOptions({1, 2, 1, 4});
    model.setOptionLabels({"um", "dois", "um de novo"});
    QCOMPARE(model.labelFor(1), QString("um de novo"));
    QCOMPARE(model.labelFor(4), QString("4"));
    QCOMPARE(model.labelFor(99), QString());
    // Values from QML arrive as doubles.
    QVERIFY(model.contains(2.0));
    QVERIFY(!model.contains(QVariant()));
    // After the search only the third option is left, so row 0 is its value 1 and row 1 is out of
    // range.
    model.setSearchText("de novo");
    QCOMPARE(model.valueAt(0), QVariant(1));
    QCOMPARE(model.valueAt(1), QVariant());
}

void TstUiKitModels::controllerNotifiesOnlyOnChange()
{
    FormFieldController controller(QVariant(5));
    QSignalSpy spy(&controller, &FormFieldController::valueChanged);
    // 5.0 compares equal to 5, so no signal is sent. Changing to 7, then to null, sends one signal
    // each. A second null is no change.
    controller.setValue(5.0);
    QCOMPARE(spy.count(), 0);
    controller.setValue(7);
    QCOMPARE(spy.count(), 1);
    controller.setValue(QVariant());
    QCOMPARE(spy.count(), 2);
    controller.setValue(QVariant());
    QCOMPARE(spy.count(), 2);
}

void TstUiKitModels::initialRowsPerPage_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("rowsPerPage");
    QTest::addColumn<QVariantList>("choices");
    // Zero or five items give 5 rows per page with the single choice 5. Six items give 10 with {5,
    // 10}, and thirty give 10 with {5, 10, 25}.
    QTest::newRow("none") << 0 << 5 << QVariantList{5};
    QTest::newRow("five") << 5 << 5 << QVariantList{5};
    QTest::newRow("six") << 6 << 10 << QVariantList{5, 10};
    QTest::newRow("thirty") << 30 << 10 << QVariantList{5, 10, 25};
}

void TstUiKitModels::initialRowsPerPage()
{
    QFETCH(int, items);
    QFETCH(int, rowsPerPage);
    QFETCH(QVariantList, choices);
    AppDataTableController controller;
    controller.init(numbers(items));
    QCOMPARE(controller.rowsPerPage(), rowsPerPage);
    QCOMPARE(controller.rowsPerPageChoices(), choices);
    QCOMPARE(controller.rowCount(), items);
}

void TstUiKitModels::navigationAndChoices()
{
    AppDataTableController controller;
    // With 23 items at 10 per page, pages start at 0, 10 and 20. nextPage on the last page leaves
    // it at 20, and rangeText counts from 1.
    controller.init(numbers(23));
    QVERIFY(!controller.canGoPrevious());
    QCOMPARE(controller.rangeText(), QString("1–10 de 23"));
    controller.nextPage();
    controller.nextPage();
    QCOMPARE(controller.pageItems(), (QVariantList{20, 21, 22}));
    QVERIFY(!controller.canGoNext());
    controller.nextPage();
    QCOMPARE(controller.firstRowIndex(), 20);
    QCOMPARE(controller.rangeText(), QString("21–23 de 23"));
    // Changing the page size goes back to row 0, and with 25 per page all 23 items fit on one
    // page; previousPage there stays at 0.
    controller.setRowsPerPage(25);
    QCOMPARE(controller.firstRowIndex(), 0);
    QCOMPARE(controller.pageItems().size(), 23);
    controller.previousPage();
    QCOMPARE(controller.firstRowIndex(), 0);
}

void TstUiKitModels::newItemsKeepThePage()
{
    AppDataTableController controller;
    controller.init(numbers(12));
    controller.nextPage();
    // Growing from 12 to 15 items keeps the second page, starting at row 10.
    controller.updateData(numbers(15));
    QCOMPARE(controller.firstRowIndex(), 10);
    QCOMPARE(controller.rowsPerPage(), 10);
    // A table shown again reuses the controller's page size.
    controller.init(numbers(3));
    QCOMPARE(controller.rowsPerPage(), 10);
}

void TstUiKitModels::shrinkingItemsMovesToLastPage()
{
    AppDataTableController controller;
    controller.init(numbers(30));
    controller.nextPage();
    controller.nextPage();
    // Page 3 starts at row 20, past the end of 14 items, so the controller moves to the last page,
    // starting at row 10. An empty list goes to 0 and reads "0–0 de 0".
    controller.updateData(numbers(14));
    QCOMPARE(controller.firstRowIndex(), 10);
    controller.updateData({});
    QCOMPARE(controller.firstRowIndex(), 0);
    QCOMPARE(controller.rangeText(), QString("0–0 de 0"));
}

void TstUiKitModels::getRowAndSortMark()
{
    AppDataTableController controller;
    controller.init({"b", "a", "c"});
    QCOMPARE(controller.getRow(2), QVariant("c"));
    // Indices past either end give an invalid QVariant, not an error.
    QVERIFY(!controller.getRow(3).isValid());
    QVERIFY(!controller.getRow(-1).isValid());
    QSignalSpy spy(&controller, &AppDataTableController::sortChanged);
    // updateSort records the column and direction and emits once, but items keep their order.
    controller.updateSort(1, false);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(controller.sortColumnIndex(), 1);
    QVERIFY(!controller.sortAscending());
    QCOMPARE(controller.items(), (QVariantList{"b", "a", "c"}));
}

void TstUiKitModels::columnsWidth()
{
    // 50 + 120 + 50 + 55 = 275, and the result is 324, so 49 is added to the sum; an empty list
    // gives just that 49.
    QCOMPARE(AppDataTableController::columnsWidth({50, 120, 50, 55}), 324.0);
    QCOMPARE(AppDataTableController::columnsWidth({}), 49.0);
}

QTEST_MAIN(TstUiKitModels)
#include "tst_ui_kit_models.moc"
