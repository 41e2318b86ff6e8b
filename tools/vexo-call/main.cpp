// vexo-call: run any call of the catalogue against the configured endpoints and print the
// status and body, or with --dry-run print the exact request without sending it.
//
//   vexo-call <CallName> ['<json args>']
//   vexo-call --dry-run [<CallName>] ['<json args>']   (no name: every call)
//   vexo-call --list
//
// Exit codes: 0 a 2xx answer (or a printed dry run), 1 any other answer or no answer,
// 2 a usage error (unknown call, malformed arguments).

#include "app/logredaction.h"
#include "app/settings.h"
#include "backend/api_requests/apimanager.h"
#include "backend/api_requests/callcatalogue.h"
#include "backend/api_requests/syncgroup.h"
#include "requestprinter.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

using namespace vexo;

namespace {

// Kept apart from 1, which main returns for a call that was sent or printed and failed, so scripts
// can tell a mistyped command from a bad answer.
constexpr int kUsageError = 2;

// Both streams are function-local statics, made on first use and shared by every caller, so
// buffered text stays in one place until flushed.
QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

int usageError(const QString &message)
{
    err() << "vexo-call: " << message << Qt::endl;
    return kUsageError;
}

void printCatalogue()
{
    // Each line is a class name followed by its argument names, space-separated, which is the form
    // the usage errors point users to.
    for (const CatalogueEntry &entry : callCatalogue())
        out() << entry.className << "  " << argumentNames(entry).join(QLatin1Char(' ')) << '\n';
    out().flush();
}

// Prints one call's request; false (with the reason on stderr) when it cannot be built.
bool printDryRun(const CatalogueEntry &entry, const ApiCallOptions &options)
{
    const PrepareResult prepared = prepareRequest(options);
    out() << "=== " << entry.className << " (" << options.callName << ")\n";
    if (!prepared.request) {
        // Stdout is flushed before the error goes to stderr so the "===" header appears ahead of
        // its reason when both streams reach the same terminal or file.
        out().flush();
        err() << "vexo-call: " << entry.className << ": " << prepared.error << Qt::endl;
        return false;
    }
    out() << printRequest(*prepared.request) << '\n';
    out().flush();
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vexo-call"));
    installRedactingMessageHandler();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Runs a remote call of Vexo Vivor by name."));
    parser.addHelpOption();
    const QCommandLineOption dryRun(QStringLiteral("dry-run"),
                                    QStringLiteral("Print the request instead of sending it."));
    const QCommandLineOption list(QStringLiteral("list"),
                                  QStringLiteral("List the calls and their arguments."));
    parser.addOptions({dryRun, list});
    parser.addPositionalArgument(QStringLiteral("call"), QStringLiteral("Call class name, e.g. CobrancaCall."));
    parser.addPositionalArgument(QStringLiteral("args"), QStringLiteral("Arguments as a JSON object."), QStringLiteral("['{...}']"));
    if (!parser.parse(app.arguments()))
        return usageError(parser.errorText());
    // parse() does not act on --help by itself as process() would, so the help text is printed
    // here and the run ends with 0.
    if (parser.isSet(QStringLiteral("help"))) {
        out() << parser.helpText();
        return 0;
    }
    if (parser.isSet(list)) {
        printCatalogue();
        return 0;
    }

    const QStringList positional = parser.positionalArguments();
    // With --dry-run, a first positional starting with '{' is read as the JSON arguments rather
    // than a call name: "--dry-run '{"a":1}'" prints every call with those arguments.
    const bool everyCall = parser.isSet(dryRun) && (positional.isEmpty() || positional.first().startsWith(QLatin1Char('{')));
    if (positional.isEmpty() && !everyCall)
        return usageError(QStringLiteral("name a call (vexo-call --list shows them)"));
    const QString argsText = everyCall ? positional.value(0, QStringLiteral("{}"))
                                       : positional.value(1, QStringLiteral("{}"));
    // The every-call form takes at most the JSON object; the named form takes the name plus the
    // object.
    if (positional.size() > (everyCall ? 1 : 2))
        return usageError(QStringLiteral("too many arguments; pass the call's arguments as one JSON object"));

    // The false argument turns off exceptions, so malformed text yields a discarded value instead
    // of throwing; valid JSON that is not an object, such as an array, is refused too.
    const Json args = Json::parse(argsText.toStdString(), nullptr, false);
    if (args.is_discarded() || !args.is_object())
        return usageError(QStringLiteral("the arguments are not a JSON object: %1").arg(argsText));

    const AppSettings &settings = AppSettings::current();
    // Settings problems are only reported; the run goes on with whatever the settings hold.
    for (const QString &problem : settings.problems)
        err() << "vexo-call: settings: " << problem << Qt::endl;
    warnIfServiceKeyConfigured();

    if (everyCall) {
        bool allPrinted = true;
        for (const CatalogueEntry &entry : callCatalogue()) {
            // One argument object serves every call, so keys a given call does not take are
            // ignored here; a call that still cannot be built stops the whole run as a usage
            // error.
            const CatalogueRequest request = buildCatalogueRequest(entry, args, /*ignoreUnknown=*/true);
            if (!request.options)
                return usageError(entry.className + QStringLiteral(": ") + request.problems.join(QStringLiteral("; ")));
            // printDryRun comes first in the expression so every call is printed even after one
            // has failed; any failure makes the exit code 1.
            allPrinted = printDryRun(entry, *request.options) && allPrinted;
        }
        return allPrinted ? 0 : 1;
    }

    const CatalogueEntry *entry = findCatalogueEntry(positional.first());
    if (!entry)
        return usageError(QStringLiteral("unknown call %1 (vexo-call --list shows them)").arg(positional.first()));
    const CatalogueRequest request = buildCatalogueRequest(*entry, args);
    if (!request.options)
        return usageError(entry->className + QStringLiteral(": ") + request.problems.join(QStringLiteral("; ")));

    if (parser.isSet(dryRun))
        return printDryRun(*entry, *request.options) ? 0 : 1;

    // The continuation runs in the event loop with &app as context, and exit() makes the
    // app.exec() below return 0 for a successful answer or 1 otherwise.
    ApiManager::instance().makeApiCall(*request.options).then(&app, [](const ApiCallResponse &response) {
        out() << "HTTP " << response.statusCode << '\n' << response.bodyText() << Qt::endl;
        QCoreApplication::exit(response.succeeded() ? 0 : 1);
    });
    return app.exec();
}
