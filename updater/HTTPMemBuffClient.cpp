#include "HTTPMemBuffClient.h"

HTTPMemBuffClient::~HTTPMemBuffClient()
{
    CloseRequest();
}

void HTTPMemBuffClient::OnResponseReceived()
{
    m_body.clear();
}

void HTTPMemBuffClient::OnDataReceived(const std::vector<std::uint8_t>& buffer)
{
    m_body.insert(m_body.end(), buffer.begin(), buffer.end());
}
