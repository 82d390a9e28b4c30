#include "TestCertificates.h"

#include <cstdio>
#include <memory>
#include <stdexcept>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace
{
const long kValidSeconds = 24 * 60 * 60;

void Require(bool ok, const char* what)
{
    if (!ok)
        throw std::runtime_error(std::string("test certificates: ") + what);
}

EVP_PKEY* MakeKey()
{
    EVP_PKEY* key = EVP_EC_gen("P-256");
    Require(key != nullptr, "key generation failed");
    return key;
}

void AddExtension(X509* certificate, X509* issuer, int nid, const char* value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    Require(extension != nullptr, "bad extension");
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

X509* MakeCertificate(const char* commonName, long serial, EVP_PKEY* key, X509* issuer, EVP_PKEY* issuerKey)
{
    X509* certificate = X509_new();
    Require(certificate != nullptr, "out of memory");
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), serial);
    X509_gmtime_adj(X509_getm_notBefore(certificate), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate), kValidSeconds);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1,
                               -1, 0);
    X509_set_issuer_name(certificate, X509_get_subject_name(issuer ? issuer : certificate));
    X509* signer = issuer ? issuer : certificate;
    AddExtension(certificate, signer, NID_subject_key_identifier, "hash");
    if (issuer)
    {
        AddExtension(certificate, signer, NID_authority_key_identifier, "keyid");
        AddExtension(certificate, signer, NID_basic_constraints, "critical,CA:FALSE");
        AddExtension(certificate, signer, NID_key_usage, "critical,digitalSignature");
        AddExtension(certificate, signer, NID_ext_key_usage, "serverAuth");
        AddExtension(certificate, signer, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    }
    else
    {
        AddExtension(certificate, signer, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(certificate, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    }
    Require(X509_sign(certificate, issuerKey, EVP_sha256()) > 0, "signing failed");
    return certificate;
}
}

TestCertificates::TestCertificates(const std::string& folder) : m_caFile(folder + "/test-ca.pem")
{
    m_caKey = MakeKey();
    m_caCertificate = MakeCertificate("Lumerant Test CA", 1, m_caKey, nullptr, m_caKey);
    m_serverKey = MakeKey();
    m_serverCertificate = MakeCertificate("127.0.0.1", 2, m_serverKey, m_caCertificate, m_caKey);

    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(m_caFile.c_str(), "w"), &std::fclose);
    Require(file != nullptr, "cannot write the CA file");
    Require(PEM_write_X509(file.get(), m_caCertificate) == 1, "cannot write the CA file");
}

TestCertificates::~TestCertificates()
{
    X509_free(m_serverCertificate);
    EVP_PKEY_free(m_serverKey);
    X509_free(m_caCertificate);
    EVP_PKEY_free(m_caKey);
}
