#include "AlternateSignalStack.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>

namespace
{
constexpr size_t kMinimumSize = 64 * 1024;
}

AlternateSignalStack::AlternateSignalStack()
{
    stack_t current;
    if (sigaltstack(nullptr, &current) != 0 || !(current.ss_flags & SS_DISABLE))
        return;
    const size_t size = std::max<size_t>(SIGSTKSZ, kMinimumSize);
    void* memory = malloc(size);
    if (!memory)
        return;
    stack_t ours = {};
    ours.ss_sp = memory;
    ours.ss_size = size;
    if (sigaltstack(&ours, nullptr) != 0)
    {
        free(memory);
        return;
    }
    m_memory = memory;
}

AlternateSignalStack::~AlternateSignalStack()
{
    stack_t current;
    if (!m_memory || sigaltstack(nullptr, &current) != 0 || current.ss_sp != m_memory)
        return;
    stack_t off = {};
    off.ss_flags = SS_DISABLE;
    if (sigaltstack(&off, nullptr) == 0)
        free(m_memory);
}
