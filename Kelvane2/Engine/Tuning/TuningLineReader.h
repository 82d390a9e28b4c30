#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TFile;

// The lines of a values file, split at line feeds (the line feed removed, a
// carriage return before it kept): a last line without a line feed counts,
// nothing after a final one.
//
// A loose disk file is read in blocks through one small buffer that is
// filled again and again, so the memory a load touches for the text stays
// in the cache; mapping the file whole would touch (and fault in) each of
// its pages once per load. Anything else is opened as a TFile, which also
// reports the errors of a file it cannot open.
class TuningLineReader
{
public:
    explicit TuningLineReader(const std::string& fileName);
    ~TuningLineReader();
    TuningLineReader(const TuningLineReader&) = delete;
    TuningLineReader& operator=(const TuningLineReader&) = delete;

    // False when the file has no data (TFile's rule: missing, empty or
    // unreadable); there are no lines then.
    bool HasData() const { return m_HasData; }
    // True when reading stopped before the end of the file; the lines up
    // to there were given.
    bool Failed() const { return m_Failed; }

    // The next line, a view valid until the next call; false after the last.
    bool NextLine(std::string_view& line)
    {
        for (;;)
        {
            if (const void* lineFeed = std::memchr(m_At, '\n', static_cast<std::size_t>(m_End - m_At)))
            {
                const char* const lineEnd = static_cast<const char*>(lineFeed);
                line = std::string_view(m_At, static_cast<std::size_t>(lineEnd - m_At));
                m_At = lineEnd + 1;
                return true;
            }
            if (!Refill())
                break;
        }
        if (m_At == m_End)
            return false;
        line = std::string_view(m_At, static_cast<std::size_t>(m_End - m_At));
        m_At = m_End;
        return true;
    }

private:
    // Opens a loose disk file for reading in blocks; false to leave the file to TFile.
    bool OpenOnDisk(const std::string& fileName);
    // Keeps the unfinished line at the buffer's start and reads the next
    // block behind it; false when the file has no more.
    bool Refill();

    bool m_HasData = false;
    bool m_Failed = false;
    int m_Handle = -1;
    // The bytes of the file not read yet.
    unsigned long long m_Left = 0;
    std::string m_Path;
    std::vector<char> m_Buffer;
    std::unique_ptr<TFile> m_File;
    // The text not split yet.
    const char* m_At = "";
    const char* m_End = m_At;
};
