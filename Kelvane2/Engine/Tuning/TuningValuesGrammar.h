#pragma once

#include "TuningControl.h"

#include <string_view>

class TuningLineCursor;

// The syntax of one values-file line: a statement, an expanded-node line, a
// selection line or a comment, tried in this order. Effects go to the loader
// as tokens are read, also those of a part that fails further on; a part that
// fails gives its place in the line back to the next one.
class TuningValuesGrammar
{
public:
    explicit TuningValuesGrammar(TuningControl::CStructLoader& loader);
    TuningValuesGrammar(const TuningValuesGrammar&) = delete;
    TuningValuesGrammar& operator=(const TuningValuesGrammar&) = delete;

    // True when one line kind matched the beginning of the line; the rest is ignored.
    bool Parse(std::string_view line);

private:
    bool Statement(TuningLineCursor& cursor);
    bool Expanded(TuningLineCursor& cursor);
    bool Selection(TuningLineCursor& cursor);
    void VectorMark(TuningLineCursor& cursor);
    bool Path(TuningLineCursor& cursor);
    bool Values(TuningLineCursor& cursor);
    bool Range(TuningLineCursor& cursor);
    bool Type(TuningLineCursor& cursor);
    bool Label(TuningLineCursor& cursor);

    TuningControl::CStructLoader& m_Loader;
};
