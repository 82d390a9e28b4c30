#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>

// Lua's string patterns, as the string library of scripts matches them
// (classes, sets, the repetitions ? * + -, anchors, captures, position
// captures, back references, %b and %f), over one subject. Every step of the
// search counts down a counter the caller hands in, so that a search that
// would backtrack for minutes stops where the counter runs out; the library's
// own matcher cannot be stopped inside its one call. Not thread-safe; one
// search at a time.
class LuaPatternMatcher
{
public:
    static constexpr int kMaxCaptures = 32;
    // Capture lengths that are no lengths: a capture still open, and "()".
    static constexpr ptrdiff_t kUnfinishedCapture = -1;
    static constexpr ptrdiff_t kPositionCapture = -2;
    // Bytes scanned, compared or copied per step.
    static constexpr int64_t kBytesPerStep = 64;
    // What a step takes off the counter: a step of the search costs about as
    // much time as this many instructions of the script interpreter.
    static constexpr int64_t kCountPerStep = 4;

    // A malformed pattern, found where the search reaches it; what() is the
    // string library's own message.
    class PatternError : public std::runtime_error
    {
    public:
        using std::runtime_error::runtime_error;
    };
    // The counter ran out; the search stopped where it was.
    struct OutOfSteps
    {
    };

    struct Capture
    {
        size_t start;
        ptrdiff_t length;
    };

    // The subject and the counter must outlive the matcher.
    LuaPatternMatcher(const char* subject, size_t size, int64_t& steps);

    // Matches the pattern (NUL-terminated: like the library, a pattern ends at
    // its first NUL) at the subject offset start: the offset where the match
    // ends, or nothing. The captures of a match stay readable until the next
    // call. Throws PatternError or OutOfSteps.
    std::optional<size_t> Match(size_t start, const char* pattern);
    // The first place from the subject offset start on that holds the text
    // (size bytes, NULs included), or nothing. Throws OutOfSteps.
    std::optional<size_t> FindText(size_t start, const char* text, size_t size);

    int CaptureCount() const { return m_Level; }
    const Capture& GetCapture(int index) const { return m_Captures[index]; }

    // Counts steps of work done beside the search (copying a replacement)
    // like those of the search; throws OutOfSteps when the counter runs out.
    void Spend(int64_t steps);

private:
    const char* DoMatch(const char* s, const char* p);
    const char* ClassEnd(const char* p) const;
    bool SingleMatch(const char* s, const char* p, const char* classEnd) const;
    const char* MaxExpand(const char* s, const char* p, const char* classEnd);
    const char* MinExpand(const char* s, const char* p, const char* classEnd);
    const char* StartCapture(const char* s, const char* p, ptrdiff_t what);
    const char* EndCapture(const char* s, const char* p);
    const char* MatchBalance(const char* s, const char* p);
    const char* MatchBackReference(const char* s, int digit);

    const char* m_Begin;
    const char* m_End;
    int64_t& m_Steps;
    int m_Depth = 0;
    int m_Level = 0;
    Capture m_Captures[kMaxCaptures] = {};
};
