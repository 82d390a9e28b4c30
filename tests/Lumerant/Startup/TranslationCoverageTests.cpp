// Every text of the program has a translation in each compiled-in language,
// and none speaks of a taskbar.

#include "TestPaths.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTranslator>
#include <QXmlStreamReader>

#include <string>
#include <vector>

namespace
{
struct Text
{
    QString context;
    QString source;
};

// The texts the code looks up, as lupdate last found them: the English file lists them all.
std::vector<Text> ProgramTexts()
{
    QFile file(QString::fromStdString(TestPaths::SourceDir()) + "/Lumerant/Startup/Translations/strings_en.ts");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    std::vector<Text> texts;
    QString context;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd())
    {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("source"))
            texts.push_back({context, xml.readElementText()});
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return texts;
}

// The %N markers of a text, sorted, as "%1 %2".
std::string Placeholders(const QString& text)
{
    QStringList found;
    for (const QRegularExpressionMatch& match : QRegularExpression(QStringLiteral("%\\d+")).globalMatch(text))
        found << match.captured();
    found.sort();
    return found.join(QLatin1Char(' ')).toStdString();
}
}

TEST(TranslationCoverage, EveryTextIsTranslatedAndKeepsItsPlaceholders)
{
    std::vector<Text> texts = ProgramTexts();
    ASSERT_GT(texts.size(), 150u);
    // The idle times of the screen-saver page are looked up by a helper that
    // lupdate does not see: a fresh lupdate run drops them from the files.
    for (const char* idleTime : {"For 1 minute", "For 1 hour, 30 minutes", "For 3 hours"})
        texts.push_back({QStringLiteral("Preferences"), QString::fromLatin1(idleTime)});

    for (const char* language : {"de", "fr", "ru", "zh_CN"})
    {
        QTranslator translator;
        ASSERT_TRUE(translator.load(QStringLiteral(":/Lumerant/Translations/strings_%1.qm").arg(language)));
        for (const Text& text : texts)
        {
            const QString translation =
                translator.translate(text.context.toUtf8().constData(), text.source.toUtf8().constData());
            const std::string where = std::string(language) + " " + text.context.toStdString() + ": "
                + text.source.toStdString();
            EXPECT_FALSE(translation.isEmpty()) << where;
            EXPECT_EQ(Placeholders(translation), Placeholders(text.source)) << where;
        }
    }

    // English shows the texts as the code has them.
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(":/Lumerant/Translations/strings_en.qm")));
    for (const Text& text : texts)
    {
        const QString shown = english.translate(text.context.toUtf8().constData(), text.source.toUtf8().constData());
        EXPECT_TRUE(shown.isEmpty() || shown == text.source) << text.source.toStdString();
    }
}

// The program lives in the desktop's notification area; there is no taskbar icon.
TEST(TranslationCoverage, NoTextSpeaksOfATaskbar)
{
    for (const Text& text : ProgramTexts())
        EXPECT_FALSE(text.source.contains(QStringLiteral("taskbar"), Qt::CaseInsensitive)) << text.source.toStdString();
}
