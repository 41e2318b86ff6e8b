/*
 * Builds BackendError values and turns any caught backend failure into a message that can be
 * shown.
 */
#include "backend/supabase/backenderror.h"

namespace vexo {

BackendError::BackendError(Kind kind, int httpStatus, QString code, QString message)
    : m_kind(kind)
    , m_httpStatus(httpStatus)
    , m_code(std::move(code))
    , m_message(std::move(message))
    , m_what(m_message.toUtf8())
{
}

QString describeError(std::exception_ptr error)
{
    try {
        // BackendError is caught before std::exception because it derives from it; any other type
        // gets a fixed fallback text.
        std::rethrow_exception(error);
    } catch (const BackendError &backend) {
        return backend.message();
    } catch (const std::exception &other) {
        return QString::fromUtf8(other.what());
    } catch (...) {
        return QStringLiteral("erro desconhecido");
    }
}

} // namespace vexo
