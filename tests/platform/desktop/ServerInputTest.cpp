#include "DesktopConnection.h"
#include "RawKeyReader.h"
#include "ScreenSaverState.h"
#include "XTestDisplay.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace
{
class KeyLog : public RawKeyListener
{
public:
    void OnRawKey(const RawKeyEvent& event) override
    {
        std::lock_guard<std::mutex> guard(m_Mutex);
        m_Events.push_back(event);
        m_Changed.notify_all();
    }

    std::vector<RawKeyEvent> WaitFor(size_t count)
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_Changed.wait_for(lock, std::chrono::seconds(5), [&] { return m_Events.size() >= count; });
        return m_Events;
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::vector<RawKeyEvent> m_Events;
};

using ServerInputTest = XTestDisplay;

TEST_F(ServerInputTest, RawKeysArriveWhateverHasTheFocus)
{
    KeyLog log;
    RawKeyReader reader(log);
    ASSERT_TRUE(reader.Start(ServerName()));
    const KeyCode space = XKeysymToKeycode(m_Display, XK_space);
    const KeyCode a = XKeysymToKeycode(m_Display, XK_a);
    for (const KeyCode key : {space, a})
    {
        XTestFakeKeyEvent(m_Display, key, True, CurrentTime);
        XTestFakeKeyEvent(m_Display, key, False, CurrentTime);
    }
    XSync(m_Display, False);
    const std::vector<RawKeyEvent> events = log.WaitFor(4);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].keycode, space);
    EXPECT_EQ(events[0].keysym, static_cast<unsigned long>(XK_space));
    EXPECT_EQ(events[0].keyCode, 32u);
    EXPECT_TRUE(events[0].pressed);
    EXPECT_FALSE(events[0].repeat);
    EXPECT_FALSE(events[1].pressed);
    EXPECT_EQ(events[2].keyCode, 97u);
    EXPECT_TRUE(events[2].pressed);
    EXPECT_EQ(events[3].keyCode, 97u);
    EXPECT_FALSE(events[3].pressed);

    reader.Stop();
    EXPECT_FALSE(reader.IsRunning());
    XTestFakeKeyEvent(m_Display, a, True, CurrentTime);
    XTestFakeKeyEvent(m_Display, a, False, CurrentTime);
    XSync(m_Display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(log.WaitFor(0).size(), 4u);
}

TEST(RawKeyReader, FailsWithoutDisplay)
{
    KeyLog log;
    RawKeyReader reader(log);
    EXPECT_FALSE(reader.Start(":65002"));
    EXPECT_FALSE(reader.IsRunning());
}

TEST_F(ServerInputTest, ScreenSaverStateOfTheServer)
{
    DesktopConnection connection(ServerName());
    ScreenSaverState state(connection);
    ASSERT_TRUE(connection.HasScreenSaverExtension());

    // Input resets the idle time.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_GE(state.IdleMilliseconds(), 250u);
    XTestFakeRelativeMotionEvent(m_Display, 5, 5, CurrentTime);
    XSync(m_Display, False);
    EXPECT_LT(state.IdleMilliseconds(), 250u);

    // The server's own saver: switched off and back on with its old timeout.
    int timeout = 0;
    int interval = 0;
    int blanking = 0;
    int exposures = 0;
    XSetScreenSaver(m_Display, 300, 0, DefaultBlanking, DefaultExposures);
    XSync(m_Display, False);
    EXPECT_TRUE(state.SystemSaverEnabled());
    EXPECT_TRUE(state.SetSystemSaverEnabled(false));
    EXPECT_FALSE(state.SystemSaverEnabled());
    EXPECT_TRUE(state.SetSystemSaverEnabled(true));
    XGetScreenSaver(m_Display, &timeout, &interval, &blanking, &exposures);
    EXPECT_EQ(timeout, 300);

    EXPECT_FALSE(state.SystemSaverActive());
    XForceScreenSaver(m_Display, ScreenSaverActive);
    XSync(m_Display, False);
    EXPECT_TRUE(state.SystemSaverActive());
    XForceScreenSaver(m_Display, ScreenSaverReset);
    XSync(m_Display, False);
    EXPECT_FALSE(state.SystemSaverActive());

    EXPECT_FALSE(ScreenSaverState::IsRunning());
    state.SetRunning(true);
    EXPECT_TRUE(ScreenSaverState::IsRunning());
    state.SetRunning(false);
    EXPECT_FALSE(ScreenSaverState::IsRunning());
}
} // namespace
