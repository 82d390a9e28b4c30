#pragma once

#include "HTTPClient.h"

#include <fstream>
#include <string>

// Writes the body of the answer into a file, replacing what it held.
class HTTPFileClient : public HTTPClient
{
public:
    explicit HTTPFileClient(std::string destination);
    ~HTTPFileClient() override;

    void OnResponseReceived() override;
    void OnDataReceived(const std::vector<std::uint8_t>& buffer) override;
    void OnRequestCompleted(std::uint32_t errorCode) override;

private:
    std::string m_destination;
    std::ofstream m_file;
};
