#include "WinPowerManager.h"

#include <atomic>
#include <mutex>

namespace
{
std::atomic<WinPowerManager*> s_Instance{nullptr};
std::mutex s_CreateMutex;
}

WinPowerManager* WinPowerManager::Instance()
{
    if (WinPowerManager* existing = s_Instance.load())
        return existing;
    std::lock_guard<std::mutex> lock(s_CreateMutex);
    if (!s_Instance.load())
        s_Instance = new WinPowerManager();
    return s_Instance.load();
}
