// What the program costs while it waits: with the main window shown and no
// scene, nothing wakes the process on a timer of its own.

#include "WindowTest.h"

#include <PrivateServerMonitors.h>

#include <QDir>
#include <QEventLoop>

#include <map>

namespace
{
// Voluntary context switches of each thread of this process so far, by
// thread id: each one is a wait that ended, so a thread that nothing wakes
// adds none, however loaded the machine is.
std::map<QString, qint64> WakeUpsByThread()
{
    std::map<QString, qint64> wakeUps;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    {
        QFile status(tasks.filePath(task + QStringLiteral("/status")));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        QString name;
        for (const QByteArray& line : status.readAll().split('\n'))
        {
            if (line.startsWith("Name:"))
                name = QString::fromUtf8(line.mid(5).trimmed());
            else if (line.startsWith("voluntary_ctxt_switches:"))
                wakeUps[task + ' ' + name] = line.mid(24).trimmed().toLongLong();
        }
    }
    return wakeUps;
}

// Runs the GUI thread's events for the time, waking for nothing else.
void RunEventsFor(std::chrono::milliseconds time)
{
    QEventLoop loop;
    QTimer::singleShot(time, &loop, &QEventLoop::quit);
    loop.exec();
}

using IdleProcessTest = WindowTest;
}

TEST_F(IdleProcessTest, AShownWindowWithoutASceneLetsTheProcessSleep)
{
    // Other tests' windows on a shared display would wake the process too.
    if (!OnPrivateServer())
        return RunOnPrivateServer({{0, 0, 1280, 720}});
    Build();
    ShowWindow();
    WireScreensaverController();
    ASSERT_EQ(ScreensaverController::None, Controller()->GetState());
    // Only the program's threads count: the test's analytics server, which
    // looks for connections twenty times a second, goes first.
    m_Analytics.reset();
    // The first paints and the start-up's own work end first.
    RunEventsFor(std::chrono::milliseconds(1000));

    const std::chrono::seconds measured(5);
    const std::map<QString, qint64> before = WakeUpsByThread();
    RunEventsFor(measured);
    const std::map<QString, qint64> after = WakeUpsByThread();

    qint64 total = 0;
    QStringList threads;
    for (const auto& [thread, count] : after)
    {
        const auto earlier = before.find(thread);
        const qint64 added = count - (earlier == before.end() ? 0 : earlier->second);
        total += added;
        if (added > 0)
            threads << thread + QStringLiteral(": ") + QString::number(added);
    }
    EXPECT_LT(total, 20 * measured.count()) << threads.join(QStringLiteral(", ")).toStdString();
}
