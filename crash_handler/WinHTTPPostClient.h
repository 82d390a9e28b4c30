#pragma once

#include "WinHTTPClient.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

// The crash handler's form of the companion HTTP client: one asynchronous
// HTTPS request at a time to one host, POST with a body (GET without one),
// reported to a WinHTTPClient::Listener on a worker thread. Only 200 and 202
// succeed; bodies arrive in chunks of at most 8192 bytes. Certificates are
// always verified.
class WinHTTPPostClient
{
public:
    WinHTTPPostClient(const std::string& host, const WinHTTPClient::ServerOptions& options);
    // Cancels a request still running (without telling its listener) and waits for its thread.
    ~WinHTTPPostClient();
    WinHTTPPostClient(const WinHTTPPostClient&) = delete;
    WinHTTPPostClient& operator=(const WinHTTPPostClient&) = delete;

    // path: with any query, without the leading slash; extraHeaders: lines
    // separated by CR LF. True when the request was started; a request that
    // cannot be started is completed at once on the calling thread.
    bool Request(const std::string& path, const std::string& extraHeaders, const std::string& body,
                 WinHTTPClient::Listener* listener);

private:
    void Finish();
    std::string Url(const std::string& path) const;
    void Perform();
    bool OnHeaderLine(const char* line, std::size_t size);
    bool OnBody(const char* data, std::size_t size);

    friend struct PostClientCallbacks;

    const std::string m_host;
    const WinHTTPClient::ServerOptions m_options;
    WinHTTPClient::Listener* m_listener = nullptr;
    std::string m_body;
    std::vector<std::uint8_t> m_receiveBuffer;
    void* m_session = nullptr;
    void* m_headers = nullptr;
    bool m_sent = false;
    long m_refusedStatus = 0;
    std::atomic<bool> m_cancel{false};
    std::thread m_worker;
};
