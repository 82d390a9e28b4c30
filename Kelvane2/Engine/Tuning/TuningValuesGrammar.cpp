#include "TuningValuesGrammar.h"

#include "TuningStructLoader.h"

#include <boost/spirit/include/classic_core.hpp>
#include <boost/spirit/include/classic_chset.hpp>

namespace sc = boost::spirit::classic;

namespace
{
using Iterator = const char*;
// Whitespace is the C locale's isspace set, whatever locale the program runs in.
using Skipper = sc::chset<char>;
using IterationPolicy = sc::skip_parser_iteration_policy<Skipper>;
using Policies = sc::scanner_policies<IterationPolicy>;
using Scanner = sc::scanner<Iterator, Policies>;
using Rule = sc::rule<Scanner>;
}

struct TuningValuesGrammar::TRules
{
    explicit TRules(TuningControl::CStructLoader& loader);

    Skipper Space;
    Rule Path, Values, Range, Type, Label, Statement, Expanded, Selection, Comment, Line;
};

TuningValuesGrammar::TRules::TRules(TuningControl::CStructLoader& loader)
    : Space(" \t\n\v\f\r")
{
    using TLoader = TuningControl::CStructLoader;
    auto text = [&loader](void (TLoader::*effect)(const char*, const char*)) {
        return [&loader, effect](Iterator first, Iterator last) { (loader.*effect)(first, last); };
    };
    auto number = [&loader](void (TLoader::*effect)(double)) {
        return [&loader, effect](double value) { (loader.*effect)(value); };
    };
    auto mark = [&loader](void (TLoader::*effect)()) {
        return [&loader, effect](auto&&...) { (loader.*effect)(); };
    };
    const auto precision = [&loader](int exponent) { loader.OnPrecision(exponent); };

    // ASCII letters and digits, as the C locale classifies them.
    const auto letter = sc::range_p('a', 'z') | sc::range_p('A', 'Z');
    const auto digit = sc::range_p('0', '9');
    const auto identifier = sc::lexeme_d[(letter | '_') >> *(letter | digit | '_')];
    const auto component = sc::lexeme_d[+(letter | digit | '_')];

    Path = component[text(&TLoader::OnComponent)] >> *('.' >> component[text(&TLoader::OnComponent)]);
    Values = sc::real_p[number(&TLoader::OnValue)] >> *(';' >> sc::real_p[number(&TLoader::OnValue)]);
    Range = '<' >> !sc::real_p[number(&TLoader::OnMin)] >> ',' >> !sc::real_p[number(&TLoader::OnMax)] >> '>';
    Type = identifier[text(&TLoader::OnTypeName)] |
           sc::int_p[precision];
    Label = '{' >> identifier[text(&TLoader::OnLabelName)] >> '=' >> sc::real_p[number(&TLoader::OnLabelValue)] >>
            '}';
    Statement = (!sc::ch_p('#')[mark(&TLoader::OnCommentMark)] >> Path >>
                 !sc::str_p("[]")[mark(&TLoader::OnVectorMark)] >> Values >>
                 !sc::real_p[number(&TLoader::OnStep)] >> !Range >> !('(' >> Type >> ')') >> *Label)
        [mark(&TLoader::OnStatementEnd)];
    Expanded = (sc::ch_p('%')[mark(&TLoader::OnExpandMark)] >> Path >> !sc::str_p("[]")[mark(&TLoader::OnVectorMark)])
        [mark(&TLoader::OnExpandedEnd)];
    Selection = ('(' >> Path >> ')')[mark(&TLoader::OnSelectionEnd)];
    Comment = sc::chset_p("\\/;") >> *sc::anychar_p;
    Line = Statement | Expanded | Selection | Comment;
}

TuningValuesGrammar::TuningValuesGrammar(TuningControl::CStructLoader& loader)
    : m_Rules(new TRules(loader))
{
}

TuningValuesGrammar::~TuningValuesGrammar() = default;

bool TuningValuesGrammar::Parse(std::string_view line)
{
    Iterator first = line.data();
    const Iterator last = first + line.size();
    const Policies policies{IterationPolicy(m_Rules->Space)};
    const Scanner scan(first, last, policies);
    return m_Rules->Line.parse(scan);
}
