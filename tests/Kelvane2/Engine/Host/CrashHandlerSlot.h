#pragma once

#include <ExceptionHandlerHolder.h>

#include <atomic>
#include <memory>

// Puts a crash-report handler that counts the dumps asked of it into the
// process-wide slot (or empties the slot) for as long as it lives, then
// leaves the slot as it found it.
class CrashHandlerSlot
{
public:
    explicit CrashHandlerSlot(bool installed = true) : m_Previous(std::move(GetExceptionHandlerHolder()))
    {
        if (installed)
            GetExceptionHandlerHolder() = std::make_unique<CountingHandler>(dumps);
    }
    ~CrashHandlerSlot() { GetExceptionHandlerHolder() = std::move(m_Previous); }
    CrashHandlerSlot(const CrashHandlerSlot&) = delete;
    CrashHandlerSlot& operator=(const CrashHandlerSlot&) = delete;

    std::atomic<int> dumps{0};

private:
    class CountingHandler : public CrashExceptionHandler
    {
    public:
        explicit CountingHandler(std::atomic<int>& count) : m_Count(count) {}
        bool WriteMinidumpForException() override
        {
            ++m_Count;
            return true;
        }

    private:
        std::atomic<int>& m_Count;
    };

    std::unique_ptr<CrashExceptionHandler> m_Previous;
};
