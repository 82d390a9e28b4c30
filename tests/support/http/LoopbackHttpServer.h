#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class TestCertificates;
typedef struct ssl_ctx_st SSL_CTX;

struct HttpRequest
{
    std::string method;
    std::string target;
    std::map<std::string, std::string> headers; // names in lower case
    std::string body;

    std::string Header(const std::string& lowerCaseName) const;
};

struct HttpResponse
{
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
};

// An HTTP/1.1 server on 127.0.0.1 (a free port) for tests, plain or over TLS
// with a test certificate. It answers one request per connection, one
// connection at a time, with what the handler returns, and records every
// request it has read (bodies by Content-Length, "Expect: 100-continue"
// honoured). Replies can be held back, for a client that must wait.
class LoopbackHttpServer
{
public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;

    explicit LoopbackHttpServer(Handler handler);
    LoopbackHttpServer(Handler handler, const TestCertificates& certificates);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int Port() const { return m_port; }
    std::vector<HttpRequest> Requests() const;
    // Connections accepted so far, whether or not a request came over them.
    size_t Connections() const { return m_connections; }

    // From now on each reply waits, its request read and recorded, until
    // ReleaseReplies; the server's end releases it too (unsent).
    void HoldReplies();
    void ReleaseReplies();

    // A handler that answers each target from a table (404 for others).
    static Handler Files(std::map<std::string, HttpResponse> files);

private:
    void Start();
    void Serve();
    void HandleConnection(int fd);

    Handler m_handler;
    SSL_CTX* m_tls = nullptr;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<size_t> m_connections{0};
    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_holding = false;
    std::vector<HttpRequest> m_requests;
    std::thread m_thread;
};
