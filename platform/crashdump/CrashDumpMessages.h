#pragma once

#include "ThreadRegisters.h"

#include <cstddef>
#include <cstdint>

// The messages of the crash-dump channel, a local sequenced-packet socket:
// one message per packet, fixed layouts, both ends run as the same user on
// the same machine.
//
// A client registers once (Register, answered by Registered) and keeps the
// connection open; it asks for a dump of itself with DumpRequest, answered by
// DumpAnswer once the dump is written. The connection's end tells the server
// that the client has exited. The program that started the crash handler may
// end it with Quit on a connection of its own.
namespace CrashDumpMessages
{
constexpr uint32_t kMagic = 0x4c43444d;
constexpr size_t kTextSize = 64; // name and value of a custom entry, NUL-terminated UTF-8
constexpr size_t kMaxCustomEntries = 8;

enum class Type : uint32_t
{
    Register = 1,
    Registered = 2,
    DumpRequest = 3,
    DumpAnswer = 4,
    Quit = 5,
};

struct Header
{
    uint32_t magic;
    Type type;
};

struct CustomEntry
{
    char name[kTextSize];
    char value[kTextSize];
};

struct Register
{
    Header header;
    uint32_t entryCount;
    CustomEntry entries[kMaxCustomEntries];
};

struct Registered
{
    Header header;
};

struct DumpRequest
{
    Header header;
    int32_t threadId;          // the crashing thread
    uint32_t exceptionCode;    // the signal, or Minidump::kDumpRequested
    uint32_t exceptionFlags;   // the signal's si_code
    uint64_t exceptionAddress; // the faulting address
    ThreadRegisters registers; // of the crashing thread at the fault
};

struct DumpAnswer
{
    Header header;
    uint32_t written;
};

struct Quit
{
    Header header;
};

// The largest message; a packet of another size than its type's is refused.
constexpr size_t kMaxMessageSize = sizeof(DumpRequest) > sizeof(Register) ? sizeof(DumpRequest) : sizeof(Register);
}
