// The crash filters of the engine's threads: a dump through the installed
// crash-report handler, then the end of the thread or of the process.
#include "CrashHandlerSlot.h"

#include <ThreadCrashFilter.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

TEST(ThreadCrashFilterTest, AnEndingWorkerWritesOneDumpAndTheProgramGoesOn)
{
    struct Case
    {
        const char* name;
        bool installed;
        bool throws;
        int dumps;
    };
    const Case cases[] = {
        {"a throwing body with a handler", true, true, 1},
        {"a throwing body without a handler", false, true, 0},
        {"a body that ends normally", true, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CrashHandlerSlot slot(c.installed);
        bool before = false;
        bool after = false;
        bool ranToItsEnd = false;
        std::thread worker([&]() {
            ranToItsEnd = RunEndingOnCrash([&]() {
                before = true;
                if (c.throws)
                    throw std::runtime_error("worker failed");
            });
            after = true;
        });
        worker.join();
        EXPECT_TRUE(before);
        EXPECT_TRUE(after) << "the call returns to the thread";
        EXPECT_EQ(!c.throws, ranToItsEnd);
        EXPECT_EQ(c.dumps, slot.dumps.load());
    }
}

TEST(ThreadCrashFilterTest, AThreadTheProgramNeedsEndsTheProcess)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(RunWithCrashFilter([]() { throw std::runtime_error("render thread failed"); }), "");
}
