#pragma once
// The calls that record one collection in the ERP and then bring the backend's copies of
// the debtor and title lists up to date. Both recording sheets run the same chain; the
// debtor list's sync button runs only the refresh half.
//
// Chain rules: the title line is written only when the header insert succeeded (2xx); the
// refresh asks for the debtor list first and for the title list only when that request
// was accepted. A failed title line does not stop the refresh.

#include "backend/api_requests/apidelphigroup.h"
#include "backend/api_requests/apicallresponse.h"

#include <QFuture>
#include <QObject>
#include <QString>

#include <optional>

namespace vexo {

// Asks the backend to refetch the company's debtor list and then, if that was accepted,
// its title list. Completes with the first answer (the second is not examined).
QFuture<ApiCallResponse> refreshDebtorLists(QObject *context);

struct CollectionRecordOutcome
{
    ApiCallResponse header;
    // The debtor-list refresh answer; absent when the chain stopped after the header.
    std::optional<ApiCallResponse> sync;

    bool recorded() const { return header.succeeded(); }
};

// Writes the header, then (header accepted) the title line and the two refreshes.
// Continuations run only while `context` lives.
QFuture<CollectionRecordOutcome> recordCollection(const INSERTpchistcobCall::Args &header,
                                                  const INSERTpchistcobiCall::Args &titleLine,
                                                  QObject *context);

// Tells the user that the ERP refused the header, so nobody believes an unrecorded
// contact was saved. Shown after the sheet has closed.
void reportUnrecordedCollection(const ApiCallResponse &header);

// "0" for an absent or empty text; the ERP rejects empty keys.
QString zeroIfEmpty(const std::optional<QString> &text);

} // namespace vexo
