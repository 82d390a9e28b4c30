#include "PlistReader.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QXmlStreamReader>

#include <functional>

namespace
{
struct ReadResult
{
    bool ok;
    PlistReader reader;
};

ReadResult PlistReaderRead(const QByteArray& document)
{
    QXmlStreamReader xml(document);
    ReadResult result;
    result.ok = result.reader.Read(xml);
    return result;
}

QByteArray Plist(const QByteArray& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>";
}

// The one value of a root array holding a single element.
QVariant OnlyElement(const PlistReader& reader)
{
    const QVariantList list = reader.Root().toList();
    return list.size() == 1 ? list.front() : QVariant();
}
}

TEST(PlistReader, ReadsAnArrayOfDictionaries)
{
    const ReadResult result = PlistReaderRead(Plist("<array><dict><key>name</key><string>A</string>"
                                         "<key>code</key><integer>7</integer><key>hidden</key><true/>"
                                         "<key>options</key><dict><key>scene</key><string>2</string></dict>"
                                         "<key>tags</key><array><string>x</string><string>y</string></array>"
                                         "</dict></array>"));
    ASSERT_TRUE(result.ok);
    EXPECT_TRUE(result.reader.IsRootArray());
    EXPECT_TRUE(result.reader.RootKeys().isEmpty());
    const QVariantHash entry = OnlyElement(result.reader).toHash();
    EXPECT_EQ(entry.value("name"), QVariant(QString("A")));
    EXPECT_EQ(entry.value("code"), QVariant(7));
    EXPECT_EQ(entry.value("hidden"), QVariant(true));
    EXPECT_EQ(entry.value("options").toHash().value("scene"), QVariant(QString("2")));
    EXPECT_EQ(entry.value("tags").toStringList(), (QStringList{"x", "y"}));
}

TEST(PlistReader, RootDictionaryKeepsTheOrderOfFirstOccurrenceAndTheLastValue)
{
    const ReadResult result = PlistReaderRead(Plist("<dict><key>b</key><string>1</string><key>a</key><string>2</string>"
                                         "<key>b</key><string>3</string></dict>"));
    ASSERT_TRUE(result.ok);
    EXPECT_FALSE(result.reader.IsRootArray());
    EXPECT_EQ(result.reader.RootKeys(), (QStringList{"b", "a"}));
    EXPECT_EQ(result.reader.Root().toHash().value("b"), QVariant(QString("3")));
}

TEST(PlistReader, LeafValues)
{
    const struct
    {
        const char* element;
        QVariant expected;
    } cases[] = {
        {"<integer>42</integer>", 42},
        {"<integer> 42 </integer>", 42},
        {"<integer>-7</integer>", -7},
        {"<integer>2147483648</integer>", 0},
        {"<integer>forty</integer>", 0},
        {"<string></string>", QString("")},
        {"<string/>", QString("")},
        {"<string>a<!-- note -->b</string>", QString("b")},
        {"<string>Rock &amp; Roll</string>", QString("Rock & Roll")},
        {"<date>2023-05-17T00:00:00Z</date>", QDateTime(QDate(2023, 5, 17), QTime(0, 0))},
        {"<true/>", true},
        {"<false>ignored</false>", false},
    };
    for (const auto& test : cases)
    {
        const ReadResult result = PlistReaderRead(Plist(QByteArray("<array>") + test.element + "</array>"));
        ASSERT_TRUE(result.ok) << test.element << ": " << result.reader.Error().toStdString();
        EXPECT_EQ(OnlyElement(result.reader), test.expected) << test.element;
    }
}

TEST(PlistReader, DateThatDoesNotMatchIsAnInvalidValue)
{
    const ReadResult result = PlistReaderRead(Plist("<array><date>17.05.2023</date></array>"));
    ASSERT_TRUE(result.ok);
    const QVariant value = OnlyElement(result.reader);
    EXPECT_EQ(value.typeId(), QMetaType::QDateTime);
    EXPECT_FALSE(value.toDateTime().isValid());
}

TEST(PlistReader, DocumentsWithoutValueAndWithExtraRootsOrWrappers)
{
    const ReadResult empty = PlistReaderRead(Plist(""));
    ASSERT_TRUE(empty.ok);
    EXPECT_TRUE(empty.reader.Root().isNull());
    EXPECT_FALSE(empty.reader.IsRootArray());

    const ReadResult bare = PlistReaderRead("<array><true/><false/></array>");
    ASSERT_TRUE(bare.ok);
    EXPECT_EQ(bare.reader.Root().toList(), (QVariantList{true, false}));

    const ReadResult second = PlistReaderRead(Plist("<array><string>first</string></array><dict/>"));
    ASSERT_TRUE(second.ok);
    EXPECT_TRUE(second.reader.IsRootArray());

    const ReadResult dictKeyAtEnd = PlistReaderRead(Plist("<dict><key>a</key><string>1</string><key>dropped</key></dict>"));
    ASSERT_TRUE(dictKeyAtEnd.ok);
    EXPECT_EQ(dictKeyAtEnd.reader.RootKeys(), QStringList{"a"});
}

TEST(PlistReader, ReadsArraysNestedToTheLimit)
{
    const ReadResult result =
        PlistReaderRead(Plist(QByteArray("<array>").repeated(PlistReader::kMaxDepth) + "<true/>" +
                   QByteArray("</array>").repeated(PlistReader::kMaxDepth)));
    ASSERT_TRUE(result.ok) << result.reader.Error().toStdString();
    QVariant value = result.reader.Root();
    for (int level = 1; level < PlistReader::kMaxDepth; ++level)
        value = value.toList().value(0);
    EXPECT_EQ(value.toList(), QVariantList{true});
}

TEST(PlistReader, MalformedDocumentsFailWithTheReasonAndItsLine)
{
    const struct
    {
        const char* name;
        QByteArray document;
        const char* reason;
    } cases[] = {
        {"real value", Plist("<array><real>1.5</real></array>"), "<real> is not a value"},
        {"data value", Plist("<dict><key>a</key><data>AAAA</data></dict>"), "<data> is not a value"},
        {"mixed array", Plist("<array><string>a</string><integer>1</integer></array>"),
         "<integer> in an array of <string>"},
        {"empty integer", Plist("<array><integer></integer></array>"), "<integer> without a value"},
        {"empty date", Plist("<array><date/></array>"), "<date> without a value"},
        {"two keys in a row", Plist("<dict><key>a</key><key>b</key><string>x</string></dict>"),
         "<key> is not a value"},
        {"value without key", Plist("<dict><string>x</string></dict>"), "<string> where a <key> belongs"},
        {"nested element in a leaf", Plist("<array><string>a<b/></string></array>"), "<b> inside <string>"},
        {"nested element in a bool", Plist("<array><true><x/></true></array>"), "<x> inside <true>"},
        {"other first element", "<catalogue><array/></catalogue>",
         "The document begins with <catalogue> instead of <plist>, <array> or <dict>"},
        {"early end", "<plist><array><string>a</string>", "Premature end of document"},
        {"not well-formed after the root", Plist("<array/>") + "<<", ""},
        {"not XML", "Wallpapers", ""},
        {"nested too deep", Plist("<array>" + QByteArray("<array>").repeated(100) + "</array>"),
         "Arrays and dicts nested deeper than 100 levels"},
        // About 300 KB, as a download could deliver: refused, not a stack overflow.
        {"nested far too deep",
         Plist(QByteArray("<array>").repeated(20000) + QByteArray("</array>").repeated(20000)),
         "Arrays and dicts nested deeper than 100 levels"},
        {"dicts nested too deep", Plist(QByteArray("<dict><key>k</key>").repeated(101) + "<true/>" +
                                        QByteArray("</dict>").repeated(101)),
         "Arrays and dicts nested deeper than 100 levels"},
    };
    for (const auto& test : cases)
    {
        const ReadResult result = PlistReaderRead(test.document);
        EXPECT_FALSE(result.ok) << test.name;
        EXPECT_FALSE(result.reader.Error().isEmpty()) << test.name;
        EXPECT_TRUE(result.reader.Error().contains(test.reason))
            << test.name << ": " << result.reader.Error().toStdString();
        EXPECT_TRUE(result.reader.Error().contains("(line ")) << test.name;
    }
}

TEST(PlistReader, IndentationBetweenKeysAndValuesIsNoText)
{
    const ReadResult result = PlistReaderRead("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                   "<plist version=\"1.0\">\n"
                                   "<dict>\n"
                                   "    <key>name</key>\n"
                                   "    <string>Tarnwick</string>\n"
                                   "    <key>options</key>\n"
                                   "    <dict>\n"
                                   "        <key>scene</key>\t<integer>2</integer>\n"
                                   "    </dict>\n"
                                   "</dict>\n"
                                   "</plist>\n");
    ASSERT_TRUE(result.ok) << result.reader.Error().toStdString();
    EXPECT_EQ(result.reader.RootKeys(), (QStringList{"name", "options"}));
    const QVariantHash root = result.reader.Root().toHash();
    EXPECT_EQ(root.value("name"), QVariant(QString("Tarnwick")));
    EXPECT_EQ(root.value("options").toHash().keys(), QStringList{"scene"});
}

TEST(PlistReader, TheErrorNamesTheLineOfTheFault)
{
    const struct
    {
        const char* name;
        QByteArray document;
        const char* line;
    } cases[] = {
        {"no value type", "<plist>\n<array>\n        <real>1.5</real>\n</array>\n</plist>\n", "(line 3)"},
        {"not well-formed", "<plist>\n<dict>\n<key>a</key>\n\n      <string>x</strin>\n</dict>\n</plist>\n",
         "(line 5)"},
    };
    for (const auto& test : cases)
    {
        const ReadResult result = PlistReaderRead(test.document);
        EXPECT_FALSE(result.ok) << test.name;
        EXPECT_TRUE(result.reader.Error().endsWith(test.line))
            << test.name << ": " << result.reader.Error().toStdString();
    }
}
