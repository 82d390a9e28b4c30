#include "SharedRandomEngine.h"
#include "SharedRandomHold.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <random>
#include <thread>

// Draws and reseeds under a hold, nested holds among them, keep the
// generator's seeded sequence, and the hold leaves the generator free again.
TEST(SharedRandomHold, DrawsAndReseedsUnderAHoldKeepTheSequence)
{
    SharedRandomEngine engine(42u);
    std::mt19937 reference(42u);
    EXPECT_EQ(reference(), engine());
    {
        const SharedRandomHold hold(engine);
        EXPECT_EQ(reference(), engine());
        {
            const SharedRandomHold inner(engine);
            EXPECT_EQ(reference(), engine());
        }
        EXPECT_EQ(reference(), engine()) << "the inner hold's end leaves the outer one";
        engine.seed(7u);
        reference.seed(7u);
        EXPECT_EQ(reference(), engine());
    }
    EXPECT_EQ(reference(), engine());
    std::thread other([&engine, &reference] { EXPECT_EQ(reference(), engine()); });
    other.join();
}

// Another thread's draw waits for the hold to end and takes the next value.
TEST(SharedRandomHold, AnotherThreadsDrawWaitsForTheHoldToEnd)
{
    SharedRandomEngine engine(42u);
    std::mt19937 reference(42u);
    std::atomic<bool> drawn{false};
    SharedRandomEngine::result_type otherValue = 0;
    std::thread other;
    {
        const SharedRandomHold hold(engine);
        other = std::thread([&] {
            otherValue = engine();
            drawn = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(drawn) << "drew while the generator was held";
        EXPECT_EQ(reference(), engine());
        EXPECT_EQ(reference(), engine());
    }
    other.join();
    EXPECT_TRUE(drawn);
    EXPECT_EQ(reference(), otherValue);
}
