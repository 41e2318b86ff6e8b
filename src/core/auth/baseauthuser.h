#pragma once
// The signed-in user as the rest of the app sees it, independent of the backend client.

#include <QString>

#include <optional>

namespace vexo {

struct AuthUserInfo
{
    std::optional<QString> uid;
    std::optional<QString> email;
    std::optional<QString> displayName;
    std::optional<QString> photoUrl;
    std::optional<QString> phoneNumber;
};

class BaseAuthUser
{
public:
    virtual ~BaseAuthUser() = default;

    virtual bool loggedIn() const = 0;
    virtual AuthUserInfo authUserInfo() const = 0;

    std::optional<QString> uid() const { return authUserInfo().uid; }
    std::optional<QString> email() const { return authUserInfo().email; }
};

} // namespace vexo
