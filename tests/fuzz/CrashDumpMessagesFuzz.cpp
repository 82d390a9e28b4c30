// Messages on the crash-dump channel as any process of the user could send
// them. The input is a sequence of packets, each a 16-bit little-endian
// length and that many bytes (the last one cut at the input's end), sent on
// one connection to a running server; the server answers every packet or
// closes the connection, and never stops serving.
#include "FuzzFolder.h"

#include <CrashDumpSocket.h>
#include <CrashGenerationServer.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <unistd.h>

namespace
{
class QuietListener : public CrashGenerationServer::Listener
{
public:
    void OnClientConnected(const CrashClient&) override {}
    void OnClientDumpRequest(const CrashClient&, const std::string&) override {}
    void OnDumpFailed(const CrashClient&, const std::string&) override {}
    void OnClientExited(const CrashClient&) override {}
    void OnQuitRequested() override {}
};

// A server on a socket of its own, started once for the process.
struct Channel
{
    Channel()
        : folder("crash-channel")
        , server(folder.PathOf("crash"), folder.GetPath(), listener)
    {
        if (!server.Start())
            std::abort();
    }

    FuzzFolder folder;
    QuietListener listener;
    CrashGenerationServer server;
};

// Longer than any answer: a server that neither answers nor closes hangs.
constexpr int kAnswerTimeoutMs = 10000;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Channel* const channel = new Channel();
    const int fd = CrashDumpSocket::Connect(channel->folder.PathOf("crash").c_str());
    if (fd < 0)
        std::abort();
    for (size_t at = 0; at + 2 <= size;)
    {
        const size_t length = data[at] | (size_t(data[at + 1]) << 8);
        at += 2;
        const size_t sent = std::min(length, size - at);
        if (!CrashDumpSocket::Send(fd, data + at, sent))
            break;
        at += sent;
        std::vector<uint8_t> answer(256);
        const long received = CrashDumpSocket::Receive(fd, answer.data(), answer.size(), kAnswerTimeoutMs);
        if (received == 0)
            break;
        if (received < 0)
            __builtin_trap();
    }
    close(fd);
    return 0;
}
