#include "MinidumpWriter.h"

#include "ElfBuildId.h"
#include "MinidumpFile.h"
#include "MinidumpFormat.h"
#include "ProcessMappings.h"
#include "SuspendedThreads.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <filesystem>

#include <cpuid.h>
#include <fcntl.h>
#include <sys/uio.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace
{
// Below the stack pointer a function may keep data without moving it.
constexpr uint64_t kRedZone = 128;
// The part of a stack nearest its pointer that a dump keeps.
constexpr uint64_t kMaxStackSize = 256 * 1024;

struct ThreadEntry
{
    pid_t tid;
    const ThreadRegisters* registers;
};

Minidump::ContextAmd64 ToContext(const ThreadRegisters& source)
{
    Minidump::ContextAmd64 context;
    memset(&context, 0, sizeof(context));
    const user_regs_struct& r = source.regs;
    context.contextFlags = Minidump::kContextAmd64Full;
    context.mxCsr = source.fpregs.mxcsr;
    context.segCs = static_cast<uint16_t>(r.cs);
    context.segDs = static_cast<uint16_t>(r.ds);
    context.segEs = static_cast<uint16_t>(r.es);
    context.segFs = static_cast<uint16_t>(r.fs);
    context.segGs = static_cast<uint16_t>(r.gs);
    context.segSs = static_cast<uint16_t>(r.ss);
    context.eFlags = static_cast<uint32_t>(r.eflags);
    context.rax = r.rax;
    context.rcx = r.rcx;
    context.rdx = r.rdx;
    context.rbx = r.rbx;
    context.rsp = r.rsp;
    context.rbp = r.rbp;
    context.rsi = r.rsi;
    context.rdi = r.rdi;
    context.r8 = r.r8;
    context.r9 = r.r9;
    context.r10 = r.r10;
    context.r11 = r.r11;
    context.r12 = r.r12;
    context.r13 = r.r13;
    context.r14 = r.r14;
    context.r15 = r.r15;
    context.rip = r.rip;
    static_assert(sizeof(context.fltSave) == sizeof(source.fpregs), "FXSAVE area");
    memcpy(context.fltSave, &source.fpregs, sizeof(context.fltSave));
    return context;
}

// As much of [address, address + size) as the process lets us read, from its start.
std::vector<uint8_t> ReadMemory(pid_t pid, uint64_t address, uint64_t size)
{
    std::vector<uint8_t> bytes(size);
    size_t done = 0;
    while (done < size)
    {
        iovec local = {bytes.data() + done, size - done};
        iovec remote = {reinterpret_cast<void*>(address + done), size - done};
        const ssize_t read = process_vm_readv(pid, &local, 1, &remote, 1, 0);
        if (read <= 0)
            break;
        done += static_cast<size_t>(read);
    }
    bytes.resize(done);
    return bytes;
}

// The used part of the stack that holds stackPointer: from just below the
// pointer up to the end of its mapping, at most kMaxStackSize bytes.
std::vector<uint8_t> ReadStack(pid_t pid, uint64_t stackPointer, const ProcessMappings& mappings, uint64_t& start)
{
    start = stackPointer;
    const ProcessMappings::Mapping* mapping = mappings.Find(stackPointer);
    if (!mapping)
        return {};
    const uint64_t below = stackPointer > kRedZone ? (stackPointer - kRedZone) & ~uint64_t(15) : 0;
    start = std::max(mapping->start, below);
    const uint64_t end = std::min(mapping->end, start + kMaxStackSize);
    return ReadMemory(pid, start, end - start);
}

Minidump::SystemInfo MakeSystemInfo(MinidumpFile& file)
{
    Minidump::SystemInfo info;
    memset(&info, 0, sizeof(info));
    info.processorArchitecture = Minidump::kArchitectureAmd64;
    info.platformId = Minidump::kPlatformLinux;
    const long processors = sysconf(_SC_NPROCESSORS_CONF);
    info.numberOfProcessors = static_cast<uint8_t>(std::clamp(processors, 1L, 255L));

    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (__get_cpuid(0, &eax, &ebx, &ecx, &edx))
    {
        info.vendorId[0] = ebx;
        info.vendorId[1] = edx;
        info.vendorId[2] = ecx;
    }
    if (__get_cpuid(1, &eax, &ebx, &ecx, &edx))
    {
        info.versionInformation = eax;
        info.featureInformation = edx;
        unsigned family = (eax >> 8) & 0xf;
        unsigned model = (eax >> 4) & 0xf;
        if (family == 0xf)
            family += (eax >> 20) & 0xff;
        if (family >= 6)
            model |= ((eax >> 16) & 0xf) << 4;
        info.processorLevel = static_cast<uint16_t>(family);
        info.processorRevision = static_cast<uint16_t>((model << 8) | (eax & 0xf));
    }
    if (__get_cpuid(0x80000001, &eax, &ebx, &ecx, &edx))
        info.amdExtendedCpuFeatures = edx;

    utsname system;
    std::string description;
    if (uname(&system) == 0)
    {
        sscanf(system.release, "%u.%u.%u", &info.majorVersion, &info.minorVersion, &info.buildNumber);
        description = std::string(system.release) + " " + system.version + " " + system.machine;
    }
    info.csdVersionRva = file.AppendString(description);
    return info;
}

// A list stream: its count followed by records, returned for filling in.
uint32_t ReserveList(MinidumpFile& file, uint32_t count, size_t recordSize, Minidump::LocationDescriptor& location)
{
    const size_t size = sizeof(uint32_t) + count * recordSize;
    location = {static_cast<uint32_t>(size), file.Reserve(size)};
    file.Put(location.rva, count);
    return location.rva + sizeof(uint32_t);
}

Minidump::LocationDescriptor AppendCvRecord(MinidumpFile& file, const std::string& path)
{
    const std::vector<uint8_t> buildId = ElfBuildId::Read(path);
    if (buildId.empty())
        return {0, 0};
    std::vector<uint8_t> record(sizeof(uint32_t) + buildId.size());
    memcpy(record.data(), &Minidump::kCvSignatureElf, sizeof(uint32_t));
    memcpy(record.data() + sizeof(uint32_t), buildId.data(), buildId.size());
    return {static_cast<uint32_t>(record.size()), file.Append(record.data(), record.size())};
}

// The file gets its name only once it is whole: it is written unnamed in its
// folder and then linked under the name, so that a writer that is killed
// half-way leaves nothing behind. Where the file system has no unnamed files,
// the named file is written and removed again on failure.
bool SaveFile(const std::vector<uint8_t>& bytes, const std::string& path, std::string& error)
{
    const std::string folder = std::filesystem::path(path).parent_path().string();
    int fd = open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    const bool unnamed = fd >= 0;
    if (!unnamed)
        fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
    {
        error = "cannot create " + path + ": " + strerror(errno);
        return false;
    }
    size_t done = 0;
    while (done < bytes.size())
    {
        const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            break;
        done += static_cast<size_t>(written);
    }
    int failure = done < bytes.size() ? (errno ? errno : EIO) : 0;
    bool named = !unnamed;
    if (failure == 0 && unnamed)
    {
        // An existing file of that name is never replaced.
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) != 0)
        {
            error = "cannot create " + path + ": " + strerror(errno);
            close(fd);
            return false;
        }
        named = true;
    }
    if (close(fd) != 0 && failure == 0)
        failure = errno;
    if (failure != 0)
    {
        error = "cannot write " + path + ": " + strerror(failure);
        if (named)
            unlink(path.c_str());
        return false;
    }
    return true;
}
}

MinidumpWriter::MinidumpWriter(const CrashContext& crash)
    : m_crash(crash)
{
}

bool MinidumpWriter::WriteTo(const std::string& path, std::string& error) const
{
    try
    {
        const ProcessMappings mappings = ProcessMappings::Read(m_crash.pid);
        if (mappings.Mappings().empty())
        {
            error = "cannot read the memory mappings of process " + std::to_string(m_crash.pid);
            return false;
        }
        const SuspendedThreads others(m_crash.pid, m_crash.tid);
        std::vector<ThreadEntry> threads = {{m_crash.tid, &m_crash.registers}};
        for (const SuspendedThreads::Thread& thread : others.Threads())
            threads.push_back({thread.tid, &thread.registers});

        MinidumpFile file;
        const uint32_t headerRva = file.Reserve(sizeof(Minidump::Header));
        std::vector<Minidump::Directory> directory;

        // Threads, each with its context and stack; the failing thread first.
        Minidump::LocationDescriptor location;
        uint32_t recordRva =
            ReserveList(file, static_cast<uint32_t>(threads.size()), sizeof(Minidump::Thread), location);
        directory.push_back({Minidump::ThreadListStream, location});
        std::vector<Minidump::MemoryDescriptor> stacks;
        Minidump::LocationDescriptor failingContext = {0, 0};
        for (const ThreadEntry& entry : threads)
        {
            Minidump::Thread thread;
            memset(&thread, 0, sizeof(thread));
            thread.threadId = static_cast<uint32_t>(entry.tid);
            thread.threadContext = {sizeof(Minidump::ContextAmd64), file.Append(ToContext(*entry.registers))};
            uint64_t stackStart = 0;
            const std::vector<uint8_t> stack = ReadStack(m_crash.pid, entry.registers->regs.rsp, mappings, stackStart);
            thread.stack.startOfMemoryRange = stackStart;
            if (!stack.empty())
            {
                thread.stack.memory = {static_cast<uint32_t>(stack.size()), file.Append(stack.data(), stack.size())};
                stacks.push_back(thread.stack);
            }
            if (entry.tid == m_crash.tid)
                failingContext = thread.threadContext;
            file.Put(recordRva, thread);
            recordRva += sizeof(Minidump::Thread);
        }

        recordRva =
            ReserveList(file, static_cast<uint32_t>(stacks.size()), sizeof(Minidump::MemoryDescriptor), location);
        directory.push_back({Minidump::MemoryListStream, location});
        for (const Minidump::MemoryDescriptor& stack : stacks)
        {
            file.Put(recordRva, stack);
            recordRva += sizeof(stack);
        }

        Minidump::ExceptionStreamRecord exception;
        memset(&exception, 0, sizeof(exception));
        exception.threadId = static_cast<uint32_t>(m_crash.tid);
        exception.exceptionRecord.exceptionCode = m_crash.exceptionCode;
        exception.exceptionRecord.exceptionFlags = m_crash.exceptionFlags;
        exception.exceptionRecord.exceptionAddress = m_crash.exceptionAddress;
        exception.threadContext = failingContext;
        directory.push_back({Minidump::ExceptionStream, {sizeof(exception), file.Append(exception)}});

        const std::vector<ProcessMappings::Module> modules = mappings.Modules();
        recordRva = ReserveList(file, static_cast<uint32_t>(modules.size()), sizeof(Minidump::Module), location);
        directory.push_back({Minidump::ModuleListStream, location});
        for (const ProcessMappings::Module& source : modules)
        {
            Minidump::Module module;
            memset(&module, 0, sizeof(module));
            module.baseOfImage = source.base;
            module.sizeOfImage = static_cast<uint32_t>(std::min<uint64_t>(source.size, UINT32_MAX));
            module.moduleNameRva = file.AppendString(source.path);
            module.cvRecord = AppendCvRecord(file, source.path);
            file.Put(recordRva, module);
            recordRva += sizeof(Minidump::Module);
        }

        const Minidump::SystemInfo systemInfo = MakeSystemInfo(file);
        directory.push_back({Minidump::SystemInfoStream, {sizeof(systemInfo), file.Append(systemInfo)}});

        const uint32_t directoryRva = file.Append(directory.data(), directory.size() * sizeof(Minidump::Directory));
        Minidump::Header header;
        memset(&header, 0, sizeof(header));
        header.signature = Minidump::kSignature;
        header.version = Minidump::kVersion;
        header.numberOfStreams = static_cast<uint32_t>(directory.size());
        header.streamDirectoryRva = directoryRva;
        header.timeDateStamp = static_cast<uint32_t>(time(nullptr));
        file.Put(headerRva, header);
        return SaveFile(file.Bytes(), path, error);
    }
    catch (const std::exception& failure)
    {
        error = std::string("cannot assemble the dump: ") + failure.what();
        return false;
    }
}
