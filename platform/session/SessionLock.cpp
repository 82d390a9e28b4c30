#include "SessionLock.h"

#include "BusConnection.h"
#include "LoginSession.h"

#include <chrono>
#include <mutex>
#include <thread>

namespace
{
// A locker may answer only once the screen is locked.
const int kLockTimeoutMs = 5000;
const int kLockCallTimeoutMs = 2000;
// How long logind's lockers get to report the session as locked.
const std::chrono::milliseconds kLockedHintWait{2000};
const std::chrono::milliseconds kLockedHintPoll{100};

std::mutex s_RequesterMutex;
std::function<bool(std::string*)> s_Requester;

bool LockThroughScreenSaver(std::string* reason)
{
    std::unique_ptr<BusConnection> bus = BusConnection::Open(BusConnection::Bus::Session, reason);
    if (!bus)
        return false;
    return bus->CallMethod("org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver",
                           "org.freedesktop.ScreenSaver", "Lock", kLockTimeoutMs, reason) != nullptr;
}

bool IsLockedHintSet(BusConnection& bus, const std::string& sessionPath)
{
    BusMessage reply = bus.GetProperty(LoginSession::kService, sessionPath.c_str(), LoginSession::kSessionInterface,
                                       "LockedHint", kLockCallTimeoutMs, nullptr);
    dbus_bool_t locked = FALSE;
    return reply && BusConnection::ReadFirstArgument(reply.get(), DBUS_TYPE_BOOLEAN, &locked) && locked;
}

// logind accepts a lock request even when no locker listens for it, so the
// request counts only once a locker has reported the session as locked.
bool LockThroughLogind(std::string* reason)
{
    std::unique_ptr<BusConnection> bus = BusConnection::Open(BusConnection::Bus::System, reason);
    if (!bus)
        return false;
    std::string sessionPath = LoginSession::FindOwnSessionPath(*bus, reason);
    if (sessionPath.empty())
        return false;
    if (!bus->CallMethod(LoginSession::kService, sessionPath.c_str(), LoginSession::kSessionInterface, "Lock",
                         kLockCallTimeoutMs, reason))
        return false;
    const auto deadline = std::chrono::steady_clock::now() + kLockedHintWait;
    while (!IsLockedHintSet(*bus, sessionPath))
    {
        if (std::chrono::steady_clock::now() >= deadline)
        {
            if (reason)
                *reason = "no locker reported the session as locked";
            return false;
        }
        std::this_thread::sleep_for(kLockedHintPoll);
    }
    return true;
}

bool RequestLock(std::string* reason)
{
    std::string screenSaverReason;
    if (LockThroughScreenSaver(&screenSaverReason))
        return true;
    std::string logindReason;
    if (LockThroughLogind(&logindReason))
        return true;
    if (reason)
        *reason = "screen saver service: " + screenSaverReason + "; logind: " + logindReason;
    return false;
}
}

bool SessionLock::Lock(std::string* reason)
{
    std::function<bool(std::string*)> requester;
    {
        std::lock_guard<std::mutex> lock(s_RequesterMutex);
        requester = s_Requester;
    }
    return requester ? requester(reason) : RequestLock(reason);
}

void SessionLock::SetLockRequester(std::function<bool(std::string*)> requester)
{
    std::lock_guard<std::mutex> lock(s_RequesterMutex);
    s_Requester = std::move(requester);
}
