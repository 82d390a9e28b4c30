#pragma once

#include <cstddef>
#include <string>

// Reads the tokens of an animation-command script from a byte range: white
// space is skipped before every token, never inside one. Each Read... either
// moves past its token and answers true, or answers false; the position it
// leaves after a failure is unspecified, so callers that try alternatives
// keep a Mark and go back to it.
class AnimationScriptScanner
{
public:
    AnimationScriptScanner(const char* text, size_t length);

    size_t Mark() const { return m_Position; }
    void Reset(size_t mark) { m_Position = mark; }

    void SkipSpace();
    bool AtEnd() const { return m_Position >= m_Length; }

    bool ReadChar(char c);
    // The word in any letter case; nothing needs to follow it.
    bool ReadKeyword(const char* word);
    // An optional sign and decimal digits that fit a signed 32-bit integer.
    bool ReadInteger(int& value);
    // An optional sign, digits with an optional fraction (a leading or trailing
    // point allowed) and an optional exponent.
    bool ReadReal(double& value);
    // Letters, digits and underscores, at least one.
    bool ReadName(std::string& name);
    // A name immediately followed by a colon; the text includes the colon.
    bool ReadLabel(std::string& label);
    // Every character up to the next closing bracket, at least one; the
    // bracket is not read.
    bool ReadUpToClosingBracket(std::string& text);

    // Line and column of a position, both from 1: CR, LF and CR LF each end
    // a line, a tab moves to the next column of 1 + a multiple of 4.
    void LineAndColumn(size_t position, unsigned& line, unsigned& column) const;

private:
    bool IsNameChar(size_t position) const;
    size_t SkipDigits(size_t position) const;

    const char* m_Text;
    size_t m_Length;
    size_t m_Position = 0;
};
