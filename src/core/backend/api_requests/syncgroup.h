#pragma once
// The backend's refresh function: asks the backend to fetch a data set of the company
// from its ERP gateway route and store it; completion shows up as a change notification.

#include "backend/api_requests/apicall.h"

namespace vexo {

class ObterJSONCall : public ApiCall<ObterJSONCall>
{
public:
    struct Args
    {
        TextArg caminhoapi = QString();
        TextArg functionproxima = QString();
        TextArg codfilial = QString(); // not used
        IntArg empresa;
        TextArg rotaapi = QString();
        TextArg key = QString();
    };
    // Sent with the anonymous key as "apikey": a service-role key must never sit on users'
    // machines, and the user's token in Authorization is what the backend authorises.
    static ApiCallOptions request(const Args &args);
};

struct SyncGroup
{
    static inline const ObterJSONCall obterJSONCall{};
};

// Start-up calls this once: a configured backendServiceKey is accepted for compatibility
// with older settings files but never sent, and the user is told so on the log.
void warnIfServiceKeyConfigured();

} // namespace vexo
