#include "WinHTTPPostClient.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <system_error>

#include <curl/curl.h>

namespace
{
const char* const kUserAgent = "LumerantNotifier";
const long kConnectTimeoutSeconds = 60;
const long kStallSeconds = 30;

curl_slist* HeaderList(const std::string& extraHeaders)
{
    // Always from the origin server; and no "Expect: 100-continue" round trip.
    curl_slist* list = curl_slist_append(nullptr, "Cache-Control: no-cache");
    list = curl_slist_append(list, "Pragma: no-cache");
    list = curl_slist_append(list, "Expect:");
    for (std::string::size_type start = 0; start < extraHeaders.size();)
    {
        const std::string::size_type end = std::min(extraHeaders.find("\r\n", start), extraHeaders.size());
        if (end > start)
            list = curl_slist_append(list, extraHeaders.substr(start, end - start).c_str());
        start = end + 2;
    }
    return list;
}
}

struct PostClientCallbacks
{
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* client)
    {
        return static_cast<WinHTTPPostClient*>(client)->OnHeaderLine(data, size * count) ? size * count : 0;
    }
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* client)
    {
        return static_cast<WinHTTPPostClient*>(client)->OnBody(data, size * count) ? size * count : 0;
    }
    static int OnProgress(void* client, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
    {
        return static_cast<WinHTTPPostClient*>(client)->m_cancel ? 1 : 0;
    }
};

WinHTTPPostClient::WinHTTPPostClient(const std::string& host, const WinHTTPClient::ServerOptions& options)
    : m_host(host)
    , m_options(options)
{
    m_receiveBuffer.reserve(WinHTTPClient::kReceiveBufferSize);
}

WinHTTPPostClient::~WinHTTPPostClient()
{
    m_cancel = true;
    Finish();
    if (m_session)
        curl_easy_cleanup(static_cast<CURL*>(m_session));
}

void WinHTTPPostClient::Finish()
{
    if (m_worker.joinable())
    {
        if (m_worker.get_id() == std::this_thread::get_id())
            m_worker.detach();
        else
            m_worker.join();
    }
    curl_slist_free_all(static_cast<curl_slist*>(m_headers));
    m_headers = nullptr;
    m_body.clear();
}

std::string WinHTTPPostClient::Url(const std::string& path) const
{
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), &curl_url_cleanup);
    const std::string::size_type queryStart = path.find('?');
    const std::string port = std::to_string(m_options.port);
    char* text = nullptr;
    if (!url || m_host.empty() || curl_url_set(url.get(), CURLUPART_SCHEME, "https", 0) != CURLUE_OK ||
        curl_url_set(url.get(), CURLUPART_HOST, m_host.c_str(), 0) != CURLUE_OK ||
        curl_url_set(url.get(), CURLUPART_PORT, port.c_str(), 0) != CURLUE_OK ||
        curl_url_set(url.get(), CURLUPART_PATH, ("/" + path.substr(0, queryStart)).c_str(), 0) != CURLUE_OK ||
        (queryStart != std::string::npos &&
         curl_url_set(url.get(), CURLUPART_QUERY, path.substr(queryStart + 1).c_str(), 0) != CURLUE_OK) ||
        curl_url_get(url.get(), CURLUPART_URL, &text, 0) != CURLUE_OK)
        return std::string();
    const std::string result = text;
    curl_free(text);
    return result;
}

bool WinHTTPPostClient::Request(const std::string& path, const std::string& extraHeaders, const std::string& body,
                                WinHTTPClient::Listener* listener)
{
    if (!listener)
        return false;
    Finish();
    m_listener = listener;
    m_body = body;

    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    if (!m_session)
        m_session = curl_easy_init();
    CURL* session = static_cast<CURL*>(m_session);
    const std::string url = Url(path);
    if (!session || url.empty())
    {
        listener->OnRequestCompleted(session ? CURLE_URL_MALFORMAT : CURLE_FAILED_INIT);
        return false;
    }
    m_headers = HeaderList(extraHeaders);
    curl_easy_reset(session);
    curl_easy_setopt(session, CURLOPT_URL, url.c_str());
    curl_easy_setopt(session, CURLOPT_PROTOCOLS_STR, "https");
    if (m_body.empty())
    {
        curl_easy_setopt(session, CURLOPT_HTTPGET, 1L);
    }
    else
    {
        curl_easy_setopt(session, CURLOPT_POSTFIELDS, m_body.data());
        curl_easy_setopt(session, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_body.size()));
    }
    curl_easy_setopt(session, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(session, CURLOPT_HTTPHEADER, m_headers);
    curl_easy_setopt(session, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(session, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!m_options.caFile.empty())
        curl_easy_setopt(session, CURLOPT_CAINFO, m_options.caFile.c_str());
    curl_easy_setopt(session, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(session, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    curl_easy_setopt(session, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(session, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    curl_easy_setopt(session, CURLOPT_HEADERFUNCTION, &PostClientCallbacks::OnHeader);
    curl_easy_setopt(session, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(session, CURLOPT_WRITEFUNCTION, &PostClientCallbacks::OnBody);
    curl_easy_setopt(session, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(session, CURLOPT_XFERINFOFUNCTION, &PostClientCallbacks::OnProgress);
    curl_easy_setopt(session, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(session, CURLOPT_NOPROGRESS, 0L);
    try
    {
        m_worker = std::thread(&WinHTTPPostClient::Perform, this);
    }
    catch (const std::system_error&)
    {
        listener->OnRequestCompleted(CURLE_FAILED_INIT);
        return false;
    }
    return true;
}

void WinHTTPPostClient::Perform()
{
    m_sent = false;
    m_refusedStatus = 0;
    const CURLcode result = curl_easy_perform(static_cast<CURL*>(m_session));
    if (m_cancel)
        return;
    std::uint32_t code = 0;
    if (m_refusedStatus != 0)
        code = static_cast<std::uint32_t>(m_refusedStatus);
    else if (result != CURLE_OK)
        code = static_cast<std::uint32_t>(result);
    m_listener->OnRequestCompleted(code);
}

bool WinHTTPPostClient::OnHeaderLine(const char* line, std::size_t size)
{
    if (m_cancel)
        return false;
    if (!m_sent)
    {
        m_sent = true;
        m_listener->OnRequestSent();
    }
    const bool blank = (size == 2 && line[0] == '\r' && line[1] == '\n') || (size == 1 && line[0] == '\n');
    if (!blank)
        return true;
    long status = 0;
    curl_easy_getinfo(static_cast<CURL*>(m_session), CURLINFO_RESPONSE_CODE, &status);
    if (status < 200)
        return true; // an interim answer; the real one follows
    m_listener->OnResponseReceived();
    if (status != 200 && status != 202)
    {
        m_refusedStatus = status;
        return false;
    }
    return true;
}

bool WinHTTPPostClient::OnBody(const char* data, std::size_t size)
{
    if (m_cancel)
        return false;
    for (std::size_t offset = 0; offset < size; offset += WinHTTPClient::kReceiveBufferSize)
    {
        const std::size_t length = std::min(WinHTTPClient::kReceiveBufferSize, size - offset);
        m_receiveBuffer.assign(data + offset, data + offset + length);
        m_listener->OnDataReceived(m_receiveBuffer);
    }
    return true;
}
