#pragma once
// The catalogue as data: every call class by name, with a builder that takes its
// arguments from a JSON object. Lets support tooling run or print any call by name
// without a switch over the classes of its own.

#include "backend/api_requests/apicall.h"

#include <QStringList>

#include <functional>

namespace vexo {

// Reads named call arguments out of a JSON object and remembers what went wrong, so one
// pass over a call's arguments both fills its Args and validates the input.
class CallArguments
{
public:
    explicit CallArguments(const Json &object) : m_object(object) {}

    // A text argument: a JSON string, or an integer (taken as its decimal text); null is
    // an absent argument. Missing keys leave `slot` at its default.
    void text(const char *name, TextArg &slot);
    // An integer argument: a JSON integer (or a number equal to one); null is absent.
    void integer(const char *name, IntArg &slot);

    // Names read so far, in order; one line per argument of the wrong kind (or for a
    // non-object); the names given that no read asked for.
    const QStringList &names() const { return m_names; }
    QStringList problems() const;
    QStringList unknownNames() const;

private:
    const Json *take(const char *name);

    const Json &m_object;
    QStringList m_names;
    QStringList m_problems;
};

struct CatalogueEntry
{
    QString className; // e.g. "BuscardadosVENDEDORESCall"
    std::function<ApiCallOptions(CallArguments &)> build;
};

// Every call of the catalogue, in a stable order.
const QList<CatalogueEntry> &callCatalogue();

// The entry whose class name equals `name` (case-insensitive), or nullptr.
const CatalogueEntry *findCatalogueEntry(QStringView name);

// The argument names a call takes, in the order of its Args.
QStringList argumentNames(const CatalogueEntry &entry);

struct CatalogueRequest
{
    std::optional<ApiCallOptions> options;
    QStringList problems; // unknown names, wrong kinds, a non-object
};

// The request of `entry` built from `args` (a JSON object). With `ignoreUnknown`, names
// the call does not take are skipped instead of reported.
CatalogueRequest buildCatalogueRequest(const CatalogueEntry &entry, const Json &args,
                                       bool ignoreUnknown = false);

} // namespace vexo
