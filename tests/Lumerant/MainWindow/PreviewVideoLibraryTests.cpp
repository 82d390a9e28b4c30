// The preview video library: the program starts without Qt Multimedia and
// loads the player with the first preview; a program whose library is
// missing shows the scene's picture alone.
#include "MainWindowTest.h"
#include "TestPaths.h"

#include <PSProduct.h>
#include <PreviewVideo.h>
#include <PreviewVideoLibrary.h>

#include <QBuffer>
#include <QGraphicsView>
#include <QLabel>
#include <QMediaPlayer>

#include <memory>

namespace
{
// A picture label over a video view that shows first, as a page has them.
class PreviewVideoLibraryTest : public MainWindowTest
{
protected:
    PreviewVideoLibraryTest()
    {
        QImage picture(32, 18, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        picture.save(&buffer, "JPG");
        m_App.WriteFile(QStringLiteral("Wallpapers/twowords.jpg"), jpeg);
        m_Picture.hide();
    }

    // Plays the two-word scene, whose picture is on disk; no download server is set.
    void PlayTwoWords(PreviewVideo& preview)
    {
        preview.Play(std::make_shared<PSProduct>(QVariantHash{{"name", "Two Words"}, {"image", "twowords"}}), true);
    }

    bool ShowsPicture() const
    {
        return !m_Picture.isHidden() && m_View.isHidden() && m_Picture.pixmap().size() == QSize(32, 18);
    }

    QWidget m_Page;
    QLabel m_Picture{&m_Page};
    QGraphicsView m_View{&m_Page};
};
}

// Both in one test: the first library loaded serves the whole process.
TEST_F(PreviewVideoLibraryTest, AMissingLibraryLeavesThePictureAndTheLibraryBesideTheProgramPlays)
{
    const std::string missing = TestPaths::BinDir() + "/missing/" + PreviewVideoLibrary::kFileName;
    std::unique_ptr<PreviewVideo> pictureOnly = PreviewVideoLibrary::Create(missing, &m_Picture, &m_View);
    ASSERT_NE(nullptr, pictureOnly);
    EXPECT_EQ(nullptr, dynamic_cast<QObject*>(pictureOnly.get())) << "no player without the library";
    PlayTwoWords(*pictureOnly);
    EXPECT_TRUE(ShowsPicture());

    m_Picture.hide();
    m_View.show();
    std::unique_ptr<PreviewVideo> player = PreviewVideoLibrary::Create(&m_Picture, &m_View);
    auto* object = dynamic_cast<QObject*>(player.get());
    ASSERT_NE(nullptr, object) << "the library is built beside the test program";
    EXPECT_NE(nullptr, object->findChild<QMediaPlayer*>());
    PlayTwoWords(*player);
    EXPECT_TRUE(ShowsPicture());
}
