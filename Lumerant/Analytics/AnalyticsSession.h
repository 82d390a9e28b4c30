#pragma once

#include <QTimer>

#include <memory>

// The run's analytics session: from its creation at start-up its timer
// reports a "supportSession" event every 30 minutes; its end at shut-down
// sends the close event. One per process. GUI thread only.
class AnalyticsSession
{
public:
    static constexpr int kSupportSessionInterval = 1800000;

    // Creates and starts the session on the first call.
    static AnalyticsSession* Instance();
    // Whether a session runs.
    static bool Exists();
    // Stops the timer, sends "ApplicationEnd" (waiting up to 3 s) and deletes the session.
    static void End();

    const QTimer* GetTimer() const { return m_Timer.get(); }

private:
    AnalyticsSession();

    std::unique_ptr<QTimer> m_Timer;
};

// Queues the half-hourly "supportSession" event.
void SendSupportSessionEvent();
