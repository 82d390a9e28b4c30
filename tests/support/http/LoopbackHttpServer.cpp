#include "LoopbackHttpServer.h"

#include "TestCertificates.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <sstream>
#include <stdexcept>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/ssl.h>

namespace
{
const int kReceiveTimeoutSeconds = 10;

// One accepted connection, plain or TLS.
class Connection
{
public:
    Connection(int fd, SSL_CTX* tls) : m_fd(fd)
    {
        if (!tls)
            return;
        m_ssl = SSL_new(tls);
        SSL_set_fd(m_ssl, fd);
        if (SSL_accept(m_ssl) != 1)
            m_failed = true;
    }
    ~Connection()
    {
        if (m_ssl)
        {
            if (!m_failed)
                SSL_shutdown(m_ssl);
            SSL_free(m_ssl);
        }
        close(m_fd);
    }

    bool Ok() const { return !m_failed; }

    // Up to size bytes; 0 at the end or on failure.
    size_t Read(char* data, size_t size)
    {
        if (m_ssl)
        {
            const int read = SSL_read(m_ssl, data, static_cast<int>(size));
            return read > 0 ? static_cast<size_t>(read) : 0;
        }
        const ssize_t read = recv(m_fd, data, size, 0);
        return read > 0 ? static_cast<size_t>(read) : 0;
    }

    void Write(const std::string& data)
    {
        size_t done = 0;
        while (done < data.size())
        {
            const size_t left = data.size() - done;
            const long written = m_ssl ? SSL_write(m_ssl, data.data() + done, static_cast<int>(left))
                                       : send(m_fd, data.data() + done, left, MSG_NOSIGNAL);
            if (written <= 0)
                return;
            done += static_cast<size_t>(written);
        }
    }

private:
    int m_fd;
    SSL* m_ssl = nullptr;
    bool m_failed = false;
};

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string Trim(const std::string& text)
{
    const auto begin = text.find_first_not_of(" \t");
    const auto end = text.find_last_not_of(" \t\r");
    return begin == std::string::npos ? std::string() : text.substr(begin, end - begin + 1);
}

const char* Reason(int status)
{
    switch (status)
    {
    case 200:
        return "OK";
    case 202:
        return "Accepted";
    case 204:
        return "No Content";
    case 206:
        return "Partial Content";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

// Reads the head; false when the connection ended first.
bool ReadHead(Connection& connection, std::string& head, std::string& rest)
{
    std::string data;
    char buffer[4096];
    std::string::size_type end;
    while ((end = data.find("\r\n\r\n")) == std::string::npos)
    {
        const size_t read = connection.Read(buffer, sizeof(buffer));
        if (read == 0)
            return false;
        data.append(buffer, read);
        // A request line starts with its method; anything else (a TLS handshake
        // sent to the plain server) is turned away at once rather than waiting
        // for a head that never comes.
        if (data[0] < 'A' || data[0] > 'Z')
            return false;
    }
    head = data.substr(0, end);
    rest = data.substr(end + 4);
    return true;
}

HttpRequest ParseHead(const std::string& head)
{
    HttpRequest request;
    std::istringstream lines(head);
    std::string line;
    std::getline(lines, line);
    std::istringstream requestLine(line);
    requestLine >> request.method >> request.target;
    while (std::getline(lines, line))
    {
        const auto colon = line.find(':');
        if (colon != std::string::npos)
            request.headers[Lower(Trim(line.substr(0, colon)))] = Trim(line.substr(colon + 1));
    }
    return request;
}
}

std::string HttpRequest::Header(const std::string& lowerCaseName) const
{
    const auto found = headers.find(lowerCaseName);
    return found == headers.end() ? std::string() : found->second;
}

LoopbackHttpServer::LoopbackHttpServer(Handler handler) : m_handler(std::move(handler))
{
    Start();
}

LoopbackHttpServer::LoopbackHttpServer(Handler handler, const TestCertificates& certificates)
    : m_handler(std::move(handler))
{
    m_tls = SSL_CTX_new(TLS_server_method());
    if (!m_tls || SSL_CTX_use_certificate(m_tls, certificates.ServerCertificate()) != 1 ||
        SSL_CTX_use_PrivateKey(m_tls, certificates.ServerKey()) != 1)
        throw std::runtime_error("loopback server: TLS set-up failed");
    Start();
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_released.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    if (m_listener >= 0)
        close(m_listener);
    SSL_CTX_free(m_tls);
}

void LoopbackHttpServer::Start()
{
    m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (m_listener < 0 || bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        listen(m_listener, 16) != 0 || getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("loopback server: cannot listen");
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { Serve(); });
}

std::vector<HttpRequest> LoopbackHttpServer::Requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

void LoopbackHttpServer::HoldReplies()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_holding = true;
}

void LoopbackHttpServer::ReleaseReplies()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_holding = false;
    }
    m_released.notify_all();
}

LoopbackHttpServer::Handler LoopbackHttpServer::Files(std::map<std::string, HttpResponse> files)
{
    return [files = std::move(files)](const HttpRequest& request) {
        const auto found = files.find(request.target);
        if (found != files.end())
            return found->second;
        HttpResponse missing;
        missing.status = 404;
        missing.body = "<html>not found</html>";
        return missing;
    };
}

void LoopbackHttpServer::Serve()
{
    // A client that leaves before the answer is written (a program ending)
    // must not end the test: TLS writes to its socket fail with EPIPE instead.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    while (!m_stop)
    {
        pollfd waiting{m_listener, POLLIN, 0};
        if (poll(&waiting, 1, 50) <= 0)
            continue;
        const int fd = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        ++m_connections;
        timeval timeout{kReceiveTimeoutSeconds, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
        HandleConnection(fd);
    }
}

void LoopbackHttpServer::HandleConnection(int fd)
{
    Connection connection(fd, m_tls);
    std::string head;
    std::string body;
    if (!connection.Ok() || !ReadHead(connection, head, body))
        return;
    HttpRequest request = ParseHead(head);
    if (Lower(request.Header("expect")) == "100-continue")
        connection.Write("HTTP/1.1 100 Continue\r\n\r\n");
    const size_t length = std::strtoul(request.Header("content-length").c_str(), nullptr, 10);
    char buffer[4096];
    while (body.size() < length)
    {
        const size_t read = connection.Read(buffer, sizeof(buffer));
        if (read == 0)
            break;
        body.append(buffer, read);
    }
    request.body = body;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.push_back(request);
    }

    const HttpResponse response = m_handler(request);
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_released.wait(lock, [this] { return !m_holding || m_stop; });
        if (m_stop)
            return;
    }
    std::string out = "HTTP/1.1 " + std::to_string(response.status) + " " + Reason(response.status) + "\r\n";
    for (const auto& header : response.headers)
        out += header.first + ": " + header.second + "\r\n";
    if (response.status != 204)
        out += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    if (response.status != 204)
        out += response.body;
    connection.Write(out);
}
