#pragma once

#include <string_view>

// The place reached in one values-file line and its tokens. Every token may
// have whitespace (the C locale's isspace set) before it, and none inside. A
// token that does not match returns false; where it leaves the place is then
// undefined, so a caller that goes on restores a place it saved.
class TuningLineCursor
{
public:
    explicit TuningLineCursor(std::string_view line)
        : m_At(line.data())
        , m_End(line.data() + line.size())
    {
    }

    const char* Place() const { return m_At; }
    void Restore(const char* place) { m_At = place; }

    bool Char(char expected)
    {
        SkipSpace();
        if (m_At == m_End || *m_At != expected)
            return false;
        ++m_At;
        return true;
    }
    // One of the characters of the set.
    bool OneOf(std::string_view set);
    // The characters of the text one after another.
    bool Literal(std::string_view text);
    // Letters, digits and "_", at least one (a path component).
    bool Component(std::string_view& text)
    {
        SkipSpace();
        const char* at = m_At;
        while (at < m_End && IsWordChar(*at))
            ++at;
        text = std::string_view(m_At, static_cast<size_t>(at - m_At));
        m_At = at;
        return !text.empty();
    }
    // A letter or "_", then letters, digits and "_".
    bool Identifier(std::string_view& text);
    // Optional sign, digits with an optional "." and fraction digits (one of
    // the two runs may be empty, not both), optional exponent "e" or "E" with
    // an optional sign and digits. Each run of digits adds up in a double, one
    // digit at a time, and fails beyond a double's range; the fraction is
    // scaled by a power of ten, and so is the whole by its exponent. The same
    // text always gives the same bits.
    bool Real(double& value);
    // Optional sign and decimal digits within a 32-bit signed integer.
    bool Integer(int& value);

    static bool IsSpace(char c) { return Class(c) & kSpace; }
    static bool IsLetter(char c) { return Class(c) & kLetter; }
    static bool IsDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }
    static bool IsWordChar(char c) { return Class(c) & kWord; }

private:
    // Character classes of the C locale, one bit each.
    enum : unsigned char
    {
        kSpace = 1,
        kLetter = 2,
        kWord = 4, // letters, digits and "_"
    };
    struct TClasses
    {
        unsigned char Bits[256];
    };
    static constexpr TClasses MakeClasses()
    {
        TClasses classes{};
        for (int c = 0; c < 256; ++c)
        {
            const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
            classes.Bits[c] = static_cast<unsigned char>(
                (c == ' ' || (c >= '\t' && c <= '\r') ? kSpace : 0) | (letter ? kLetter : 0) |
                (letter || (c >= '0' && c <= '9') || c == '_' ? kWord : 0));
        }
        return classes;
    }
    static unsigned char Class(char c);

    void SkipSpace()
    {
        while (m_At < m_End && IsSpace(*m_At))
            ++m_At;
    }
    bool AtDigit() const { return m_At < m_End && IsDigit(*m_At); }
    // Digits at the place into value and their number; false when there are
    // none, or at the first digit that would overflow (overflow set, the place
    // left on that digit). Inline: only this class's number reading calls it.
    inline bool Digits(double& value, long& count, bool& overflow);

    const char* m_At;
    const char* const m_End;
};

inline unsigned char TuningLineCursor::Class(char c)
{
    static constexpr TClasses kClasses = MakeClasses();
    return kClasses.Bits[static_cast<unsigned char>(c)];
}
