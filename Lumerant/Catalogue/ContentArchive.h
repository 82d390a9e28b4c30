#pragma once

#include <QByteArray>

#include <cstdint>
#include <filesystem>
#include <string>

typedef struct zip zip_t;

// A scene's content as one zip archive, opened read-only. Its root entry
// "ContentInfo.plist" (found without regard to letter case, backslashes
// counting as slashes) names the content version.
class ContentArchive
{
public:
    // A version file larger than this is refused unread.
    static constexpr std::int64_t kMaxInfoSize = 1024 * 1024;

    explicit ContentArchive(const std::filesystem::path& path);
    ~ContentArchive();
    ContentArchive(const ContentArchive&) = delete;
    ContentArchive& operator=(const ContentArchive&) = delete;

    // False when the file is missing or no consistent zip archive.
    bool IsOpen() const { return m_Zip != nullptr; }
    // True when no entry name is absolute or steps out of its folder with "..".
    bool HasSafeEntryNames() const;
    // The version of the root "ContentInfo.plist"; empty when there is none.
    std::string ReadContentVersion() const;

    // "ContentVersion" of a property list whose root is a dictionary; empty
    // when the document has none.
    static std::string VersionFromInfo(const QByteArray& document);

private:
    zip_t* m_Zip = nullptr;
};
