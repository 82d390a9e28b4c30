#include "LoginSession.h"

#include "BusConnection.h"

#include <cstdlib>
#include <unistd.h>

const char* const LoginSession::kService = "org.freedesktop.login1";
const char* const LoginSession::kManagerPath = "/org/freedesktop/login1";
const char* const LoginSession::kManagerInterface = "org.freedesktop.login1.Manager";
const char* const LoginSession::kSessionInterface = "org.freedesktop.login1.Session";

namespace
{
const int kLoginCallTimeoutMs = 2000;
}

std::string LoginSession::FindOwnSessionPath(BusConnection& bus, std::string* reason)
{
    const char* sessionId = std::getenv("XDG_SESSION_ID");
    BusMessage call;
    if (sessionId && *sessionId)
    {
        call.reset(dbus_message_new_method_call(kService, kManagerPath, kManagerInterface, "GetSession"));
        if (call)
            dbus_message_append_args(call.get(), DBUS_TYPE_STRING, &sessionId, DBUS_TYPE_INVALID);
    }
    else
    {
        dbus_uint32_t pid = static_cast<dbus_uint32_t>(getpid());
        call.reset(dbus_message_new_method_call(kService, kManagerPath, kManagerInterface, "GetSessionByPID"));
        if (call)
            dbus_message_append_args(call.get(), DBUS_TYPE_UINT32, &pid, DBUS_TYPE_INVALID);
    }
    BusMessage reply = bus.Call(call.get(), kLoginCallTimeoutMs, reason);
    const char* path = nullptr;
    if (!reply)
        return std::string();
    if (!BusConnection::ReadFirstArgument(reply.get(), DBUS_TYPE_OBJECT_PATH, &path))
    {
        if (reason)
            *reason = "logind answered without a session path";
        return std::string();
    }
    return path;
}
