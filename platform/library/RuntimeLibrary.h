#pragma once

#include <dlfcn.h>

#include <atomic>
#include <mutex>

// A shared library the program loads when it first needs it rather than when
// it starts, as a table of its entry points. The library stays loaded for the
// life of the process, as a linked one would.
namespace RuntimeLibrary
{
// Points entry at the library's symbol of that name; false when it has none.
template <typename Function>
bool Bind(void* library, const char* name, Function& entry)
{
    entry = reinterpret_cast<Function>(dlsym(library, name));
    return entry != nullptr;
}

// The table of the library fileName, loaded and bound by bind on the first
// call (from any thread; calls meanwhile wait for it). Null when the library
// is missing or bind fails; the next call tries again. One table per type.
template <typename Entries>
const Entries* Load(const char* fileName, bool (*bind)(void* library, Entries& entries))
{
    static Entries s_entries;
    static std::atomic<bool> s_bound{false};
    static std::mutex s_mutex;
    if (s_bound.load(std::memory_order_acquire))
        return &s_entries;
    std::lock_guard<std::mutex> lock(s_mutex);
    if (s_bound.load(std::memory_order_relaxed))
        return &s_entries;
    void* library = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (!library || !bind(library, s_entries))
        return nullptr;
    s_bound.store(true, std::memory_order_release);
    return &s_entries;
}
}
