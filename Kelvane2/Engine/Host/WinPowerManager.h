#pragma once

#include "SysPowerManager.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>

class PowerStateSource;
struct PowerEvent;

// The process-wide power manager, created on first use and stopped when the
// process exits. Its notification thread takes the changes of a state source
// (the machine's own for the instance) and publishes them in the atomic fields.
class WinPowerManager : public SysPowerManager
{
public:
    static WinPowerManager* Instance();
    // Where every manager's log lines go: the engine log, which a scene host
    // names when it is made (the program itself has no engine until then);
    // nowhere while null.
    using LogFunction = void (*)(const std::string& line);
    static std::atomic<LogFunction> s_Log;

    // A manager of its own on the given source (tests; Instance uses the
    // machine's). Starts the notification thread; a thread that cannot be
    // started raises std::system_error. Reads screensaverWasActive.
    explicit WinPowerManager(std::unique_ptr<PowerStateSource> source, Clock clock = Clock());
    // Stops and joins the notification thread, then writes
    // screensaverWasActive back to the system.
    ~WinPowerManager() override;

    // False while the monitor is off, the session is locked, another screen
    // saver runs or another program's window is full screen in front. Called
    // by the render thread for every frame.
    bool IsRenderingAllowed() override;
    // False while another screen saver runs, a full-screen window is in front,
    // a program inhibits the screen saver, the session is locked, or within
    // the grace after a resume.
    bool CanStartScreensaver() override;

    std::atomic<bool> screensaverRunning{false};
    std::atomic<bool> fullscreenActive{false};
    std::atomic<bool> inhibitorHeld{false};

    // The desktop host's part in lock and unlock, run on the notification
    // thread after onSessionLock: on lock it forgets the cached wallpaper
    // parent; on unlock it finds it again and re-creates missing containers.
    // On a display change, before onDisplayChange, it keeps the desktop
    // window at the size of the virtual screen.
    Callback onDesktopLock;
    Callback onDesktopUnlock;
    Callback onDesktopDisplayChange;

private:
    void Run();
    void Handle(const PowerEvent& event);

    std::unique_ptr<PowerStateSource> m_Source;
    std::atomic<bool> m_Stop{false};
    // What IsRenderingAllowed saw last, so that each change is logged once.
    std::atomic<unsigned> m_SeenScreensaver{0};
    std::atomic<unsigned> m_SeenNotificationState{5};
    std::atomic<unsigned> m_SeenExecutionState{0};
    std::thread m_Thread;
};
