#include "WinHTTPClient.h"

#include "CurlLibrary.h"

#include <algorithm>
#include <system_error>

namespace
{
const char* const kUserAgent = "LumerantNotifier";
// As the system's HTTP stack would: give up a connection after 60 s and a
// transfer that has stalled for 30 s.
const long kConnectTimeoutSeconds = 60;
const long kStallSeconds = 30;

bool IsAcceptedStatus(long status)
{
    return status == 200 || status == 202;
}
}

struct CurlCallbacks
{
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* client)
    {
        return static_cast<WinHTTPClient*>(client)->DeliverHeaderLine(data, size * count) ? size * count : 0;
    }
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* client)
    {
        return static_cast<WinHTTPClient*>(client)->DeliverBody(data, size * count) ? size * count : 0;
    }
    static int OnProgress(void* client, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
    {
        return static_cast<WinHTTPClient*>(client)->m_cancel ? 1 : 0;
    }
};

WinHTTPClient::WinHTTPClient()
{
    m_receiveBuffer.reserve(kReceiveBufferSize);
}

WinHTTPClient::~WinHTTPClient()
{
    CloseRequest();
    if (m_session)
        Curl()->EasyCleanup(m_session);
}

void WinHTTPClient::SetServerOptions(const ServerOptions& options)
{
    m_options = options;
}

void WinHTTPClient::CloseRequest()
{
    if (m_worker.joinable())
    {
        m_cancel = true;
        if (m_worker.get_id() == std::this_thread::get_id())
            m_worker.detach();
        else
            m_worker.join();
        m_cancel = false;
    }
    // Both exist only once the library is loaded.
    if (m_headers)
        Curl()->SlistFreeAll(m_headers);
    m_headers = nullptr;
    if (m_url)
        Curl()->UrlCleanup(m_url);
    m_url = nullptr;
}

bool WinHTTPClient::Request(const std::string& host, const std::string& path, const std::string& extraHeaders,
                            Listener* listener, bool async)
{
    CloseRequest();
    m_body.clear();
    return Start(host, path, extraHeaders, listener, async);
}

bool WinHTTPClient::Post(const std::string& host, const std::string& path, const std::string& extraHeaders,
                         const std::string& body, Listener* listener)
{
    CloseRequest();
    m_body = body;
    return Start(host, path, extraHeaders, listener, true);
}

bool WinHTTPClient::Start(const std::string& host, const std::string& path, const std::string& extraHeaders,
                          Listener* listener, bool async)
{
    if (!listener)
        return false;
    m_listener = listener;
    m_async = async;

    const CurlLibrary* curl = Curl();
    if (!m_session && curl)
        m_session = curl->EasyInit();
    std::uint32_t error = m_session ? Prepare(host, path, extraHeaders) : std::uint32_t(CURLE_FAILED_INIT);
    if (error == 0 && async)
    {
        try
        {
            m_worker = std::thread([this] { Perform(); });
            return true;
        }
        catch (const std::system_error&)
        {
            error = CURLE_FAILED_INIT;
        }
    }
    if (error != 0)
    {
        listener->OnRequestCompleted(error);
        return false;
    }
    return Perform() == 0;
}

std::uint32_t WinHTTPClient::Prepare(const std::string& host, const std::string& path,
                                     const std::string& extraHeaders)
{
    if (host.empty())
        return CURLE_URL_MALFORMAT;
    const std::string::size_type queryStart = path.find('?');
    const CurlLibrary& curl = *Curl();
    m_url = curl.Url();
    if (!m_url)
        return CURLE_OUT_OF_MEMORY;
    const std::string port = std::to_string(m_options.port);
    if (curl.UrlSet(m_url, CURLUPART_SCHEME, "https", 0) != CURLUE_OK ||
        curl.UrlSet(m_url, CURLUPART_HOST, host.c_str(), 0) != CURLUE_OK ||
        curl.UrlSet(m_url, CURLUPART_PORT, port.c_str(), 0) != CURLUE_OK ||
        curl.UrlSet(m_url, CURLUPART_PATH, path.substr(0, queryStart).c_str(), 0) != CURLUE_OK ||
        (queryStart != std::string::npos &&
         curl.UrlSet(m_url, CURLUPART_QUERY, path.substr(queryStart + 1).c_str(), 0) != CURLUE_OK))
        return CURLE_URL_MALFORMAT;

    // Always from the origin server, never from a cache on the way.
    m_headers = curl.SlistAppend(m_headers, "Cache-Control: no-cache");
    m_headers = curl.SlistAppend(m_headers, "Pragma: no-cache");
    // No "Expect: 100-continue" round trip before a body.
    if (!m_body.empty())
        m_headers = curl.SlistAppend(m_headers, "Expect:");
    std::string::size_type start = 0;
    while (start < extraHeaders.size())
    {
        std::string::size_type end = extraHeaders.find("\r\n", start);
        if (end == std::string::npos)
            end = extraHeaders.size();
        if (end > start)
            m_headers = curl.SlistAppend(m_headers, extraHeaders.substr(start, end - start).c_str());
        start = end + 2;
    }

    CURL* session = m_session;
    curl.EasyReset(session);
    curl.EasySetopt(session, CURLOPT_CURLU, m_url);
    curl.EasySetopt(session, CURLOPT_PROTOCOLS_STR, "https");
    if (m_body.empty())
    {
        curl.EasySetopt(session, CURLOPT_HTTPGET, 1L);
    }
    else
    {
        curl.EasySetopt(session, CURLOPT_POSTFIELDS, m_body.data());
        curl.EasySetopt(session, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_body.size()));
    }
    curl.EasySetopt(session, CURLOPT_USERAGENT, kUserAgent);
    curl.EasySetopt(session, CURLOPT_HTTPHEADER, m_headers);
    curl.EasySetopt(session, CURLOPT_SSL_VERIFYPEER, 1L);
    curl.EasySetopt(session, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!m_options.caFile.empty())
        curl.EasySetopt(session, CURLOPT_CAINFO, m_options.caFile.c_str());
    curl.EasySetopt(session, CURLOPT_NOSIGNAL, 1L);
    curl.EasySetopt(session, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    curl.EasySetopt(session, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl.EasySetopt(session, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    curl.EasySetopt(session, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    curl.EasySetopt(session, CURLOPT_HEADERFUNCTION, &CurlCallbacks::OnHeader);
    curl.EasySetopt(session, CURLOPT_HEADERDATA, this);
    curl.EasySetopt(session, CURLOPT_WRITEFUNCTION, &CurlCallbacks::OnBody);
    curl.EasySetopt(session, CURLOPT_WRITEDATA, this);
    curl.EasySetopt(session, CURLOPT_XFERINFOFUNCTION, &CurlCallbacks::OnProgress);
    curl.EasySetopt(session, CURLOPT_XFERINFODATA, this);
    curl.EasySetopt(session, CURLOPT_NOPROGRESS, 0L);
    return 0;
}

std::uint32_t WinHTTPClient::Perform()
{
    m_sent = false;
    m_refusedStatus = 0;
    const CURLcode result = Curl()->EasyPerform(m_session);
    if (m_cancel)
        return CURLE_ABORTED_BY_CALLBACK;
    std::uint32_t code = 0;
    if (m_refusedStatus != 0)
        code = static_cast<std::uint32_t>(m_refusedStatus);
    else if (result != CURLE_OK)
        code = static_cast<std::uint32_t>(result);
    m_listener->OnRequestCompleted(code);
    return code;
}

bool WinHTTPClient::DeliverHeaderLine(const char* line, std::size_t size)
{
    if (m_cancel)
        return false;
    if (!m_sent)
    {
        // The first line of the answer: the request is out.
        m_sent = true;
        m_listener->OnRequestSent();
    }
    const bool blank = (size == 2 && line[0] == '\r' && line[1] == '\n') || (size == 1 && line[0] == '\n');
    if (!blank)
        return true;
    long status = 0;
    Curl()->EasyGetinfo(m_session, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200)
        return true; // an interim answer; the real one follows
    m_listener->OnResponseReceived();
    if (m_async && !IsAcceptedStatus(status))
    {
        m_refusedStatus = status;
        return false;
    }
    return true;
}

bool WinHTTPClient::DeliverBody(const char* data, std::size_t size)
{
    if (m_cancel)
        return false;
    const std::size_t chunk = m_async ? kReceiveBufferSize : size;
    for (std::size_t offset = 0; offset < size; offset += chunk)
    {
        const std::size_t length = std::min(chunk, size - offset);
        m_receiveBuffer.assign(data + offset, data + offset + length);
        m_listener->OnDataReceived(m_receiveBuffer);
    }
    return true;
}
