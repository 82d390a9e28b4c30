#pragma once

#include <string>

typedef struct x509_st X509;
typedef struct evp_pkey_st EVP_PKEY;

// A certificate authority made for one test, and a server certificate it
// signed for 127.0.0.1 and localhost. The authority's certificate is written
// to CaFile() for the client under test to trust.
class TestCertificates
{
public:
    explicit TestCertificates(const std::string& folder);
    ~TestCertificates();
    TestCertificates(const TestCertificates&) = delete;
    TestCertificates& operator=(const TestCertificates&) = delete;

    const std::string& CaFile() const { return m_caFile; }
    X509* ServerCertificate() const { return m_serverCertificate; }
    EVP_PKEY* ServerKey() const { return m_serverKey; }

private:
    EVP_PKEY* m_caKey = nullptr;
    X509* m_caCertificate = nullptr;
    EVP_PKEY* m_serverKey = nullptr;
    X509* m_serverCertificate = nullptr;
    std::string m_caFile;
};
