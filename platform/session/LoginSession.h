#pragma once

#include <string>

class BusConnection;

// This process's session in the login manager (systemd-logind) on the system bus.
class LoginSession
{
public:
    static const char* const kService;
    static const char* const kManagerPath;
    static const char* const kManagerInterface;
    static const char* const kSessionInterface;

    // The object path of the own session: from XDG_SESSION_ID when set, else
    // by this process id. Empty, with the reason, when logind does not know it.
    static std::string FindOwnSessionPath(BusConnection& bus, std::string* reason);
};
