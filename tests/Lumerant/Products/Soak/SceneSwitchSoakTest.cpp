// A playlist cycles through the scenes all day in one process: after any
// number of switches the program holds what the current scene needs and
// nothing more. Every scene host the wallpaper factory knows, in turn, for
// three rounds, each switched to through the real controller, played until
// its scene has faded in (its update and draw ran) and switched away, to the
// test scene: what the process holds while the test scene plays is taken
// after every scene, so that what a scene leaves behind is the difference
// from the test scene before it. Every later round must end where round one
// ended (round one meets every first use: caches, pools, the sound device);
// a count that grows fails and names the scenes that left most of it in the
// last round, and the names it gained. The allocated and the resident memory
// are held to their bounds as well, with what every host start leaves in
// libraries outside the program allowed for.
#include "ResourceSnapshot.h"

#include "Lumerant/TestSupport/FactorySceneTest.h"

#include <ScopedEnvironment.h>
#include <WallpaperFactory.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr int kRounds = 3;
// The scene the test switches to after every other: small, quick to load, the same every time.
const char* const kProbeClass = "TestSceneWallpaper";

// What a host start leaves allocated outside the program for good, on
// average: SDL's input method (up to about 47 KB a start) and the frame
// buffer configurations that the engine's render system lists from GLX
// (about 10 KB) came to about 13 KB a start over the soak's rounds (1.2 MB
// for a round's 94 starts). A scene that leaves a 1280x720 window's depth
// buffer behind (3.6 MB a run) goes beyond the allowance in round two.
constexpr long kStartLeftoverKB = 16;
// The pages those leftovers keep resident: small blocks of many threads'
// arenas, each holding its page, came to about 50 KB a start (4.5 to 5.4 MB
// for a round's 94 starts). The freed memory that the allocator kept
// resident in its thread arenas went beyond it in round two (13 to 54 MB).
constexpr long kStartResidentLeftoverKB = 64;

// Growth over round one that is no leftover, after the given host starts
// since round one's end: the memory of a process that loads a few hundred
// megabytes a round moves by a few megabytes with the allocator's and the GL
// driver's bookkeeping; everything counted must come back exactly.
long Allowance(const std::string& figure, long starts)
{
    const long perStart = figure == "resident KB"    ? kStartResidentLeftoverKB
                          : figure == "allocated KB" ? kStartLeftoverKB
                                                     : -1;
    return perStart < 0 ? 0 : 2 * 1024 + starts * perStart;
}

// What the process held while the test scene played after the scene of the class.
struct AfterScene
{
    std::string className;
    ResourceSnapshot held;
};
using Round = std::vector<AfterScene>;

class SceneSwitchSoakTest : public FactorySceneTest
{
protected:
    void SetUp() override
    {
        // OpenAL Soft mixes for no device: every scene's sounds take their
        // sources as on a desktop (it reads the variable once, at its first use).
        m_Audio.Set("ALSOFT_DRIVERS", "null");
        FactorySceneTest::SetUp();
    }

    // Switches to the product (the first starts at once) and waits until its
    // scene has faded in and the faders are gone.
    static void Play(const PSProductPtr& product)
    {
        ASSERT_TRUE(Controller()->OnNextProductChanged(product)) << "state " << Controller()->GetState();
        // A guard against a scene that never shows, as in the factory's smoke test.
        ASSERT_TRUE(Spin(
            [&product] {
                LMScreensaver* host = Controller()->GetScreensaver();
                return Controller()->GetState() == ScreensaverController::Playing && host->GetProduct() == product &&
                       host->m_RenderingStarted;
            },
            180s))
            << "state " << Controller()->GetState();
        // The faders of the switch go as the program's event loop lets them go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static ResourceSnapshot Held() { return ResourceSnapshot::Take(Controller()->GetScreensaver()->m_FrameMutex); }

    ScopedEnvironment m_Audio;
};

// What each scene of the round left behind of the figure: the test scene's
// figure after it less the test scene's figure before it.
std::vector<std::pair<long, std::string>> LeftBehind(const ResourceSnapshot& before, const Round& round,
                                                     const std::string& figure)
{
    std::vector<std::pair<long, std::string>> left;
    long previous = before.Figure(figure);
    for (const AfterScene& after : round)
    {
        const long now = after.held.Figure(figure);
        if (now > previous)
            left.emplace_back(now - previous, after.className);
        previous = now;
    }
    std::sort(left.rbegin(), left.rend());
    left.resize(std::min<size_t>(left.size(), 5));
    return left;
}

// Empty when every later round ends within the figure's allowance of round
// one's end; else what grew, the scenes that left most of it in the last
// round and the names it gained.
std::string GrowthBeyondAllowance(const std::vector<Round>& rounds, const std::string& figure)
{
    const ResourceSnapshot& firstEnd = rounds[0].back().held;
    for (size_t round = 1; round < rounds.size(); ++round)
    {
        const ResourceSnapshot& end = rounds[round].back().held;
        const long growth = end.Figure(figure) - firstEnd.Figure(figure);
        // Each scene of a round and the test scene after it start a host each.
        const long starts = static_cast<long>(2 * round * rounds[round].size());
        const long allowance = Allowance(figure, starts);
        if (growth <= allowance)
            continue;
        std::ostringstream message;
        message << figure << " grew by " << growth << " (allowed " << allowance << ") from the end of round 1 "
                << "to the end of round " << round + 1 << "; the scenes that left most of it in round "
                << rounds.size() << ":";
        for (const auto& [left, scene] : LeftBehind(rounds[rounds.size() - 2].back().held, rounds.back(), figure))
            message << "\n  " << scene << ": +" << left;
        const std::vector<std::string> gained = end.NamesBeyond(firstEnd, figure);
        for (size_t i = 0; i < std::min<size_t>(gained.size(), 10); ++i)
            message << "\n  gained " << gained[i];
        return message.str();
    }
    return std::string();
}
}

TEST_F(SceneSwitchSoakTest, LaterRoundsOfEverySceneEndWhereRoundOneEnded)
{
    PSProductPtr probe;
    std::vector<PSProductPtr> products;
    std::vector<std::string> classNames;
    for (const auto& entry : WallpaperFactory::Classes())
    {
        const PSProductPtr product = ProductOnItsKit(static_cast<int>(products.size()) + 1, entry.first);
        if (entry.first == kProbeClass)
        {
            probe = product;
            continue;
        }
        classNames.push_back(entry.first);
        products.push_back(product);
    }
    ASSERT_TRUE(probe) << kProbeClass << " is among the factory's hosts";
    Play(probe);
    ASSERT_FALSE(HasFatalFailure());

    std::vector<Round> rounds(kRounds);
    for (int number = 1; number <= kRounds; ++number)
    {
        Round& round = rounds[number - 1];
        const auto roundStart = std::chrono::steady_clock::now();
        for (size_t index = 0; index < products.size(); ++index)
        {
            SCOPED_TRACE(classNames[index] + ", round " + std::to_string(number));
            const auto start = std::chrono::steady_clock::now();
            Play(products[index]);
            Play(probe);
            if (HasFatalFailure())
                return;
            ResourceSnapshot held = Held();
            // Only the rounds' ends keep their names: the figures of the rounds to come count what is kept.
            if (index + 1 < products.size())
                held.DropNames();
            std::printf("round %d %-28s %4.1f s  resident %7ld KB  allocated %7ld KB  threads %3ld  files %3ld  "
                        "sources %3ld\n",
                        number, classNames[index].c_str(),
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                        held.Figure("resident KB"), held.Figure("allocated KB"), held.Figure("threads"),
                        held.Figure("open files"), held.Figure("OpenAL sources"));
            std::fflush(stdout);
            round.push_back({classNames[index], std::move(held)});
        }
        std::printf("round %d took %.0f s\n", number,
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - roundStart).count());
    }

    std::set<std::string> figures;
    for (const Round& round : rounds)
    {
        for (const AfterScene& after : round)
        {
            for (const auto& figure : after.held.Figures())
                figures.insert(figure.first);
        }
    }
    for (const std::string& figure : figures)
    {
        const std::string growth = GrowthBeyondAllowance(rounds, figure);
        if (!growth.empty())
            ADD_FAILURE() << growth;
    }
}
