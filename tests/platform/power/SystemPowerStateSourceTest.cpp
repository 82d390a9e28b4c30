#include "SystemPowerStateSource.h"

#include "platform/session/PrivateBus.h"
#include "ScopedEnvironment.h"

#include <PrivateXServer.h>

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

using namespace std::chrono_literals;

namespace
{
const char* const kSessionPath = "/org/freedesktop/login1/session/_32";
const char* const kDevicePath = "/org/freedesktop/UPower/devices/DisplayDevice";

void AppendVariant(DBusMessageIter* iter, int type, const void* value)
{
    const char signature[2] = {static_cast<char>(type), 0};
    DBusMessageIter variant;
    dbus_message_iter_open_container(iter, DBUS_TYPE_VARIANT, signature, &variant);
    dbus_message_iter_append_basic(&variant, type, value);
    dbus_message_iter_close_container(iter, &variant);
}

DBusMessage* PropertyReply(DBusMessage* call, int type, const void* value)
{
    DBusMessage* reply = dbus_message_new_method_return(call);
    DBusMessageIter iter;
    dbus_message_iter_init_append(reply, &iter);
    AppendVariant(&iter, type, value);
    return reply;
}

DBusMessage* BoolReply(DBusMessage* call, bool value)
{
    DBusMessage* reply = dbus_message_new_method_return(call);
    dbus_bool_t flag = value;
    dbus_message_append_args(reply, DBUS_TYPE_BOOLEAN, &flag, DBUS_TYPE_INVALID);
    return reply;
}

// org.freedesktop.DBus.Properties.PropertiesChanged with one changed property.
DBusMessage* PropertyChanged(const char* path, const char* interface, const char* name, int type, const void* value)
{
    DBusMessage* signal = dbus_message_new_signal(path, "org.freedesktop.DBus.Properties", "PropertiesChanged");
    DBusMessageIter iter, changed, entry, invalidated;
    dbus_message_iter_init_append(signal, &iter);
    dbus_message_iter_append_basic(&iter, DBUS_TYPE_STRING, &interface);
    dbus_message_iter_open_container(&iter, DBUS_TYPE_ARRAY, "{sv}", &changed);
    dbus_message_iter_open_container(&changed, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
    dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &name);
    AppendVariant(&entry, type, value);
    dbus_message_iter_close_container(&changed, &entry);
    dbus_message_iter_close_container(&iter, &changed);
    dbus_message_iter_open_container(&iter, DBUS_TYPE_ARRAY, "s", &invalidated);
    dbus_message_iter_close_container(&iter, &invalidated);
    return signal;
}

// A signal with one boolean argument.
DBusMessage* FlagSignal(const char* path, const char* interface, const char* name, bool value)
{
    DBusMessage* signal = dbus_message_new_signal(path, interface, name);
    dbus_bool_t flag = value;
    dbus_message_append_args(signal, DBUS_TYPE_BOOLEAN, &flag, DBUS_TYPE_INVALID);
    return signal;
}

DBusMessage* SleepSignal(bool starting)
{
    return FlagSignal("/org/freedesktop/login1", "org.freedesktop.login1.Manager", "PrepareForSleep", starting);
}

// UPower with a display device whose state the test sets before starting the source.
class FakeUPower
{
public:
    FakeUPower(bool onBattery, bool present, double percentage)
        : m_OnBattery(onBattery), m_Present(present), m_Percentage(percentage),
          service("org.freedesktop.UPower", [this](DBusMessage* call) -> DBusMessage* {
              const char* interface = nullptr;
              const char* name = nullptr;
              if (!IsCall(call, "org.freedesktop.DBus.Properties", "Get") ||
                  !dbus_message_get_args(call, nullptr, DBUS_TYPE_STRING, &interface, DBUS_TYPE_STRING, &name,
                                         DBUS_TYPE_INVALID))
                  return nullptr;
              const std::string property = std::string(dbus_message_get_path(call)) + " " + name;
              if (property == "/org/freedesktop/UPower OnBattery")
                  return PropertyReply(call, DBUS_TYPE_BOOLEAN, &m_OnBattery);
              if (property == std::string(kDevicePath) + " IsPresent")
                  return PropertyReply(call, DBUS_TYPE_BOOLEAN, &m_Present);
              if (property == std::string(kDevicePath) + " Percentage")
                  return PropertyReply(call, DBUS_TYPE_DOUBLE, &m_Percentage);
              return nullptr;
          })
    {
    }

private:
    dbus_bool_t m_OnBattery;
    dbus_bool_t m_Present;
    double m_Percentage;

public:
    FakeBusService service;
};

// logind with the test's session and a list of inhibitors ("what", "mode").
class FakeLogind
{
public:
    FakeLogind()
        : service("org.freedesktop.login1", [this](DBusMessage* call) -> DBusMessage* {
              if (IsCall(call, "org.freedesktop.login1.Manager", "GetSessionByPID") ||
                  IsCall(call, "org.freedesktop.login1.Manager", "GetSession"))
              {
                  DBusMessage* reply = dbus_message_new_method_return(call);
                  dbus_message_append_args(reply, DBUS_TYPE_OBJECT_PATH, &kSessionPath, DBUS_TYPE_INVALID);
                  return reply;
              }
              if (IsCall(call, "org.freedesktop.login1.Manager", "ListInhibitors"))
                  return Inhibitors(call);
              return nullptr;
          })
    {
    }

    // Changes the inhibitors and announces it, as logind does with its
    // BlockInhibited and DelayInhibited properties.
    void SetInhibitor(const std::string& what, const std::string& mode)
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_What = what;
            m_Mode = mode;
        }
        const char* blocked = mode == "block" ? what.c_str() : "";
        service.Emit(PropertyChanged("/org/freedesktop/login1", "org.freedesktop.login1.Manager", "BlockInhibited",
                                     DBUS_TYPE_STRING, &blocked));
    }

private:
    DBusMessage* Inhibitors(DBusMessage* call)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        DBusMessage* reply = dbus_message_new_method_return(call);
        DBusMessageIter iter, list, entry;
        dbus_message_iter_init_append(reply, &iter);
        dbus_message_iter_open_container(&iter, DBUS_TYPE_ARRAY, "(ssssuu)", &list);
        if (!m_What.empty())
        {
            const char* texts[4] = {m_What.c_str(), "player", "playing a film", m_Mode.c_str()};
            const dbus_uint32_t numbers[2] = {1000, 4242};
            dbus_message_iter_open_container(&list, DBUS_TYPE_STRUCT, nullptr, &entry);
            for (const char* text : texts)
                dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &text);
            for (const dbus_uint32_t& number : numbers)
                dbus_message_iter_append_basic(&entry, DBUS_TYPE_UINT32, &number);
            dbus_message_iter_close_container(&list, &entry);
        }
        dbus_message_iter_close_container(&iter, &list);
        return reply;
    }

    std::mutex m_Mutex;
    std::string m_What;
    std::string m_Mode;

public:
    FakeBusService service;
};

class SystemPowerStateSourceTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_Bus.Started()); }

    std::unique_ptr<SystemPowerStateSource> MakeSource()
    {
        return std::make_unique<SystemPowerStateSource>(
            [this](const std::string& line) {
                std::lock_guard<std::mutex> lock(m_LogMutex);
                m_Log.push_back(line);
            },
            20ms);
    }

    // Collects events until one like the given has come (or 5 s have passed).
    static bool WaitForEvent(SystemPowerStateSource& source, std::vector<PowerEvent>& events, PowerEvent::Kind kind,
                             uint32_t value)
    {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (std::chrono::steady_clock::now() < deadline)
        {
            if (Contains(events, kind, value))
                return true;
            source.WaitForEvents(events, 100ms);
        }
        return Contains(events, kind, value);
    }

    static bool Contains(const std::vector<PowerEvent>& events, PowerEvent::Kind kind, uint32_t value)
    {
        return std::any_of(events.begin(), events.end(),
                           [&](const PowerEvent& event) { return event.kind == kind && event.value == value; });
    }

    static size_t Count(const std::vector<PowerEvent>& events, PowerEvent::Kind kind)
    {
        return std::count_if(events.begin(), events.end(), [&](const PowerEvent& event) { return event.kind == kind; });
    }

    PrivateBus m_Bus;
    std::mutex m_LogMutex;
    std::vector<std::string> m_Log;
};
}

TEST_F(SystemPowerStateSourceTest, BatteryStateAtStartAndItsChanges)
{
    FakeUPower upower(true, true, 29.6);
    auto source = MakeSource();
    std::vector<PowerEvent> events;
    ASSERT_TRUE(WaitForEvent(*source, events, PowerEvent::Kind::PowerSource, 1));
    ASSERT_TRUE(WaitForEvent(*source, events, PowerEvent::Kind::BatteryPercentage, 30));

    const double charge = 45.2;
    upower.service.Emit(
        PropertyChanged(kDevicePath, "org.freedesktop.UPower.Device", "Percentage", DBUS_TYPE_DOUBLE, &charge));
    EXPECT_TRUE(WaitForEvent(*source, events, PowerEvent::Kind::BatteryPercentage, 45));
    const dbus_bool_t mains = FALSE;
    upower.service.Emit(
        PropertyChanged("/org/freedesktop/UPower", "org.freedesktop.UPower", "OnBattery", DBUS_TYPE_BOOLEAN, &mains));
    EXPECT_TRUE(WaitForEvent(*source, events, PowerEvent::Kind::PowerSource, 0));
}

// A desktop machine's display device is no battery: its 0 % is never reported.
TEST_F(SystemPowerStateSourceTest, NoChargeWithoutABattery)
{
    FakeUPower upower(false, false, 0.0);
    auto source = MakeSource();
    std::vector<PowerEvent> events;
    ASSERT_TRUE(WaitForEvent(*source, events, PowerEvent::Kind::PowerSource, 0));
    const double charge = 0.0;
    upower.service.Emit(
        PropertyChanged(kDevicePath, "org.freedesktop.UPower.Device", "Percentage", DBUS_TYPE_DOUBLE, &charge));
    const dbus_bool_t battery = TRUE;
    upower.service.Emit(
        PropertyChanged("/org/freedesktop/UPower", "org.freedesktop.UPower", "OnBattery", DBUS_TYPE_BOOLEAN, &battery));
    ASSERT_TRUE(WaitForEvent(*source, events, PowerEvent::Kind::PowerSource, 1));
    EXPECT_EQ(0u, Count(events, PowerEvent::Kind::BatteryPercentage));
}

TEST_F(SystemPowerStateSourceTest, SleepAndTheOwnSessionsLockFromLogind)
{
    FakeLogind logind;
    FakeBusService stranger("org.example.Stranger", [](DBusMessage*) -> DBusMessage* { return nullptr; });
    auto source = MakeSource();
    std::vector<PowerEvent> events;
    source->WaitForEvents(events, 200ms);

    // Only logind itself speaks for sleep.
    stranger.Emit(SleepSignal(true));
    logind.service.Emit(SleepSignal(true));
    ASSERT_TRUE(WaitForEvent(*source, events, PowerEvent::Kind::Suspend, 0));
    logind.service.Emit(SleepSignal(false));
    ASSERT_TRUE(WaitForEvent(*source, events, PowerEvent::Kind::Resume, 0));
    EXPECT_EQ(1u, Count(events, PowerEvent::Kind::Suspend));

    // Another session's lock is none of ours; Lock and LockedHint together are one lock.
    logind.service.Emit(
        dbus_message_new_signal("/org/freedesktop/login1/session/_99", "org.freedesktop.login1.Session", "Lock"));
    logind.service.Emit(dbus_message_new_signal(kSessionPath, "org.freedesktop.login1.Session", "Lock"));
    const dbus_bool_t locked = TRUE;
    logind.service.Emit(
        PropertyChanged(kSessionPath, "org.freedesktop.login1.Session", "LockedHint", DBUS_TYPE_BOOLEAN, &locked));
    logind.service.Emit(dbus_message_new_signal(kSessionPath, "org.freedesktop.login1.Session", "Unlock"));
    ASSERT_TRUE(WaitForEvent(*source, events, PowerEvent::Kind::SessionUnlock, 0));
    EXPECT_EQ(1u, Count(events, PowerEvent::Kind::SessionLock));
    EXPECT_EQ(1u, Count(events, PowerEvent::Kind::SessionUnlock));
}

TEST_F(SystemPowerStateSourceTest, TheDesktopsScreensaverAndInhibitors)
{
    // A fresh X server: the shared test display's own screen saver comes on
    // after ten minutes without input, and counts as a running screen saver.
    PrivateXServer server{"640x480x24"};
    ASSERT_TRUE(server.Start());
    ScopedEnvironment display;
    display.Set("DISPLAY", server.Name());
    std::atomic<bool> active{false};
    std::atomic<bool> inhibited{false};
    FakeBusService screenSaver("org.freedesktop.ScreenSaver", [&](DBusMessage* call) -> DBusMessage* {
        return IsCall(call, "org.freedesktop.ScreenSaver", "GetActive") ? BoolReply(call, active) : nullptr;
    });
    FakeBusService powerManagement("org.freedesktop.PowerManagement", [&](DBusMessage* call) -> DBusMessage* {
        return IsCall(call, "org.freedesktop.PowerManagement.Inhibit", "HasInhibit") ? BoolReply(call, inhibited)
                                                                                     : nullptr;
    });
    FakeLogind logind;
    auto source = MakeSource();
    std::vector<PowerEvent> events;

    // The services announce their changes; nothing is asked again without that.
    source->WaitForEvents(events, 100ms);
    active = true;
    source->WaitForEvents(events, 300ms);
    EXPECT_FALSE(Contains(events, PowerEvent::Kind::ScreensaverRunning, 1));
    screenSaver.Emit(FlagSignal("/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver", "ActiveChanged", true));
    ASSERT_TRUE(WaitForEvent(*source, events, PowerEvent::Kind::ScreensaverRunning, 1));
    active = false;
    screenSaver.Emit(FlagSignal("/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver", "ActiveChanged", false));
    ASSERT_TRUE(WaitForEvent(*source, events, PowerEvent::Kind::ScreensaverRunning, 0));

    const char* const inhibitPath = "/org/freedesktop/PowerManagement/Inhibit";
    const char* const inhibitInterface = "org.freedesktop.PowerManagement.Inhibit";
    inhibited = true;
    powerManagement.Emit(FlagSignal(inhibitPath, inhibitInterface, "HasInhibitChanged", true));
    ASSERT_TRUE(WaitForEvent(*source, events, PowerEvent::Kind::InhibitorHeld, 1));
    inhibited = false;
    powerManagement.Emit(FlagSignal(inhibitPath, inhibitInterface, "HasInhibitChanged", false));
    ASSERT_TRUE(WaitForEvent(*source, events, PowerEvent::Kind::InhibitorHeld, 0));

    // logind's inhibitors count when they block idleness.
    logind.SetInhibitor("sleep", "block");
    source->WaitForEvents(events, 200ms);
    logind.SetInhibitor("shutdown:idle", "delay");
    source->WaitForEvents(events, 200ms);
    EXPECT_EQ(2u, Count(events, PowerEvent::Kind::InhibitorHeld));
    logind.SetInhibitor("sleep:idle", "block");
    EXPECT_TRUE(WaitForEvent(*source, events, PowerEvent::Kind::InhibitorHeld, 1));
}

TEST_F(SystemPowerStateSourceTest, WithoutASystemBusTheDefaultsStayAndItIsLoggedOnce)
{
    ScopedEnvironment noSystemBus;
    noSystemBus.Set("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + TestPaths::MakeTempDir("nobus") + "/none");
    auto source = MakeSource();
    std::vector<PowerEvent> events;
    for (int i = 0; i < 3; ++i)
        source->WaitForEvents(events, 50ms);
    source->Wake();
    source->WaitForEvents(events, 60s);

    for (const PowerEvent& event : events)
    {
        EXPECT_NE(PowerEvent::Kind::PowerSource, event.kind);
        EXPECT_NE(PowerEvent::Kind::SessionLock, event.kind);
    }
    std::lock_guard<std::mutex> lock(m_LogMutex);
    EXPECT_EQ(1, std::count_if(m_Log.begin(), m_Log.end(), [](const std::string& line) {
                  return line.find("no system bus") != std::string::npos;
              }));
}

// Stopped, the source waits no more and connects nothing further: with no
// system bus, no session bus and no X display each part it tried would log
// a line of its own.
TEST_F(SystemPowerStateSourceTest, AStopEndsTheStartAndEveryLaterWait)
{
    ScopedEnvironment nothingThere;
    const std::string none = "unix:path=" + TestPaths::MakeTempDir("nobus") + "/none";
    nothingThere.Set("DBUS_SYSTEM_BUS_ADDRESS", none);
    nothingThere.Set("DBUS_SESSION_BUS_ADDRESS", none);
    nothingThere.Set("DISPLAY", ":9999");
    struct Case
    {
        const char* name;
        bool stopOnFirstLine;
        size_t lines;
    };
    for (const Case& item : {Case{"not stopped", false, 3}, Case{"stopped while it starts", true, 1}})
    {
        SCOPED_TRACE(item.name);
        std::vector<std::string> log;
        SystemPowerStateSource* stoppable = nullptr;
        SystemPowerStateSource source(
            [&](const std::string& line) {
                log.push_back(line);
                if (item.stopOnFirstLine)
                    stoppable->Stop();
            },
            20ms);
        stoppable = &source;
        std::vector<PowerEvent> events;
        source.WaitForEvents(events, 10ms);
        EXPECT_EQ(item.lines, log.size());
        if (!item.stopOnFirstLine)
            continue;
        const auto before = std::chrono::steady_clock::now();
        source.WaitForEvents(events, 60s);
        EXPECT_LT(std::chrono::steady_clock::now() - before, 10s);
        EXPECT_TRUE(events.empty());
    }
}

// A display added while the source waits is reported once.
TEST_F(SystemPowerStateSourceTest, ADisplayAddedIsReportedOnce)
{
    PrivateXServer server{"640x480x24"};
    ASSERT_TRUE(server.Start());
    ScopedEnvironment display;
    display.Set("DISPLAY", server.Name());
    auto source = MakeSource();
    std::vector<PowerEvent> events;
    source->WaitForEvents(events, 50ms);
    ASSERT_EQ(0u, Count(events, PowerEvent::Kind::DisplayChange));

    Display* client = XOpenDisplay(server.Name().c_str());
    ASSERT_NE(nullptr, client);
    XRRMonitorInfo* monitor = XRRAllocateMonitor(client, 0);
    monitor->name = XInternAtom(client, "ADDED", False);
    monitor->width = 320;
    monitor->height = 480;
    XRRSetMonitor(client, DefaultRootWindow(client), monitor);
    XSync(client, False);
    XFree(monitor);
    XCloseDisplay(client);

    EXPECT_TRUE(WaitForEvent(*source, events, PowerEvent::Kind::DisplayChange, 0));
    source->WaitForEvents(events, 100ms);
    EXPECT_EQ(1u, Count(events, PowerEvent::Kind::DisplayChange));
}
