/*
 * Qt Test cases for serializeParam and deserializeParam, which convert a QVariant to text and back
 * according to a ParamType, and for queryParams, which builds a query map from such entries.
 * Errors are logged as warnings with fixed prefixes. Each test uses failOnWarning or ignoreMessage
 * on those prefixes to assert whether an error was reported. An absent value becomes nullopt or an
 * invalid QVariant without any warning. Enum and Struct parsing read extra information from
 * ParamHints: the expected enumeration's QMetaType and a builder for structs.
 */
#include "backend/schema/constantesstruct.h"
#include "backend/schema/datetimerange.h"
#include "backend/schema/enums.h"
#include "backend/schema/place.h"
#include "backend/schema/uploadedfile.h"
#include "kit/nav/color.h"
#include "kit/nav/paramtype.h"

#include <QRegularExpression>
#include <QTest>

using namespace vexo;

// Registering ParamType as a metatype is needed to use it as a QTest data column.
Q_DECLARE_METATYPE(vexo::ParamType)

namespace {

// The patterns are anchored, so only warnings that begin with the prefix match.
const QRegularExpression kSerializeError(QStringLiteral("^Error serializing parameter: "));
const QRegularExpression kDeserializeError(QStringLiteral("^Error deserializing parameter: "));

// Builds a local-time QDateTime, matching the local-time values that DateTime parsing returns.
QDateTime localMs(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms);
}

} // namespace

class TestParamType : public QObject
{
    Q_OBJECT

private slots:
    // Worked cases: an int64 beyond 2^53 keeps every digit. Doubles always carry ".0" or an
    // exponent ("100.0", "1e-7", "1e+21"). A DateTime is written as epoch milliseconds. A range is
    // two millisecond values joined by "|". A LatLng is two doubles joined by a comma. A colour
    // uses its CSS text, an enum its key name, and JSON its compact dump.
    void serializes_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<ParamType>("type");
        QTest::addColumn<QString>("text");

        QTest::newRow("int") << QVariant(42) << ParamType::Int << "42";
        QTest::newRow("int64") << QVariant::fromValue(qint64(-9007199254740993)) << ParamType::Int
                               << "-9007199254740993";
        QTest::newRow("double whole") << QVariant(100.0) << ParamType::Double << "100.0";
        QTest::newRow("double fraction") << QVariant(0.1) << ParamType::Double << "0.1";
        QTest::newRow("double tiny") << QVariant(1e-7) << ParamType::Double << "1e-7";
        QTest::newRow("double huge") << QVariant(1e21) << ParamType::Double << "1e+21";
        QTest::newRow("double big whole") << QVariant(123456789.0) << ParamType::Double
                                          << "123456789.0";
        QTest::newRow("string") << QVariant(QStringLiteral("a&b=ç")) << ParamType::String << "a&b=ç";
        QTest::newRow("bool") << QVariant(false) << ParamType::Bool << "false";
        QTest::newRow("datetime") << QVariant(localMs(1700000000123)) << ParamType::DateTime
                                  << "1700000000123";
        QTest::newRow("range") << QVariant::fromValue(DateTimeRange{localMs(1), localMs(2)})
                               << ParamType::DateTimeRange << "1|2";
        QTest::newRow("latlng") << QVariant::fromValue(LatLng(1, -2.5)) << ParamType::LatLng
                                << "1.0,-2.5";
        QTest::newRow("white") << QVariant::fromValue(Color(255, 255, 255)) << ParamType::Color
                               << "#fff";
        QTest::newRow("red half alpha") << QVariant::fromValue(Color(255, 0, 0, 0x80))
                                        << ParamType::Color << "#ff000080";
        QTest::newRow("enum") << QVariant::fromValue(Statuscob::LIGACAOAPP) << ParamType::Enum
                              << "LIGACAOAPP";
        QTest::newRow("json") << QVariant::fromValue(Json{{"a", 1}, {"b", {true, nullptr}}})
                              << ParamType::JSON << R"({"a":1,"b":[true,null]})";
        QTest::newRow("json from variant") << QVariant(QVariantList{1, QStringLiteral("x")})
                                           << ParamType::JSON << R"([1,"x"])";
        QTest::newRow("struct")
            << QVariant::fromValue(ConstantesStruct::fromSerializableMap({{"zero", "7"}}))
            << ParamType::Struct << R"({"zero":"7"})";
        QTest::newRow("table row") << QVariant(QVariantMap{{QStringLiteral("id"), 3}})
                                   << ParamType::TableRow << R"({"id":3})";
    }

    void serializes()
    {
        QFETCH(QVariant, value);
        QFETCH(ParamType, type);
        QFETCH(QString, text);
        // Any serialize-error warning fails the row.
        QTest::failOnWarning(kSerializeError);
        QCOMPARE(serializeParam(value, type), std::optional<QString>(text));
    }

    // No implicit conversion is made: numeric text or a bool is not an Int, an int is not a
    // Double, and an int is not an Enum. Each of these warns and yields nullopt.
    void serializeFailures_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<ParamType>("type");

        QTest::newRow("text as int") << QVariant(QStringLiteral("42")) << ParamType::Int;
        QTest::newRow("bool as int") << QVariant(true) << ParamType::Int;
        QTest::newRow("int as double") << QVariant(3) << ParamType::Double;
        QTest::newRow("invalid date") << QVariant(QDateTime()) << ParamType::DateTime;
        QTest::newRow("text as struct") << QVariant(QStringLiteral("{}")) << ParamType::Struct;
        QTest::newRow("int as enum") << QVariant(1) << ParamType::Enum;
        QTest::newRow("list as row") << QVariant(QVariantList{1}) << ParamType::TableRow;
    }

    void serializeFailures()
    {
        QFETCH(QVariant, value);
        QFETCH(ParamType, type);
        QTest::ignoreMessage(QtWarningMsg, kSerializeError);
        QCOMPARE(serializeParam(value, type), std::nullopt);
    }

    // An absent value is not an error for either direction.
    void absentStaysAbsent()
    {
        QTest::failOnWarning(kSerializeError);
        QTest::failOnWarning(kDeserializeError);
        QCOMPARE(serializeParam(QVariant(), ParamType::Int), std::nullopt);
        QVERIFY(!deserializeParam(std::nullopt, ParamType::String).isValid());
    }

    // The reportsError column records which failures warn. Int "4x" and DateTime "1.5" come back
    // absent without a warning, while Double "4x" warns. Bool accepts only the exact text "true",
    // and any other text is false rather than absent. A range needs exactly two parts, and only
    // non-integer parts warn.
    void deserializes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<ParamType>("type");
        QTest::addColumn<QVariant>("expected"); // invalid: absent
        QTest::addColumn<bool>("reportsError");

        QTest::newRow("int") << "42" << ParamType::Int << QVariant::fromValue(qint64(42)) << false;
        QTest::newRow("int not a number") << "4x" << ParamType::Int << QVariant() << false;
        QTest::newRow("double") << "2.5" << ParamType::Double << QVariant(2.5) << false;
        QTest::newRow("double not a number") << "4x" << ParamType::Double << QVariant() << true;
        QTest::newRow("bool true") << "true" << ParamType::Bool << QVariant(true) << false;
        QTest::newRow("bool other") << "TRUE" << ParamType::Bool << QVariant(false) << false;
        QTest::newRow("datetime not int") << "1.5" << ParamType::DateTime << QVariant() << false;
        QTest::newRow("datetime out of range") << "9000000000000000" << ParamType::DateTime
                                               << QVariant() << true;
        QTest::newRow("range") << "1000|2000" << ParamType::DateTimeRange
                               << QVariant::fromValue(DateTimeRange{localMs(1000), localMs(2000)})
                               << false;
        QTest::newRow("range three parts") << "1|2|3" << ParamType::DateTimeRange << QVariant()
                                           << false;
        QTest::newRow("range one part") << "1" << ParamType::DateTimeRange << QVariant() << false;
        QTest::newRow("range not ints") << "a|2" << ParamType::DateTimeRange << QVariant() << true;
        QTest::newRow("latlng trims") << "1, 2" << ParamType::LatLng
                                      << QVariant::fromValue(LatLng(1.0, 2.0)) << false;
        QTest::newRow("latlng three parts") << "1,2,3" << ParamType::LatLng << QVariant() << false;
        QTest::newRow("latlng bad number") << "1,x" << ParamType::LatLng << QVariant() << true;
        QTest::newRow("color") << " hsl(0, 100%, 50%) " << ParamType::Color
                               << QVariant::fromValue(Color(255, 0, 0)) << false;
        QTest::newRow("color bad") << "#12" << ParamType::Color << QVariant() << true;
        QTest::newRow("json") << "[1,2]" << ParamType::JSON << QVariant::fromValue(Json{1, 2})
                              << false;
        QTest::newRow("json bad") << "{" << ParamType::JSON << QVariant() << true;
        QTest::newRow("place missing keys") << R"({"name":"Loja"})" << ParamType::Place
                                            << QVariant::fromValue(Place{{}, QStringLiteral("Loja")})
                                            << false;
        QTest::newRow("place bad latlng") << R"({"latLng":"x"})" << ParamType::Place << QVariant()
                                          << true;
        QTest::newRow("place not object") << "[]" << ParamType::Place << QVariant() << true;
        QTest::newRow("file bad byte") << R"({"bytes":[1,256]})" << ParamType::UploadedFile
                                       << QVariant() << true;
    }

    void deserializes()
    {
        QFETCH(QString, text);
        QFETCH(ParamType, type);
        QFETCH(QVariant, expected);
        QFETCH(bool, reportsError);
        if (reportsError)
            QTest::ignoreMessage(QtWarningMsg, kDeserializeError);
        else
            QTest::failOnWarning(kDeserializeError);
        const QVariant value = deserializeParam(text, type);
        QCOMPARE(value.isValid(), expected.isValid());
        if (expected.isValid()) {
            // Types are compared as well as values, so a row that expects qint64 fails if it gets
            // an int.
            QCOMPARE(value.metaType(), expected.metaType());
            QCOMPARE(value, expected);
        }
    }

    // Enum keys are looked up case-sensitively, and only in the enumeration given by the QMetaType
    // hint. Without a hint the result is absent.
    void enumsNeedTheExpectedEnumeration_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QMetaType>("expected");
        QTest::addColumn<QVariant>("value");

        const auto statuscob = QMetaType::fromType<Statuscob>();
        const auto tipo = QMetaType::fromType<TipoOperacao>();
        QTest::newRow("statuscob") << "WHATSAPP" << statuscob << QVariant::fromValue(Statuscob::WHATSAPP);
        QTest::newRow("lower case") << "whatsapp" << statuscob << QVariant();
        QTest::newRow("tipo") << "percentual" << tipo << QVariant::fromValue(TipoOperacao::percentual);
        QTest::newRow("other enumeration") << "WHATSAPP" << tipo << QVariant();
        QTest::newRow("none named") << "WHATSAPP" << QMetaType() << QVariant();
    }

    void enumsNeedTheExpectedEnumeration()
    {
        QFETCH(QString, text);
        QFETCH(QMetaType, expected);
        QFETCH(QVariant, value);
        // The first ParamHints member is the expected enumeration type, and the struct builder is
        // left empty.
        QCOMPARE(deserializeParam(text, ParamType::Enum, {expected, {}}), value);
    }

    // The current time has millisecond precision, so a round trip through epoch milliseconds must
    // give back an equal value in local time.
    void dateTimeRoundTripsInLocalTime()
    {
        const QDateTime now = QDateTime::currentDateTime();
        const auto text = serializeParam(now, ParamType::DateTime);
        QCOMPARE(text, QString::number(now.toMSecsSinceEpoch()));
        const QDateTime back = deserializeParam(text, ParamType::DateTime).toDateTime();
        QCOMPARE(back, now);
        QCOMPARE(back.timeSpec(), Qt::LocalTime);
    }

    // Bytes are written as a JSON array of unsigned values (00, 7f, ff become 0, 127, 255), and an
    // unset width is written as null. An empty object decodes to a file with no name, no bytes and
    // no optional fields.
    void uploadedFileRoundTrips()
    {
        UploadedFile file;
        file.name = QStringLiteral("relatório.pdf");
        file.bytes = QByteArray("\x00\x7f\xff", 3);
        file.height = 12.5;
        const auto text = serializeParam(QVariant::fromValue(file), ParamType::UploadedFile);
        QVERIFY(text);
        const Json json = Json::parse(text->toStdString());
        QVERIFY(json.at("bytes") == (Json{0, 127, 255}));
        QVERIFY(json.at("width").is_null());
        QCOMPARE(deserializeParam(text, ParamType::UploadedFile).value<UploadedFile>(), file);

        const auto empty = deserializeParam(QStringLiteral("{}"), ParamType::UploadedFile)
                               .value<UploadedFile>();
        QVERIFY(empty.name.isEmpty() && empty.bytes.isEmpty());
        QVERIFY(!empty.height && !empty.width && !empty.blurHash);
    }

    // The coordinates are nested as one "lat,lng" string inside the JSON object, and the quotes in
    // the name must survive the escaping.
    void placeRoundTrips()
    {
        Place place{LatLng(-23.5, -46.25), QStringLiteral("Loja \"1\""), QStringLiteral("Rua A"),
                    QStringLiteral("São Paulo"), QStringLiteral("SP"), QStringLiteral("BR"),
                    QStringLiteral("01000-000")};
        const auto text = serializeParam(QVariant::fromValue(place), ParamType::Place);
        QVERIFY(text);
        QVERIFY(Json::parse(text->toStdString()).at("latLng") == "-23.5,-46.25");
        QCOMPARE(deserializeParam(text, ParamType::Place).value<Place>(), place);
    }

    // The hints' builder receives the decoded JSON and returns the struct. Without a builder,
    // Struct text yields nothing at all.
    void structsGoThroughTheCallersBuilder()
    {
        const ParamHints hints{{}, [](const Json &map) {
                                   return QVariant::fromValue(ConstantesStruct::fromSerializableMap(map));
                               }};
        QCOMPARE(deserializeParam(QStringLiteral(R"({"zero":"5"})"), ParamType::Struct, hints)
                     .value<ConstantesStruct>()
                     .zero(),
                 5);
        // A text that decodes to nothing is an empty object.
        QVERIFY(!deserializeParam(QStringLiteral("null"), ParamType::Struct, hints)
                     .value<ConstantesStruct>()
                     .hasZero());
        QVERIFY(!deserializeParam(QStringLiteral("{}"), ParamType::Struct).isValid());
    }

    // Absent values and values that fail to serialize are left out of the map, and only the
    // failure warns. An empty string is kept as an empty QString, and every kept value is text, so
    // 12 becomes "12".
    void queryLeavesOutAbsentValues()
    {
        QTest::ignoreMessage(QtWarningMsg, kSerializeError);
        const auto query = queryParams({{QStringLiteral("codcli"), 12, ParamType::Int},
                                        {QStringLiteral("cliente"), QVariant(), ParamType::String},
                                        {QStringLiteral("bad"), QStringLiteral("x"), ParamType::Int},
                                        {QStringLiteral("datafim"), QStringLiteral(""), ParamType::String}});
        QCOMPARE(query, (QVariantMap{{QStringLiteral("codcli"), QStringLiteral("12")},
                                      {QStringLiteral("datafim"), QString()}}));
    }
};

QTEST_GUILESS_MAIN(TestParamType)
#include "tst_paramtype.moc"
