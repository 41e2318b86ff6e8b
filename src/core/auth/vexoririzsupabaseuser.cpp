/*
 * Copies the backend record's id and email into the user info when a record exists.
 */
#include "auth/vexoririzsupabaseuser.h"

namespace vexo {

AuthUserInfo VexoRirizSupabaseUser::authUserInfo() const
{
    AuthUserInfo info;
    if (m_user) {
        info.uid = m_user->id;
        info.email = m_user->email;
    }
    return info;
}

} // namespace vexo
