/*
 * Removes the exact channel name conectar builds.
 */
#include "actions/desconectar.h"

#include "backend/supabase/supaflow.h"

namespace vexo {

QFuture<void> desconectar()
{
    return SupaFlow::instance().realtime().removeChannels(QStringLiteral("public:listasconsultaapi"));
}

} // namespace vexo
