#include "Lumerant/TestSupport/MessageCapture.h"

#include <gtest/gtest.h>

#include <QDebug>

#include <atomic>
#include <thread>
#include <vector>

// Engine lines reach the Qt log from the render and load threads while the
// GUI thread logs too: the capture keeps every message and reads stay whole.
TEST(MessageCapture, KeepsEveryMessageOfThreadsLoggingAtOnce)
{
    MessageCapture capture;
    const int kThreads = 4;
    const int kMessages = 5000;
    std::atomic<int> finished{0};
    std::vector<std::thread> threads;
    for (int thread = 0; thread < kThreads; ++thread)
    {
        threads.emplace_back([thread, &finished] {
            for (int i = 0; i < kMessages; ++i)
                qDebug().noquote() << "thread" << thread << "line" << i;
            ++finished;
        });
    }
    int reads = 0;
    while (finished < kThreads)
    {
        MessageCapture::Containing({QStringLiteral("line")});
        ++reads;
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(MessageCapture::Messages().size(), kThreads * kMessages) << reads << " reads meanwhile";
}
