#include "PrivateBus.h"
#include "SessionLock.h"

#include <gtest/gtest.h>

#include <atomic>

namespace
{
const char* const kSessionPath = "/org/freedesktop/login1/session/_31";

DBusMessage* ReplyWithVariantBool(DBusMessage* call, bool value)
{
    DBusMessage* reply = dbus_message_new_method_return(call);
    DBusMessageIter iter, variant;
    dbus_bool_t flag = value;
    dbus_message_iter_init_append(reply, &iter);
    dbus_message_iter_open_container(&iter, DBUS_TYPE_VARIANT, DBUS_TYPE_BOOLEAN_AS_STRING, &variant);
    dbus_message_iter_append_basic(&variant, DBUS_TYPE_BOOLEAN, &flag);
    dbus_message_iter_close_container(&iter, &variant);
    return reply;
}

// The screen-saver service of a desktop: counts Lock calls and answers them,
// or refuses them with an error.
class FakeScreenSaver
{
public:
    explicit FakeScreenSaver(bool refuse)
        : m_Service("org.freedesktop.ScreenSaver", [this, refuse](DBusMessage* call) -> DBusMessage* {
              if (!IsCall(call, "org.freedesktop.ScreenSaver", "Lock") ||
                  std::string(dbus_message_get_path(call)) != "/org/freedesktop/ScreenSaver")
                  return nullptr;
              ++locks;
              return refuse ? dbus_message_new_error(call, DBUS_ERROR_ACCESS_DENIED, "locking is not allowed")
                            : dbus_message_new_method_return(call);
          })
    {
    }

    std::atomic<int> locks{0};

private:
    FakeBusService m_Service;
};

// logind with one session; its locker (when there is one) sets LockedHint on Lock.
class FakeLogind
{
public:
    explicit FakeLogind(bool lockerPresent)
        : m_Service("org.freedesktop.login1", [this, lockerPresent](DBusMessage* call) -> DBusMessage* {
              if (IsCall(call, "org.freedesktop.login1.Manager", "GetSessionByPID") ||
                  IsCall(call, "org.freedesktop.login1.Manager", "GetSession"))
              {
                  DBusMessage* reply = dbus_message_new_method_return(call);
                  dbus_message_append_args(reply, DBUS_TYPE_OBJECT_PATH, &kSessionPath, DBUS_TYPE_INVALID);
                  return reply;
              }
              if (std::string(dbus_message_get_path(call)) != kSessionPath)
                  return nullptr;
              if (IsCall(call, "org.freedesktop.login1.Session", "Lock"))
              {
                  ++locks;
                  lockedHint = lockerPresent;
                  return dbus_message_new_method_return(call);
              }
              if (IsCall(call, "org.freedesktop.DBus.Properties", "Get"))
                  return ReplyWithVariantBool(call, lockedHint);
              return nullptr;
          })
    {
    }

    std::atomic<int> locks{0};
    std::atomic<bool> lockedHint{false};

private:
    FakeBusService m_Service;
};

class SessionLockTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_Bus.Started()); }

    PrivateBus m_Bus;
};
}

TEST_F(SessionLockTest, AWorkingLockerIsAskedOnce)
{
    FakeScreenSaver screenSaver(false);
    std::string reason;
    EXPECT_TRUE(SessionLock::Lock(&reason)) << reason;
    EXPECT_EQ(1, screenSaver.locks.load());
}

TEST_F(SessionLockTest, NoLockerOnTheBusIsAFailureWithAReason)
{
    std::string reason;
    EXPECT_FALSE(SessionLock::Lock(&reason));
    EXPECT_NE(std::string::npos, reason.find("org.freedesktop.DBus.Error.ServiceUnknown")) << reason;
    EXPECT_FALSE(SessionLock::Lock());
}

TEST_F(SessionLockTest, ARefusedLockIsAFailureThatNamesTheError)
{
    FakeScreenSaver screenSaver(true);
    std::string reason;
    EXPECT_FALSE(SessionLock::Lock(&reason));
    EXPECT_EQ(1, screenSaver.locks.load());
    EXPECT_NE(std::string::npos, reason.find("locking is not allowed")) << reason;
}

TEST_F(SessionLockTest, LogindLocksOnlyWhenALockerConfirms)
{
    for (bool lockerPresent : {true, false})
    {
        SCOPED_TRACE(lockerPresent ? "locker present" : "no locker");
        FakeLogind logind(lockerPresent);
        std::string reason;
        EXPECT_EQ(lockerPresent, SessionLock::Lock(&reason)) << reason;
        EXPECT_EQ(1, logind.locks.load());
        if (!lockerPresent)
        {
            EXPECT_NE(std::string::npos, reason.find("no locker reported")) << reason;
        }
    }
}

TEST_F(SessionLockTest, AReplacedRequesterStandsInUntilCleared)
{
    FakeScreenSaver screenSaver(false);
    int calls = 0;
    SessionLock::SetLockRequester([&calls](std::string* reason) {
        ++calls;
        *reason = "test locker";
        return false;
    });
    std::string reason;
    EXPECT_FALSE(SessionLock::Lock(&reason));
    EXPECT_EQ("test locker", reason);
    EXPECT_EQ(1, calls);
    EXPECT_EQ(0, screenSaver.locks.load());

    SessionLock::SetLockRequester(nullptr);
    EXPECT_TRUE(SessionLock::Lock());
    EXPECT_EQ(1, calls);
    EXPECT_EQ(1, screenSaver.locks.load());
}
