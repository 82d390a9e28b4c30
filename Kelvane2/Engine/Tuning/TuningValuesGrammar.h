#pragma once

#include "TuningControl.h"

#include <memory>
#include <string_view>

// The syntax of one values-file line: a statement, an expanded-node line, a
// selection line or a comment. Effects go to the loader as tokens are read.
class TuningValuesGrammar
{
public:
    explicit TuningValuesGrammar(TuningControl::CStructLoader& loader);
    ~TuningValuesGrammar();
    TuningValuesGrammar(const TuningValuesGrammar&) = delete;
    TuningValuesGrammar& operator=(const TuningValuesGrammar&) = delete;

    // True when one line kind matched the beginning of the line; the rest is ignored.
    bool Parse(std::string_view line);

private:
    struct TRules;
    std::unique_ptr<TRules> m_Rules;
};
