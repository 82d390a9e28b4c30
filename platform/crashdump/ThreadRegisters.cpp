#include "ThreadRegisters.h"

#include <cstring>

ThreadRegisters ThreadRegisters::FromSignalContext(const ucontext_t& context)
{
    ThreadRegisters out;
    std::memset(&out, 0, sizeof(out));
    const greg_t* g = context.uc_mcontext.gregs;
    out.regs.r8 = g[REG_R8];
    out.regs.r9 = g[REG_R9];
    out.regs.r10 = g[REG_R10];
    out.regs.r11 = g[REG_R11];
    out.regs.r12 = g[REG_R12];
    out.regs.r13 = g[REG_R13];
    out.regs.r14 = g[REG_R14];
    out.regs.r15 = g[REG_R15];
    out.regs.rdi = g[REG_RDI];
    out.regs.rsi = g[REG_RSI];
    out.regs.rbp = g[REG_RBP];
    out.regs.rbx = g[REG_RBX];
    out.regs.rdx = g[REG_RDX];
    out.regs.rax = g[REG_RAX];
    out.regs.rcx = g[REG_RCX];
    out.regs.rsp = g[REG_RSP];
    out.regs.rip = g[REG_RIP];
    out.regs.eflags = g[REG_EFL];
    // cs, gs and fs share one slot, 16 bits each.
    const unsigned long long segments = static_cast<unsigned long long>(g[REG_CSGSFS]);
    out.regs.cs = segments & 0xffff;
    out.regs.gs = (segments >> 16) & 0xffff;
    out.regs.fs = (segments >> 32) & 0xffff;
    if (context.uc_mcontext.fpregs)
    {
        static_assert(sizeof(out.fpregs) == sizeof(*context.uc_mcontext.fpregs), "FXSAVE layout");
        std::memcpy(&out.fpregs, context.uc_mcontext.fpregs, sizeof(out.fpregs));
    }
    return out;
}
