#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

typedef void CURL;
struct Curl_URL;
struct curl_slist;

// Carries one HTTPS GET at a time and reports its progress to a listener,
// on the calling thread (synchronous) or on a worker thread of its own
// (asynchronous). Certificates are always verified.
class WinHTTPClient
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void OnRequestSent() = 0;
        virtual void OnResponseReceived() = 0;
        virtual void OnDataReceived(const std::vector<std::uint8_t>& buffer) = 0;
        // 0 is success. Nothing more is heard of the request afterwards; the
        // client is not touched after this call returns.
        virtual void OnRequestCompleted(std::uint32_t errorCode) = 0;
    };

    struct ServerOptions
    {
        long port = 443;
        // Certificate authorities trusted instead of the system's; empty: the system's.
        std::string caFile;
    };

    static const std::size_t kReceiveBufferSize = 8192;

    WinHTTPClient();
    ~WinHTTPClient();
    WinHTTPClient(const WinHTTPClient&) = delete;
    WinHTTPClient& operator=(const WinHTTPClient&) = delete;

    // For the requests that follow.
    void SetServerOptions(const ServerOptions& options);

    // GET of path (with any query) from host. Synchronous: every status
    // completes with 0 and delivers its body; true when it completed with 0.
    // Asynchronous: only 200 and 202 succeed, bodies arrive in chunks of at
    // most 8192 bytes; true when the request was started. Failures to start
    // reach the listener's OnRequestCompleted too. extraHeaders: lines
    // separated by CR LF.
    bool Request(const std::string& host, const std::string& path, const std::string& extraHeaders,
                 Listener* listener, bool async);
    // Asynchronous POST of body (a GET when body is empty), as Request.
    bool Post(const std::string& host, const std::string& path, const std::string& extraHeaders,
              const std::string& body, Listener* listener);

    // Ends the current request (an asynchronous one is cancelled without
    // further notice to its listener).
    void CloseRequest();

private:
    bool Start(const std::string& host, const std::string& path, const std::string& extraHeaders, Listener* listener,
               bool async);
    std::uint32_t Prepare(const std::string& host, const std::string& path, const std::string& extraHeaders);
    std::uint32_t Perform();
    bool DeliverHeaderLine(const char* line, std::size_t size);
    bool DeliverBody(const char* data, std::size_t size);

    friend struct CurlCallbacks;

    CURL* m_session = nullptr;
    Curl_URL* m_url = nullptr;
    curl_slist* m_headers = nullptr;
    Listener* m_listener = nullptr;
    // The body of a POST; the transfer reads it in place.
    std::string m_body;
    std::vector<std::uint8_t> m_receiveBuffer;
    ServerOptions m_options;
    bool m_async = false;
    bool m_sent = false;
    long m_refusedStatus = 0;
    std::atomic<bool> m_cancel{false};
    std::thread m_worker;
};
