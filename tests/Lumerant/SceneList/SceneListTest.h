#pragma once

#include "Lumerant/MainWindow/MainWindowTest.h"
#include "Lumerant/TestSupport/ApplicationObjects.h"

#include <HostedProduct.h>
#include <PSProduct.h>
#include <ProductManager.h>
#include <Store.h>

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QStringList>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// The scene lists' classes on the test's X display with a catalogue of their
// own: pictures in the working folder's "Wallpapers", downloadable content
// registered with the content store (and, when installed, in the content
// folder). The process-wide objects the lists reach go with the test.
class SceneListTest : public MainWindowTest
{
protected:
    SceneListTest() { Store::SetAppInfo("LumerantWin", "1.6.0"); }

    ~SceneListTest() override
    {
        ReleaseApplicationObjects();
    }

    // A picture of one colour in the working folder, as the catalogue names it.
    void WritePicture(const QString& path, QSize size, QColor colour) const
    {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(colour);
        QDir().mkpath(QFileInfo(path).absolutePath());
        ASSERT_TRUE(image.save(path));
    }

    // Whether two colours differ by little (pictures saved as JPEG).
    static bool Near(const QColor& a, const QColor& b, int tolerance = 12)
    {
        return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
               std::abs(a.blue() - b.blue()) <= tolerance;
    }

    // Downloadable content accepted in versions "1.0.*", installed in the
    // given version unless it is empty.
    std::shared_ptr<HostedProduct> RegisterContent(const std::string& id, const std::string& installedVersion = "")
    {
        if (!installedVersion.empty())
        {
            const QString folder = QString::fromStdString((GetHostedContentDirectory() / id).string());
            QDir().mkpath(folder);
            QFile info(folder + QStringLiteral("/ContentInfo.plist"));
            EXPECT_TRUE(info.open(QIODevice::WriteOnly));
            info.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                       "<key>ContentVersion</key><string>"
                       + QByteArray::fromStdString(installedVersion) + "</string></dict></plist>\n");
        }
        auto content = std::make_shared<HostedProduct>(id, std::vector<std::string>{"1.0."}, Store::Instance());
        Store::Instance()->AddProduct(content);
        return content;
    }

    // A catalogue entry; a non-empty content id links the registered content.
    // The scene's class is "<name>Wallpaper" unless one is given (the
    // program knows none of these names).
    static PSProductPtr MakeProduct(int id, const QString& name, const std::string& contentId = "",
                                    const QString& badge = QString(), const QString& className = QString())
    {
        QVariantHash entry;
        entry.insert(QStringLiteral("code"), id);
        entry.insert(QStringLiteral("name"), name);
        entry.insert(QStringLiteral("class"), className.isEmpty() ? name + QStringLiteral("Wallpaper") : className);
        entry.insert(QStringLiteral("thumbnail"), name);
        if (!contentId.empty())
            entry.insert(QStringLiteral("productId"), QString::fromStdString(contentId));
        if (!badge.isEmpty())
            entry.insert(QStringLiteral("badge"), badge);
        return std::make_shared<PSProduct>(entry);
    }

    // The products as the product manager's list of all products, which the
    // row widgets look their scene up in.
    static PSProductListPtr AllProducts(const std::vector<PSProductPtr>& products)
    {
        const PSProductListPtr& all = ProductManager::Instance()->GetAllProducts();
        for (const PSProductPtr& product : products)
            all->Add(product);
        return all;
    }
};
