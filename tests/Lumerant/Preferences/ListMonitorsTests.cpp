// The display choices: the two whole-desktop entries, then one name per
// monitor of the X server.

#include "ListMonitors.h"

#include "PrivateServerMonitors.h"

#include <gtest/gtest.h>

namespace
{
void ExpectWholeDesktopEntriesThenNames(const QStringList& monitors)
{
    ASSERT_GE(monitors.size(), 2);
    EXPECT_EQ("All monitors (span mode)", monitors[0]);
    EXPECT_EQ("All monitors (clone mode)", monitors[1]);
    for (int i = 2; i < monitors.size(); ++i)
        EXPECT_FALSE(monitors[i].isEmpty()) << "monitor " << i - 2 << " has a name";
}
}

TEST(ListMonitors, OneDisplayGivesThreeEntries)
{
    const QStringList monitors = ListMonitors();
    EXPECT_EQ(3, monitors.size()) << monitors.join(", ").toStdString();
    ExpectWholeDesktopEntriesThenNames(monitors);
}

TEST(ListMonitors, EachRandrMonitorGetsAnEntry)
{
    if (!OnPrivateServer())
        return RunOnPrivateServer({{0, 0, 640, 720}, {640, 0, 640, 720}});
    const QStringList monitors = ListMonitors();
    EXPECT_EQ(4, monitors.size()) << monitors.join(", ").toStdString();
    ExpectWholeDesktopEntriesThenNames(monitors);
}
