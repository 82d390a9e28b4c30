#include "WinHTTPPostClient.h"

WinHTTPPostClient::WinHTTPPostClient(const std::string& host, const WinHTTPClient::ServerOptions& options)
    : m_host(host)
{
    m_client.SetServerOptions(options);
}

bool WinHTTPPostClient::Request(const std::string& path, const std::string& extraHeaders, const std::string& body,
                                WinHTTPClient::Listener* listener)
{
    return m_client.Post(m_host, "/" + path, extraHeaders, body, listener);
}
