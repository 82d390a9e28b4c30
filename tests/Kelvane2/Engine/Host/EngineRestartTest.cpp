// Starting the engine again and again in one process, as scene switches do:
// each start makes a new root, what a start loads must not be loaded anew by
// the next, and no start has other threads write to the engine's log.
#include "HostTestSupport.h"

#include <DebugLines.h>
#include <SceneHarness.h>

#include <OgreLogManager.h>

#include <elf.h>
#include <link.h>

#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace
{
// The loaded objects that take static thread-local storage: the C library
// cannot fully reuse that storage once such an object is unloaded, so
// loading one anew at every start uses it up after a few hundred starts.
std::set<std::string> StaticTlsObjects()
{
    std::set<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            for (int i = 0; i < info->dlpi_phnum; ++i)
            {
                if (info->dlpi_phdr[i].p_type != PT_DYNAMIC)
                    continue;
                const auto* entry = reinterpret_cast<const ElfW(Dyn)*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
                for (; entry->d_tag != DT_NULL; ++entry)
                {
                    if (entry->d_tag == DT_FLAGS && (entry->d_un.d_val & DF_STATIC_TLS))
                        static_cast<std::set<std::string>*>(data)->insert(info->dlpi_name);
                }
            }
            return 0;
        },
        &names);
    return names;
}

// The objects with static thread-local storage that one start of the engine
// loads anew.
std::set<std::string> StaticTlsObjectsLoadedByAStart()
{
    const std::set<std::string> before = StaticTlsObjects();
    SceneHarness harness(new TestApplication(TestSceneOptions()));
    EXPECT_TRUE(harness.Init());
    std::set<std::string> loaded;
    for (const std::string& name : StaticTlsObjects())
    {
        if (!before.count(name))
            loaded.insert(name);
    }
    return loaded;
}

// The lines that threads other than the one that made it wrote to the
// engine's log while it listened.
class ForeignLogLines : public Ogre::LogListener
{
public:
    void messageLogged(const Ogre::String& message, Ogre::LogMessageLevel, bool, const Ogre::String&, bool&) override
    {
        if (std::this_thread::get_id() == m_Owner)
            return;
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Lines.push_back(message);
    }

    std::vector<std::string> Lines() const
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Lines;
    }

private:
    const std::thread::id m_Owner = std::this_thread::get_id();
    mutable std::mutex m_Mutex;
    std::vector<std::string> m_Lines;
};

std::string Joined(const std::set<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += name + " ";
    return text;
}
}

TEST(EngineRestartTest, LaterStartsKeepTheGlLibrariesOfTheFirst)
{
    EnterTestWorkingFolder();
    const std::set<std::string> first = StaticTlsObjectsLoadedByAStart();
    StaticTlsObjectsLoadedByAStart();
    const std::set<std::string> third = StaticTlsObjectsLoadedByAStart();
    // What a later start loads again is only the driver, which GLX loads for each display connection. (An
    // earlier test in this process may have made the first start already, so the first can be as small.)
    for (const std::string& name : third)
        EXPECT_NE(name.find("/dri/"), std::string::npos)
            << name << " is loaded again\nfirst start: " << Joined(first) << "\nthird start: " << Joined(third);
    EXPECT_LE(third.size(), first.size());
}

// Debug views draw into a list shared by the whole process: what one scene
// drew there goes with it, and the memory with it.
TEST(EngineRestartTest, TheNextStartFindsNoDebugLinesOfTheLast)
{
    EnterTestWorkingFolder();
    {
        SceneHarness harness(new TestApplication(TestSceneOptions()));
        ASSERT_TRUE(harness.Init());
        DebugLines::Shared().AddSphere(Ogre::Vector3::ZERO, 1.0f, Ogre::ColourValue::White);
    }
    EXPECT_EQ(0u, DebugLines::Shared().GetSegments().capacity());
}

// The engine's log takes no lock: only the thread that starts the engine may
// write to it, from the engine's start to its end (when the engine's own
// threads, had it started any, would have written their last lines).
TEST(EngineRestartTest, OnlyTheStartingThreadWritesToTheEngineLog)
{
    EnterTestWorkingFolder();
    // The start takes the log it finds; its end deletes it.
    Ogre::LogManager* logs = Ogre::LogManager::getSingletonPtr();
    if (!logs)
        logs = new Ogre::LogManager();
    if (!logs->getDefaultLog())
        logs->createLog("wallpaper.log", true, false, true);
    ForeignLogLines foreign;
    logs->getDefaultLog()->addListener(&foreign);
    {
        SceneHarness harness(new TestApplication(TestSceneOptions()));
        ASSERT_TRUE(harness.Init());
    }
    ASSERT_EQ(Ogre::LogManager::getSingletonPtr(), nullptr) << "the end of the engine deletes its log";
    EXPECT_EQ(foreign.Lines(), std::vector<std::string>());
}
