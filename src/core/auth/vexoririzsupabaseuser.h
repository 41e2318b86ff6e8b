#pragma once
// The app's one concrete user type: the backend's user record, which is absent when nobody
// is signed in.

#include "auth/baseauthuser.h"
#include "backend/supabase/authsession.h"

#include <optional>

namespace vexo {

class VexoRirizSupabaseUser : public BaseAuthUser
{
public:
    explicit VexoRirizSupabaseUser(std::optional<SupabaseUserRecord> user = std::nullopt)
        : m_user(std::move(user))
    {
    }

    const std::optional<SupabaseUserRecord> &user() const { return m_user; }

    bool loggedIn() const override { return m_user.has_value(); }
    AuthUserInfo authUserInfo() const override;

private:
    std::optional<SupabaseUserRecord> m_user;
};

} // namespace vexo
