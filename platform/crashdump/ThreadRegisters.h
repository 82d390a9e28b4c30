#pragma once

#if !defined(__x86_64__)
#error "crash dumps are written for x86-64 processes only"
#endif

#include <sys/user.h>
#include <ucontext.h>

// The registers of one thread as ptrace reports them: the general registers
// and the FXSAVE area of the floating-point and vector registers.
struct ThreadRegisters
{
    user_regs_struct regs;
    user_fpregs_struct fpregs;

    // The registers of a signal's context (async-signal-safe).
    static ThreadRegisters FromSignalContext(const ucontext_t& context);
};
