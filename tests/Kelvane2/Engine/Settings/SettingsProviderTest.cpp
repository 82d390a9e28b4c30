#include "SettingsObserver.h"
#include "SettingsProvider.h"

#include <MemorySettings.h>

#include <gtest/gtest.h>

#include <map>

namespace
{

class Recorder : public SettingsObserver
{
public:
    Recorder(SettingsProvider* settings, std::string name, std::vector<std::string>& log)
        : SettingsObserver(settings), m_Name(std::move(name)), m_Log(log)
    {
    }
    void SettingsChanged(const std::string& key) override
    {
        m_Log.push_back(m_Name + ":" + key);
        if (m_RemoveOnNotify)
            m_Settings->RemoveObserver(this, key);
    }
    bool m_RemoveOnNotify = false;

private:
    std::string m_Name;
    std::vector<std::string>& m_Log;
};
}

TEST(SettingsProvider, NotifiesInRegistrationOrderAndOnRequest)
{
    MemorySettings settings(MemorySettings::Notify::OnChange);
    std::vector<std::string> log;
    Recorder a(&settings, "a", log), b(&settings, "b", log);

    settings.AddObserver(&b, "ShowFPS", false);
    settings.AddObserver(&a, "ShowFPS", true);
    settings.AddObserver(&a, "MonitorSelection", false);
    EXPECT_EQ(log, (std::vector<std::string>{"a:ShowFPS"}));

    log.clear();
    settings.SetBool("ShowFPS", true);
    settings.SetBool("ShowFPS", true); // unchanged: nobody hears it
    settings.SetInt("MonitorSelection", 2);
    EXPECT_EQ(log, (std::vector<std::string>{"b:ShowFPS", "a:ShowFPS", "a:MonitorSelection"}));
}

TEST(SettingsProvider, RemovesByKeyOrEverywhereAndOnDestruction)
{
    MemorySettings settings(MemorySettings::Notify::OnChange);
    std::vector<std::string> log;
    Recorder a(&settings, "a", log);
    settings.AddObserver(&a, "K1", false);
    settings.AddObserver(&a, "K1", false);
    settings.AddObserver(&a, "K2", false);

    settings.RemoveObserver(&a, "K1");
    EXPECT_EQ(settings.ObserverCount("K1"), 0u);
    EXPECT_EQ(settings.ObserverCount("K2"), 1u);
    EXPECT_FALSE(settings.HasObservers("K1")) << "a key whose last observer went";
    EXPECT_TRUE(settings.HasObservers("K2"));
    EXPECT_FALSE(settings.HasObservers("K3"));

    {
        Recorder gone(&settings, "gone", log);
        settings.AddObserver(&gone, "K2", false);
        EXPECT_EQ(settings.ObserverCount("K2"), 2u);
    }
    EXPECT_EQ(settings.ObserverCount("K2"), 1u);
    settings.RemoveObserver(&a, "");
    EXPECT_EQ(settings.ObserverCount("K2"), 0u);
}

TEST(SettingsProvider, ObserverMayUnregisterWhileNotified)
{
    MemorySettings settings(MemorySettings::Notify::OnChange);
    std::vector<std::string> log;
    Recorder a(&settings, "a", log), b(&settings, "b", log);
    a.m_RemoveOnNotify = true;
    settings.AddObserver(&a, "K", false);
    settings.AddObserver(&b, "K", false);

    settings.SetInt("K", 1);
    settings.SetInt("K", 2);
    EXPECT_EQ(log, (std::vector<std::string>{"a:K", "b:K", "b:K"}));
}
