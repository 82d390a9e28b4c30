#include "PSProduct.h"

#include "Lumerant/TestSupport/CatalogueTestApp.h"
#include "PSTagController.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QImage>

namespace
{
QByteArray Picture(const char* format, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}
}

TEST(PSProduct, TakesEveryFieldFromItsEntry)
{
    CatalogueTestApp app("product-fields");
    app.WriteFile("Wallpapers/tarnwick.jpg", Picture("JPG", QSize(76, 43)));
    app.WriteFile("Wallpapers/tarnwick@2x.jpg", Picture("JPG", QSize(40, 22)));
    app.WriteFile("Wallpapers/new@2x.png", Picture("PNG", QSize(16, 16)));
    const QVariantHash entry = {
        {"code", 12},
        {"name", "Tarnwick"},
        {"description", "A walk by the tarn."},
        {"video", "tarnwick.mp4"},
        {"class", "TarnwickWallpaper"},
        {"image", "tarnwick"},
        {"thumbnail", "tarnwick"},
        {"badge", "new"},
        {"options", QVariantHash{{"scene", "2"}, {"lite", true}, {"nested", QVariantHash{{"a", 1}}}}},
        {"tags", QVariantList{"autumn", "night"}},
        {"release_date", QDateTime(QDate(2019, 3, 12), QTime(0, 0))},
    };

    const PSProduct product(entry);

    EXPECT_EQ(product.GetId(), 12);
    EXPECT_EQ(product.GetName(), "Tarnwick");
    EXPECT_EQ(product.GetDescription(), "A walk by the tarn.");
    EXPECT_EQ(product.GetVideo(), "tarnwick.mp4");
    EXPECT_EQ(product.GetClassName(), "TarnwickWallpaper");
    EXPECT_EQ(product.GetImage().size(), QSize(76, 43));
    EXPECT_EQ(product.GetThumbnail().size(), QSize(40, 22));
    EXPECT_EQ(product.GetBadge().size(), QSize(16, 16));
    EXPECT_EQ(product.GetReleaseDate(), QDateTime(QDate(2019, 3, 12), QTime(0, 0)));
    EXPECT_FALSE(product.IsHidden());
    const std::map<std::string, std::string> options = {{"lite", "true"}, {"nested", ""}, {"scene", "2"}};
    EXPECT_EQ(product.GetOptions(), options);
    ASSERT_EQ(product.GetTags().size(), 2u);
    EXPECT_EQ(product.GetTags()[0], PSTagController::Instance()->GetOrCreateTag("autumn"))
        << "products share the controller's tag objects";
    EXPECT_EQ(product.GetTags()[1]->GetName(), "night");
}

TEST(PSProduct, MissingOrUnusableValuesTakeTheirDefaults)
{
    CatalogueTestApp app("product-defaults");
    const PSProduct empty(QVariantHash{});
    EXPECT_EQ(empty.GetId(), 0);
    EXPECT_TRUE(empty.GetName().isEmpty());
    EXPECT_TRUE(empty.GetClassName().empty());
    EXPECT_TRUE(empty.GetOptions().empty());
    EXPECT_TRUE(empty.GetImage().isNull());
    EXPECT_TRUE(empty.GetBadge().isNull());
    EXPECT_TRUE(empty.GetTags().empty());
    EXPECT_FALSE(empty.IsHidden());

    const PSProduct odd(QVariantHash{{"name", QVariantList{"a"}},
                                     {"options", "scene=2"},
                                     {"image", "missing"},
                                     {"hidden", true},
                                     {"code", "seven"}});
    EXPECT_TRUE(odd.GetName().isEmpty()) << "a list has no text form";
    EXPECT_TRUE(odd.GetOptions().empty());
    EXPECT_TRUE(odd.GetImage().isNull());
    EXPECT_TRUE(odd.IsHidden());
    EXPECT_EQ(odd.GetId(), 0);
}

// A catalogue shows few of its pictures at a time: each is read from the
// working folder the product was built in, the first time it is shown.
TEST(PSProduct, PicturesAreReadWhenFirstAskedFor)
{
    CatalogueTestApp app("product-pictures");
    const PSProduct product(QVariantHash{{"image", "later"}, {"thumbnail", "later"}});
    app.WriteFile("Wallpapers/later.jpg", Picture("JPG", QSize(76, 43)));
    QDir::setCurrent(QDir::tempPath());

    EXPECT_EQ(product.GetImage().size(), QSize(76, 43));
    EXPECT_TRUE(product.GetThumbnail().isNull());
    app.WriteFile("Wallpapers/later@2x.jpg", Picture("JPG", QSize(40, 22)));
    EXPECT_TRUE(product.GetThumbnail().isNull()) << "a picture missing when first shown stays missing";
}

TEST(PSProduct, WithoutDateTheReleaseDateFollowsTheId)
{
    CatalogueTestApp app("product-date");
    const PSProduct first(QVariantHash{{"code", 3}});
    const PSProduct second(QVariantHash{{"code", 40}, {"release_date", QDateTime()}});
    EXPECT_EQ(first.GetReleaseDate().toUTC(), QDateTime(QDate(1970, 1, 1), QTime(0, 0, 3), Qt::UTC));
    EXPECT_EQ(first.GetReleaseDate().timeSpec(), Qt::LocalTime);
    EXPECT_LT(first.GetReleaseDate(), second.GetReleaseDate());
}

TEST(PSProduct, LocalisedTextsFollowTheLanguageAndTheCatalogueNameStays)
{
    CatalogueTestApp app("product-language");
    const QVariantHash entry = {
        {"name", "Reed Bank"},     {"name_de", "Schilfufer"}, {"name_fr", ""},
        {"name_zh_CN", "芦苇岸"}, {"description", "Fish."},  {"description_de", "Fische."},
    };
    const struct
    {
        const char* language;
        const char* name;
        const char* description;
    } cases[] = {
        {"en", "Reed Bank", "Fish."},  {"de", "Schilfufer", "Fische."}, {"fr", "Reed Bank", "Fish."},
        {"ru", "Reed Bank", "Fish."}, {"zh_CN", "芦苇岸", "Fish."},
    };
    for (const auto& test : cases)
    {
        PSProduct::SetLanguage(test.language);
        const PSProduct product(entry);
        EXPECT_EQ(product.GetName(), QString::fromUtf8(test.name)) << test.language;
        EXPECT_EQ(product.GetDescription(), QString::fromUtf8(test.description)) << test.language;
        EXPECT_EQ(product.GetCatalogueName(), QStringLiteral("Reed Bank")) << test.language;
    }
}
