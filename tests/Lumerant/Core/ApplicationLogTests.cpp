#include "ApplicationLog.h"

#include "Lumerant/TestSupport/LumerantTestApp.h"

#include <gtest/gtest.h>

#include <QDebug>
#include <QRegularExpression>

namespace
{
class ApplicationLogTest : public ::testing::Test
{
protected:
    ApplicationLogTest()
        : m_App("log")
    {
    }

    void Configure(const QVariant& clearOnStart, const QString& channel)
    {
        QSettings settings;
        settings.clear();
        if (clearOnStart.isValid())
            settings.setValue("ClearLogOnStartup", clearOnStart);
        if (!channel.isNull())
            settings.setValue("ReleaseChannel", channel);
    }

    QStringList LogLines() const
    {
        return QString::fromUtf8(m_App.ReadFile("Lumerant.log")).split('\n', Qt::SkipEmptyParts);
    }

    LumerantTestApp m_App;
};
}

TEST_F(ApplicationLogTest, EachLevelGivesOneLineWithTimeSessionAndLevel)
{
    InitLogging();
    qDebug() << "Run" << ":" << "plain" << QStringLiteral("quoted \"value\"") << 42;
    qWarning() << "warned";
    qCritical() << "critical";
    qInfo() << "never written";

    const QStringList lines = LogLines();
    ASSERT_EQ(lines.size(), 3);
    const QRegularExpression format(R"(^(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d) \[(\d+)\] (\w+): (.*)$)");
    const QStringList levels = {"Debug", "Warning", "Critical"};
    const QStringList texts = {R"(Run : plain "quoted \"value\"" 42)", "warned", "critical"};
    QString session;
    for (int i = 0; i < lines.size(); ++i)
    {
        const QRegularExpressionMatch match = format.match(lines[i]);
        ASSERT_TRUE(match.hasMatch()) << lines[i].toStdString();
        EXPECT_EQ(match.captured(3), levels[i]);
        EXPECT_EQ(match.captured(4), texts[i]);
        EXPECT_LE(match.captured(2).toInt(), 32767);
        if (i == 0)
            session = match.captured(2);
        EXPECT_EQ(match.captured(2), session) << "one session number per run";
    }
}

TEST_F(ApplicationLogTest, PlaceMarkersInsideAMessageAreWrittenAsTheyAre)
{
    InitLogging();
    qDebug().noquote() << "GET /a%2Fb?x=%1&y=%3";
    const QStringList lines = LogLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].endsWith("Debug: GET /a%2Fb?x=%1&y=%3")) << lines[0].toStdString();
}

TEST_F(ApplicationLogTest, EngineLinesOnlyOnTheDevChannelAndFFmpegNever)
{
    const struct
    {
        QString channel;
        bool engineLines;
    } cases[] = {{QString(), false}, {"stable", false}, {"beta", false}, {"Dev", false}, {"dev", true}};
    for (const auto& test : cases)
    {
        Configure(QVariant(), test.channel);
        InitLogging();
        EXPECT_TRUE(ForwardEngineLogLine("Mesh: Loading tree.mesh."));
        qDebug() << "Player" << ":" << "FFmpeg" << "decoder";
        qDebug() << "Run" << ":" << "kept";
        const QStringList lines = LogLines();
        const QString channel = test.channel.isNull() ? QStringLiteral("<missing>") : test.channel;
        ASSERT_EQ(lines.size(), test.engineLines ? 2 : 1) << channel.toStdString();
        if (test.engineLines)
        {
            EXPECT_TRUE(lines[0].endsWith("Debug: OGRE: Mesh: Loading tree.mesh.")) << lines[0].toStdString();
        }
        EXPECT_TRUE(lines.last().endsWith("Debug: Run : kept"));
    }
}

TEST_F(ApplicationLogTest, OldLogIsRemovedWhenClearingIsOnOrItIsTooLarge)
{
    const struct
    {
        QVariant clearOnStart;
        qint64 size;
        bool kept;
    } cases[] = {
        {QVariant(), 10, false},       {true, 10, false}, {false, 10, true}, {false, 10000000, true},
        {false, 10000001, false},
    };
    for (const auto& test : cases)
    {
        Configure(test.clearOnStart, QString());
        {
            QFile old(QDir(m_App.WorkDir()).filePath("Lumerant.log"));
            ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_TRUE(old.resize(test.size));
        }
        InitLogging();
        const QFileInfo log(QDir(m_App.WorkDir()).filePath("Lumerant.log"));
        EXPECT_EQ(log.exists(), test.kept) << test.clearOnStart.toString().toStdString() << " " << test.size;
        qDebug() << "appended";
        const QByteArray contents = m_App.ReadFile("Lumerant.log");
        ASSERT_FALSE(contents.isEmpty());
        EXPECT_EQ(contents.front() == '\0', test.kept) << "an old log is appended to, a removed one starts anew";
    }
}

TEST_F(ApplicationLogTest, BannerShowsArgumentsAndSettingsWithIdentifiersMasked)
{
    {
        QSettings settings;
        settings.setValue("LanguageSelection", "de");
        settings.setValue("Data/uid", "{0f8fad5b-d9cb-469f-a165-70867728950e}");
        settings.setValue("Data/cid", "1234.5678");
        settings.setValue("Product Selection/PSTagsOrder", QStringList{"winter", "night"});
    }
    InitLogging();
    LogStartBanner({"C:\\Lumerant\\Lumerant.exe", "-hidden"});

    const QString log = QString::fromUtf8(m_App.ReadFile("Lumerant.log"));
    EXPECT_TRUE(log.contains("Run : " + QString(80, '-') + "\n"));
    EXPECT_TRUE(log.contains("Run : \"Starting Lumerant 1.6.0.539\"\n"));
    EXPECT_TRUE(log.contains("Run : \t 0 : \"C:\\\\Lumerant\\\\Lumerant.exe\"\n"));
    EXPECT_TRUE(log.contains("Run : \t 1 : \"-hidden\"\n"));
    EXPECT_TRUE(log.contains("Run : \t \"LanguageSelection\" = \"de\"\n"));
    EXPECT_TRUE(log.contains("Run : \t \"Product Selection/PSTagsOrder\" = \"\"\n"));
    EXPECT_TRUE(log.contains("Run : \t \"Data/uid\" = \"<hidden>\"\n"));
    EXPECT_FALSE(log.contains("0f8fad5b"));
    EXPECT_FALSE(log.contains("1234.5678"));
}

TEST_F(ApplicationLogTest, BannerCutsLongValuesAndSaysHowLongTheyWere)
{
    {
        QSettings settings;
        settings.setValue("Huge", QString(1000000, 'x'));
        settings.setValue("Edge", QString(256, 'y'));
    }
    InitLogging();
    LogStartBanner({"Lumerant"});

    const QString log = QString::fromUtf8(m_App.ReadFile("Lumerant.log"));
    EXPECT_TRUE(log.contains("Run : \t \"Huge\" = \"" + QString(256, 'x') + "... (1000000 characters)\"\n"));
    EXPECT_TRUE(log.contains("Run : \t \"Edge\" = \"" + QString(256, 'y') + "\"\n"));
    EXPECT_LT(log.size(), 4000);
}

TEST(CurrentTimeString, IsDateAndTwentyFourHourTime)
{
    const QRegularExpression format(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d$)");
    EXPECT_TRUE(format.match(CurrentTimeString()).hasMatch()) << CurrentTimeString().toStdString();
}
