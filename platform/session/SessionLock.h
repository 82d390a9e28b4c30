#pragma once

#include <functional>
#include <string>

// Locking the user's session, where the design calls LockWorkStation.
class SessionLock {
public:
    // Asks the session to lock (D-Bus). False, with a reason, when no locker answered.
    static bool Lock(std::string* reason = nullptr);
    // Replaces how the lock is requested (tests); an empty function restores the D-Bus request.
    static void SetLockRequester(std::function<bool(std::string*)> requester);
};
