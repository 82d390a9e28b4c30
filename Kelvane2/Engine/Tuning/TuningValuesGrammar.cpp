#include "TuningValuesGrammar.h"

#include "TuningLineCursor.h"
#include "TuningStructLoader.h"

namespace
{
// Runs an optional part: when it does not match, the place goes back to
// where the part began (its effects stay).
template <typename Part>
void Optional(TuningLineCursor& cursor, Part part)
{
    const char* const place = cursor.Place();
    if (!part())
        cursor.Restore(place);
}

// Runs a part again and again while it matches; the one that does not gives
// its place back.
template <typename Part>
void Repeated(TuningLineCursor& cursor, Part part)
{
    for (;;)
    {
        const char* const place = cursor.Place();
        if (!part())
        {
            cursor.Restore(place);
            return;
        }
    }
}

const char* End(std::string_view text)
{
    return text.data() + text.size();
}
}

TuningValuesGrammar::TuningValuesGrammar(TuningControl::CStructLoader& loader)
    : m_Loader(loader)
{
}

bool TuningValuesGrammar::Parse(std::string_view line)
{
    TuningLineCursor cursor(line);
    const char* const start = cursor.Place();
    if (Statement(cursor))
        return true;
    cursor.Restore(start);
    if (Expanded(cursor))
        return true;
    cursor.Restore(start);
    if (Selection(cursor))
        return true;
    cursor.Restore(start);
    // A comment: its introducer, then anything.
    return cursor.OneOf("\\/;");
}

// ["#"] path ["[]"] values [step] [range] ["(" type ")"] {label}
bool TuningValuesGrammar::Statement(TuningLineCursor& cursor)
{
    Optional(cursor, [&] {
        if (!cursor.Char('#'))
            return false;
        m_Loader.OnCommentMark();
        return true;
    });
    if (!Path(cursor))
        return false;
    m_Loader.OnStatementPath();
    VectorMark(cursor);
    if (!Values(cursor))
        return false;
    Optional(cursor, [&] {
        double step = 0;
        if (!cursor.Real(step))
            return false;
        m_Loader.OnStep(step);
        return true;
    });
    Optional(cursor, [&] { return Range(cursor); });
    Optional(cursor, [&] { return cursor.Char('(') && Type(cursor) && cursor.Char(')'); });
    Repeated(cursor, [&] { return Label(cursor); });
    m_Loader.OnStatementEnd();
    return true;
}

// ["[]"]
void TuningValuesGrammar::VectorMark(TuningLineCursor& cursor)
{
    Optional(cursor, [&] {
        if (!cursor.Literal("[]"))
            return false;
        m_Loader.OnVectorMark();
        return true;
    });
}

// "%" path ["[]"]
bool TuningValuesGrammar::Expanded(TuningLineCursor& cursor)
{
    if (!cursor.Char('%'))
        return false;
    m_Loader.OnExpandMark();
    if (!Path(cursor))
        return false;
    VectorMark(cursor);
    m_Loader.OnExpandedEnd();
    return true;
}

// "(" path ")"
bool TuningValuesGrammar::Selection(TuningLineCursor& cursor)
{
    if (!cursor.Char('(') || !Path(cursor) || !cursor.Char(')'))
        return false;
    m_Loader.OnSelectionEnd();
    return true;
}

// component {"." component}
bool TuningValuesGrammar::Path(TuningLineCursor& cursor)
{
    std::string_view component;
    if (!cursor.Component(component))
        return false;
    m_Loader.OnComponent(component.data(), End(component));
    Repeated(cursor, [&] {
        if (!cursor.Char('.') || !cursor.Component(component))
            return false;
        m_Loader.OnComponent(component.data(), End(component));
        return true;
    });
    return true;
}

// real {";" real}
bool TuningValuesGrammar::Values(TuningLineCursor& cursor)
{
    double value = 0;
    if (!cursor.Real(value))
        return false;
    m_Loader.OnValue(value);
    Repeated(cursor, [&] {
        if (!cursor.Char(';') || !cursor.Real(value))
            return false;
        m_Loader.OnValue(value);
        return true;
    });
    return true;
}

// "<" [real] "," [real] ">"
bool TuningValuesGrammar::Range(TuningLineCursor& cursor)
{
    if (!cursor.Char('<'))
        return false;
    double bound = 0;
    Optional(cursor, [&] {
        if (!cursor.Real(bound))
            return false;
        m_Loader.OnMin(bound);
        return true;
    });
    if (!cursor.Char(','))
        return false;
    Optional(cursor, [&] {
        if (!cursor.Real(bound))
            return false;
        m_Loader.OnMax(bound);
        return true;
    });
    return cursor.Char('>');
}

// identifier | integer
bool TuningValuesGrammar::Type(TuningLineCursor& cursor)
{
    const char* const place = cursor.Place();
    std::string_view name;
    if (cursor.Identifier(name))
    {
        m_Loader.OnTypeName(name.data(), End(name));
        return true;
    }
    cursor.Restore(place);
    int precision = 0;
    if (!cursor.Integer(precision))
        return false;
    m_Loader.OnPrecision(precision);
    return true;
}

// "{" identifier "=" real "}"
bool TuningValuesGrammar::Label(TuningLineCursor& cursor)
{
    std::string_view name;
    if (!cursor.Char('{') || !cursor.Identifier(name))
        return false;
    m_Loader.OnLabelName(name.data(), End(name));
    double value = 0;
    if (!cursor.Char('=') || !cursor.Real(value))
        return false;
    m_Loader.OnLabelValue(value);
    return cursor.Char('}');
}
