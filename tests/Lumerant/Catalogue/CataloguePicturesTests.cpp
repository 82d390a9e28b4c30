// The catalogue's pictures and preview videos as the build stages them into
// the program folder: the ones kept in the sources copied as they are, a
// drawn card only for a scene without a kept picture.
#include "Lumerant/Catalogue/CatalogueFixtures.h"
#include "Lumerant/TestSupport/LumerantTestApp.h"
#include "PlistReader.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QXmlStreamReader>

namespace
{
// The sources' catalogue with its kept pictures ("Pictures") and videos
// ("Videos"), and the program folder the build stages them into.
const QString kCatalogueFolder = QString::fromStdString(TestPaths::SourceDir()) + "/resources/Catalogue";
const QString kProgramFolder = QString::fromStdString(TestPaths::BinDir());

const QSize kImageSize(760, 428);
const QSize kThumbnailSize(400, 226);

QByteArray Jpeg(QSize size, const QColor& colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

void Write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QVariantList Entries(const QString& catalogue)
{
    QFile file(catalogue);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << catalogue.toStdString();
    QXmlStreamReader xml(&file);
    PlistReader reader;
    EXPECT_TRUE(reader.Read(xml)) << reader.Error().toStdString();
    return reader.Root().toList();
}

// What is wrong with a kept file and its staged copy; empty when the copy
// is the kept file, and a picture has its size.
QString StagedProblem(const QString& kept, const QString& staged, QSize size = QSize())
{
    const QByteArray bytes = Read(kept);
    if (bytes.isEmpty())
        return kept + " is not kept";
    if (size.isValid() && QImage::fromData(bytes).size() != size)
        return kept + " is not " + QString::number(size.width()) + "x" + QString::number(size.height());
    if (Read(staged) != bytes)
        return staged + " is not the kept file";
    return QString();
}
}

TEST(CataloguePictures, KeptPicturesAreCopiedAsTheyAreAndTheRestDrawnAsCards)
{
    const LumerantTestApp app("catalogue-pictures");
    const QDir folder(QString::fromStdString(TestPaths::MakeTempDir("catalogue-pictures")));
    const QByteArray keptImage = Jpeg(kImageSize, Qt::darkCyan);
    const QByteArray keptThumbnail = Jpeg(kThumbnailSize, Qt::darkMagenta);
    Write(folder.filePath("Pictures/kept.jpg"), keptImage);
    Write(folder.filePath("Pictures/kept@2x.jpg"), keptThumbnail);
    // A card staged before the picture was kept.
    Write(folder.filePath("Wallpapers/kept.jpg"), Jpeg(kImageSize, Qt::gray));
    Write(folder.filePath("Wallpapers.plist"),
          CatalogueFixtures::Catalogue({
              CatalogueFixtures::Entry(1, "Kept", {}, "<key>image</key><string>kept</string>"
                                                      "<key>thumbnail</key><string>kept</string>"),
              CatalogueFixtures::Entry(2, "Drawn", {}, "<key>image</key><string>drawn</string>"
                                                       "<key>thumbnail</key><string>drawn</string>"),
          }));

    QProcess tool;
    tool.start(QStringLiteral(LUMERANT_CATALOGUE_PICTURES_TOOL),
               {folder.filePath("Wallpapers.plist"), folder.filePath("Pictures"), folder.filePath("Wallpapers")});
    ASSERT_TRUE(tool.waitForFinished(60000));
    ASSERT_EQ(0, tool.exitCode()) << tool.readAllStandardError().toStdString();

    EXPECT_EQ(keptImage, Read(folder.filePath("Wallpapers/kept.jpg")));
    EXPECT_EQ(keptThumbnail, Read(folder.filePath("Wallpapers/kept@2x.jpg")));
    EXPECT_EQ(kImageSize, QImage(folder.filePath("Wallpapers/drawn.jpg")).size());
    EXPECT_EQ(kThumbnailSize, QImage(folder.filePath("Wallpapers/drawn@2x.jpg")).size());
    EXPECT_FALSE(QFile::exists(folder.filePath("Pictures/drawn.jpg"))) << "the kept pictures stay as they are";
}

// Every scene of the catalogue shows pictures taken from it, not a card,
// and plays its preview videos from the program folder.
TEST(CataloguePictures, EveryEntryHasItsKeptPicturesAndVideosStaged)
{
    const LumerantTestApp app("staged-pictures");
    QStringList problems;
    for (const QVariant& value : Entries(kCatalogueFolder + "/Wallpapers.plist"))
    {
        const QVariantHash entry = value.toHash();
        const QString image = entry.value(QStringLiteral("image")).toString();
        const QString thumbnail = entry.value(QStringLiteral("thumbnail")).toString();
        const QString video = entry.value(QStringLiteral("name")).toString().replace(' ', '_') + ".mp4";
        if (!image.isEmpty())
            problems << StagedProblem(kCatalogueFolder + "/Pictures/" + image + ".jpg",
                                      kProgramFolder + "/Wallpapers/" + image + ".jpg", kImageSize);
        if (!thumbnail.isEmpty())
            problems << StagedProblem(kCatalogueFolder + "/Pictures/" + thumbnail + "@2x.jpg",
                                      kProgramFolder + "/Wallpapers/" + thumbnail + "@2x.jpg", kThumbnailSize);
        for (const QString& quality : {QString(), QStringLiteral("hd/")})
            problems << StagedProblem(kCatalogueFolder + "/Videos/" + quality + video,
                                      kProgramFolder + "/video/" + quality + video);
    }
    problems.removeAll(QString());
    EXPECT_TRUE(problems.isEmpty()) << problems.size() << " problems:\n"
                                    << problems.join('\n').toStdString();
}
