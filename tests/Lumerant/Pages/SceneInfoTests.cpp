// The scene information page: version, size and state of built-in and
// downloadable scenes, the uninstall button while a scene loads, the install
// click, the buttons' texts beside their pictures, and the preview video's delay.
#include "Lumerant/SceneList/SceneListTest.h"

#include <CustomIconButton.h>
#include <SceneInfo.h>
#include <ui_Lumerant.h>

#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>

namespace
{
class SceneInfoTest : public SceneListTest
{
protected:
    SceneInfoTest()
    {
        m_Form.setupUi(&m_Window);
        QCoreApplication::setApplicationVersion(QStringLiteral("1.6.0"));
        m_Info = std::make_unique<SceneInfo>(&m_Form);
    }

    // Downloadable content that the server offers in the version and size.
    // Each call offers a scene of its own.
    std::shared_ptr<HostedProduct> Offered(const std::string& version, std::int64_t size,
                                           const std::string& installedVersion = "")
    {
        ++m_Offers;
        const std::string id = "LumerantWin.alpha" + std::to_string(m_Offers);
        auto content = RegisterContent(id, installedVersion);
        content->m_ServerVersion = version;
        content->m_ServerSize = size;
        m_Downloadable = MakeProduct(20 + m_Offers, QStringLiteral("Alpha"), id);
        AllProducts({m_Downloadable});
        return content;
    }

    bool Shown(const QWidget* widget) const { return widget->isVisibleTo(&m_Window); }

    QWidget m_Window;
    Ui::LumerantClass m_Form;
    std::unique_ptr<SceneInfo> m_Info;
    PSProductPtr m_Downloadable;
    int m_Offers = 0;
};

QImage Picture(const QPixmap& pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}
}

TEST_F(SceneInfoTest, ABuiltInSceneShowsTheProgramVersionAndNoSize)
{
    Offered("", 0);
    m_Info->Update(m_Downloadable);
    ASSERT_FALSE(Shown(m_Form.siVersionLabel)) << "no version known";

    m_Info->Update(MakeProduct(10, QStringLiteral("Beta")));
    EXPECT_FALSE(Shown(m_Form.siSizeTitle));
    EXPECT_FALSE(Shown(m_Form.siSizeLabel));
    EXPECT_TRUE(Shown(m_Form.siVersionLabel));
    EXPECT_EQ("1.6.0", m_Form.siVersionLabel->text());
    EXPECT_EQ("Built-in", m_Form.siStatusLabel->text());
    EXPECT_EQ("QLabel { color: #47A4DB; }", m_Form.siStatusLabel->styleSheet());
    m_Form.siStatusLabel->ensurePolished();
    EXPECT_EQ("#47a4db", Rgb(m_Form.siStatusLabel->palette().color(QPalette::WindowText)));
    EXPECT_FALSE(Shown(m_Form.siUninstallButton));
}

TEST_F(SceneInfoTest, DownloadSizesAreWholeKilobytesBelowAMegabyteElseWholeMegabytes)
{
    const struct
    {
        std::int64_t bytes;
        const char* shown;
    } cases[] = {{123456789, "123 MB"}, {1499999, "1 MB"}, {1500000, "2 MB"}, {999500, "1 MB"},
                 {999499, "999 KB"},    {200000, "200 KB"}, {300, "1 KB"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.bytes);
        Offered("1.0.2", c.bytes);
        m_Info->Update(m_Downloadable);
        EXPECT_TRUE(Shown(m_Form.siSizeLabel));
        EXPECT_EQ("Download size:", m_Form.siSizeTitle->text());
        EXPECT_EQ(c.shown, m_Form.siSizeLabel->text());
        EXPECT_EQ("1.0.2", m_Form.siVersionLabel->text());
        EXPECT_EQ("", m_Form.siStatusLabel->text());
    }
}

TEST_F(SceneInfoTest, InstalledContentShowsItsSizeOnDiskUnlessItIsNextToNothing)
{
    auto content = Offered("1.0.2", 2000000, "1.0.1");
    ASSERT_TRUE(content->IsInstalled());
    content->m_InstalledSize = 5000;
    m_Info->Update(m_Downloadable);
    EXPECT_EQ("Download size:", m_Form.siSizeTitle->text());
    EXPECT_EQ("2 MB", m_Form.siSizeLabel->text());

    content->m_InstalledSize = 3000000;
    m_Info->Update(m_Downloadable);
    EXPECT_EQ("Size on disk:", m_Form.siSizeTitle->text());
    EXPECT_EQ("3 MB", m_Form.siSizeLabel->text());
    EXPECT_EQ("1.0.1", m_Form.siVersionLabel->text());
    EXPECT_TRUE(Shown(m_Form.siUninstallButton));
    EXPECT_FALSE(Shown(m_Form.siInstallingLabel));
}

TEST_F(SceneInfoTest, ADownloadShowsTheInstallingLabelInsteadOfUninstall)
{
    auto content = Offered("1.0.2", 2000000, "1.0.1");
    content->m_State = HostedProduct::Downloading;
    m_Info->Update(m_Downloadable);
    EXPECT_TRUE(Shown(m_Form.siInstallingLabel));
    EXPECT_FALSE(Shown(m_Form.siUninstallButton));
    content->m_State = HostedProduct::Idle;
}

TEST_F(SceneInfoTest, UninstallIsOffWhileTheShownSceneLoads)
{
    Offered("1.0.2", 2000000, "1.0.1");
    ScreensaverController* controller = ScreensaverController::Instance();
    // No such scene class: the product stays current, no scene runs.
    controller->SetCurrentProduct(m_Downloadable, false);
    m_Info->Update(m_Downloadable);
    QSignalSpy uninstall(m_Info.get(), &SceneInfo::UninstallButtonClicked);

    const QImage disabled = Picture(QPixmap(QStringLiteral(":/Lumerant/Buttons/uninstall_cross_disabled@2x.png")));
    const QImage enabled = Picture(QPixmap(QStringLiteral(":/Lumerant/Buttons/uninstall_cross@2x.png")));
    ASSERT_FALSE(disabled.isNull());
    emit controller->StateChanged(ScreensaverController::Loading);
    EXPECT_FALSE(m_Form.siUninstallButton->isEnabled());
    ASSERT_NE(disabled, enabled);
    EXPECT_EQ(disabled, Picture(m_Form.siUninstallButton->m_icon));
    emit controller->StateChanged(ScreensaverController::Playing);
    EXPECT_TRUE(m_Form.siUninstallButton->isEnabled());
    EXPECT_EQ(enabled, Picture(m_Form.siUninstallButton->m_icon));

    m_Form.siUninstallButton->click();
    ASSERT_EQ(1, uninstall.count());
    EXPECT_EQ(m_Downloadable, uninstall[0][0].value<PSProductPtr>());
}

TEST_F(SceneInfoTest, ANullProductOnlyReportsItself)
{
    m_Info->Update(MakeProduct(10, QStringLiteral("Beta")));
    QSignalSpy shown(m_Info.get(), &SceneInfo::SceneInfoShown);
    m_Info->Update(nullptr);
    ASSERT_EQ(1, shown.count());
    EXPECT_EQ(nullptr, shown[0][0].value<PSProductPtr>());
    EXPECT_EQ("Built-in", m_Form.siStatusLabel->text());
    QTest::qWait(700);
    EXPECT_EQ(nullptr, m_Info->Player()) << "no preview without a scene";
}

TEST_F(SceneInfoTest, InstallStartsOnlyForAVersionTheContentAccepts)
{
    auto content = Offered("2.0.0", 2000000);
    m_Info->Update(m_Downloadable);
    QSignalSpy install(m_Info.get(), &SceneInfo::InstallButtonClicked);
    m_Info->OnInstallClicked();
    EXPECT_EQ(0, install.count());
    EXPECT_EQ(HostedProduct::Idle, content->m_State);
    EXPECT_FALSE(Shown(m_Form.siInstallingLabel));

    content->m_ServerVersion = "1.0.2";
    m_Form.siInstallButton->click();
    ASSERT_EQ(1, install.count());
    EXPECT_EQ(m_Downloadable, install[0][0].value<PSProductPtr>());
}

TEST_F(SceneInfoTest, ThePreviewVideoStartsHalfASecondAfterTheLastUpdate)
{
    ShowAndWait(m_Window);
    m_Info->Update(MakeProduct(10, QStringLiteral("Beta")));
    QTest::qWait(300);
    m_Info->Update(MakeProduct(11, QStringLiteral("Gamma")));
    QTest::qWait(300);
    EXPECT_EQ(nullptr, m_Info->Player()) << "each update starts the delay again";
    QTRY_VERIFY_WITH_TIMEOUT(m_Info->Player() != nullptr, 2000);
    m_Info->Update(MakeProduct(10, QStringLiteral("Beta")));
    EXPECT_EQ(nullptr, m_Info->Player());
    EXPECT_TRUE(Shown(m_Form.siImage));
    EXPECT_FALSE(Shown(m_Form.siVideo));
}

// A hidden start fills the page but must not load the media libraries: the
// player is made only once the page is on screen, half a second after it came.
TEST_F(SceneInfoTest, AnOffScreenPageMakesNoPlayerUntilItIsShown)
{
    m_Info->Update(MakeProduct(10, QStringLiteral("Beta")));
    QTest::qWait(700);
    EXPECT_EQ(nullptr, m_Info->Player()) << "the window was never shown";

    ShowAndWait(m_Window);
    EXPECT_EQ(nullptr, m_Info->Player()) << "coming on screen starts the delay";
    QTRY_VERIFY_WITH_TIMEOUT(m_Info->Player() != nullptr, 2000);

    // Back in the tray: a new scene's video waits again.
    m_Window.hide();
    m_Info->Update(MakeProduct(11, QStringLiteral("Gamma")));
    QTest::qWait(700);
    EXPECT_EQ(nullptr, m_Info->Player());
    ShowAndWait(m_Window);
    QTRY_VERIFY_WITH_TIMEOUT(m_Info->Player() != nullptr, 2000);

    m_Info->Update(nullptr);
    m_Window.hide();
    ShowAndWait(m_Window);
    QTest::qWait(700);
    EXPECT_EQ(nullptr, m_Info->Player()) << "no preview without a scene";
}

TEST_F(SceneInfoTest, InstallAndUninstallTextsKeepClearOfTheirPictures)
{
    ApplyStyleSheet();
    auto content = Offered("1.0.2", 2000000, "1.0.1");
    content->m_InstalledSize = 3000000;
    m_Info->Update(m_Downloadable);
    m_Form.siInstallButton->show();
    ShowAndWait(m_Window);
    for (CustomIconButton* button : {m_Form.siInstallButton, m_Form.siUninstallButton})
    {
        SCOPED_TRACE(button->objectName().toStdString());
        QStyleOptionButton option;
        option.initFrom(button);
        const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const int picture =
            button->width() - button->m_icon.deviceIndependentSize().toSize().width() - button->m_rightMargin;
        EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), contents.width()) << "the text fits";
        EXPECT_LE(contents.right(), picture) << "the picture stays beside the text";
    }
}
