#include <Utf8.h>

#include <gtest/gtest.h>

#include <string>

namespace
{
struct Case
{
    std::wstring text;
    std::string utf8;
};

TEST(Utf8, EncodesEveryLengthAndReplacesCodesThatAreNoCharacters)
{
    const wchar_t surrogate = static_cast<wchar_t>(0xDC00);
    const wchar_t beyondUnicode = static_cast<wchar_t>(0x110000);
    const wchar_t negative = static_cast<wchar_t>(-1);
    const Case cases[] = {
        {L"", ""},
        {L"plain", "plain"},
        {L"\u007f\u0080\u07ff\u0800\uffff", "\x7f\xc2\x80\xdf\xbf\xe0\xa0\x80\xef\xbf\xbf"},
        {L"\U00010000\U0010FFFF", "\xf0\x90\x80\x80\xf4\x8f\xbf\xbf"},
        {std::wstring(L"a\0b", 3), std::string("a\0b", 3)},
        {std::wstring(L"a") + surrogate + L"b", "a\xef\xbf\xbd" "b"},
        {std::wstring(1, beyondUnicode) + L"x", "\xef\xbf\xbdx"},
        {std::wstring(1, negative), "\xef\xbf\xbd"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("case of " + std::to_string(c.text.size()) + " codes, first " +
                     (c.text.empty() ? std::string("-") : std::to_string(static_cast<long>(c.text[0]))));
        EXPECT_EQ(Utf8FromWide(c.text.data(), c.text.size()), c.utf8);
    }
}

TEST(Utf8, AppendsToWhatIsThere)
{
    std::string out = "x";
    AppendUtf8(out, U'\u00e9');
    AppendUtf8(out, 0xD800);
    EXPECT_EQ(out, "x\xc3\xa9\xef\xbf\xbd");
}
}
