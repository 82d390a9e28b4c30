#pragma once

#include <HostedProduct.h>
#include <Store.h>

#include <QByteArray>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

// Hosted scene content as a download leaves it, for tests that run scenes on
// their kits (SceneKits) under a test application's user data folder
// (LumerantTestApp: "$XDG_DATA_HOME/Orvella/Lumerant/<productId>/").
namespace HostedContent
{
// The "ContentInfo.plist" that names a content version.
inline QByteArray Info(const std::string& version)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>ContentVersion</key><string>"
        + QByteArray::fromStdString(version) + "</string></dict></plist>\n";
}

// Installs a kit folder as a product's content: a copy of it in the
// hosted-content folder with a "ContentInfo.plist" of the version (one that
// the program accepts for its scenes, "1.0.0", unless given). Answers the
// content folder, where HostedProduct::GetContentPath finds it. Throws when
// it cannot.
inline std::filesystem::path InstallKit(const std::string& productId, const std::filesystem::path& kit,
                                        const std::string& version = "1.0.0")
{
    namespace fs = std::filesystem;
    const fs::path content = GetHostedContentDirectory() / productId;
    fs::remove_all(content);
    fs::create_directories(content);
    fs::copy(kit, content, fs::copy_options::recursive);
    const QByteArray info = Info(version);
    std::ofstream file(content / "ContentInfo.plist", std::ios::binary | std::ios::trunc);
    file.write(info.constData(), info.size());
    if (!file)
        throw std::runtime_error("cannot install the kit " + kit.string() + " as " + productId);
    return content;
}

// Installs the kit and enters the product into the content store, as the
// program's start-up enters its hosted scenes: a catalogue entry naming the
// product id then runs on the kit. The store goes with the test.
inline std::shared_ptr<HostedProduct> AddInstalledProduct(const std::string& productId,
                                                          const std::filesystem::path& kit)
{
    InstallKit(productId, kit);
    auto product = std::make_shared<HostedProduct>(productId, std::vector<std::string>(), Store::Instance());
    Store::Instance()->AddProduct(product);
    return product;
}
}
