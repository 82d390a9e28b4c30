#pragma once

#include "StoreProduct.h"

#include <QString>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class QFile;
class QNetworkAccessManager;
class QNetworkReply;

// One downloadable scene's content: where it lies on disk (a folder, or a
// zip archive, named after the product id in the content folder), which
// version is installed, which one the download server offers, and the
// download that brings it. A download lands in a partial file beside the
// content and replaces the installed content only after it passed its
// checks, so a failed download leaves the installed scene as it was. Every
// change is reported to the listener. GUI thread only.
class HostedProduct : public StoreProduct
{
public:
    enum State
    {
        Idle = 0,
        Installing = 1,
        Starting = 2,
        Downloading = 3,
        Failed = 6,
    };

    // Receives a product's reports, synchronously; it may call back into the product.
    class Listener
    {
    public:
        virtual void OnDownloadStateChanged(HostedProduct* product) = 0;
        virtual void OnDownloadProgressUpdated(HostedProduct* product) = 0;
        virtual void OnDownloadInfoUpdated(HostedProduct* product) = 0;
        virtual void OnDeinstallationFinished(HostedProduct* product) = 0;

    protected:
        ~Listener() = default;
    };

    // Reads the installed content's version and size at once.
    HostedProduct(std::string id, std::vector<std::string> acceptedVersions, Listener* listener);
    ~HostedProduct() override;

    // Supported: the list of accepted prefixes is empty or one of them begins the version.
    bool IsSupportedVersion(const std::string& version) const;
    bool IsInstalled() const override;
    // The server offers a supported version other than the installed one.
    bool IsUpdateAvailable() const;

    // The content the scene runs from: the user's (downloaded) content, else
    // the content that came with the program's installation, else where the
    // user's goes.
    std::filesystem::path GetContentPath() const;
    // Where a download is put and installed: below the user's content folder.
    std::filesystem::path GetUserContentPath() const;
    std::filesystem::path GetDownloadPath() const;

    // Downloads the server's content; does nothing while a download runs or
    // before the server's data arrived.
    void Download();
    // Removes the installed content and reports it.
    void Uninstall();

    Listener* m_Listener = nullptr;
    const std::vector<std::string> m_AcceptedVersions;
    std::string m_InstalledVersion;
    std::string m_Url;
    std::string m_ServerVersion;
    std::int64_t m_ServerSize = 0;
    std::int64_t m_InstalledSize = 0;
    State m_State = Idle;
    int m_Progress = 0;
    // System-clock times in 100-ns units.
    std::int64_t m_DownloadStart = 0;
    std::int64_t m_LastInfoUpdate = 0;
    QNetworkAccessManager* m_NetworkManager = nullptr;
    QNetworkReply* m_Reply = nullptr;
    QFile* m_DownloadFile = nullptr;
    QString m_DownloadInfo;

private:
    void SetState(State state);
    void SendEvent(const std::string& name) const;
    void ReadInstalledVersion();
    void ComputeInstalledSize();
    std::int64_t OpenDownloadFile(bool truncate);
    void StartRequest();
    void StopDownload();
    void CloseDownloadFile();
    void AppendToDownloadFile();
    // The partial file replaces the content when it is a supported content archive.
    bool InstallDownload();
    bool CheckDownload() const;
    bool RemoveContent();

    void OnDownloadProgressUpdate(std::int64_t received, std::int64_t total);
    void OnDownloadFinished();
    void OnDownloadFailed();
};

// The folder of hosted content, created when missing: "Orvella/Lumerant" in
// the user's data folder, or "InApp Resources" in the working folder when
// there is none.
std::filesystem::path GetHostedContentDirectory();

// The read-only scene content that came with the program's installation
// ("Content" in its content folder); empty when the program does not run
// from an installation.
std::filesystem::path GetInstalledContentDirectory();

// The version a content archive names; empty when none can be read.
std::string ReadContentVersionFromArchive(const std::filesystem::path& archive);
