/*
 * Removes any channel of the same name, then creates it again with one handler for every event
 * type on the table.
 */
#include "actions/conectar.h"

#include "backend/supabase/realtimechannel.h"
#include "backend/supabase/supaflow.h"

#include <QDebug>

namespace vexo {

void conectar(std::function<void()> action)
{
    RealtimeClient &realtime = SupaFlow::instance().realtime();
    // desconectar removes the same literal name, so the two functions stay paired.
    const QString name = QStringLiteral("public:") + QStringLiteral("listasconsultaapi");
    // The old channel's leave goes out before the new join on the same socket.
    const QFuture<void> replaced = realtime.removeChannels(name);
    Q_UNUSED(replaced);
    realtime.channel(name)
        ->onPostgresChanges(QStringLiteral("*"), QStringLiteral("public"), QStringLiteral("listasconsultaapi"),
                            [action = std::move(action)](const Json &) {
                                // An empty action is allowed: the change is still logged.
                                if (action)
                                    action();
                                qDebug().noquote() << "Reloaded.";
                            })
        .subscribe();
}

} // namespace vexo
