#include "ScriptPatternFunctions.h"

#include "LuaPatternMatcher.h"
#include "LuaSandbox.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace
{
constexpr char kSpecials[] = "^$*+?.([%-";

// The counter a search counts down: the budget of the running call, or one
// of its own in a state without budget.
class SearchSteps
{
public:
    explicit SearchSteps(lua_State* L)
        : m_Steps(ScriptBudgetOf(L))
    {
        if (!m_Steps)
            m_Steps = &m_Unlimited;
    }
    int64_t& Get() { return *m_Steps; }

private:
    int64_t m_Unlimited = INT64_MAX;
    int64_t* m_Steps;
};

// Runs a library function's body; a malformed pattern becomes the library's
// script error, a search that ran out of steps the budget's. Script errors
// of the body (a replacement function's) pass through untouched.
template <class Body>
int RunSearch(lua_State* L, Body&& body)
{
    std::string error;
    bool outOfSteps = false;
    try
    {
        return body();
    }
    catch (const LuaPatternMatcher::PatternError& e)
    {
        error = e.what();
    }
    catch (const LuaPatternMatcher::OutOfSteps&)
    {
        outOfSteps = true;
    }
    // Raised outside the handlers: a script error unwinds as an exception.
    if (outOfSteps)
        return StopOverBudgetScript(L);
    return luaL_error(L, "%s", error.c_str());
}

// The library's start offset for the init argument (1-based, negative from
// the end), kept within the subject.
size_t StartOffset(lua_Integer init, size_t size)
{
    const long long from = init < 0 ? static_cast<long long>(size) + init : static_cast<long long>(init) - 1;
    return static_cast<size_t>(std::clamp(from, 0LL, static_cast<long long>(size)));
}

// Pushes capture index of the last match; without captures, index 0 stands for
// the whole match from start to end.
void PushCapture(lua_State* L, const LuaPatternMatcher& matcher, const char* subject, int index, size_t start,
                 size_t end)
{
    if (index >= matcher.CaptureCount())
    {
        if (index != 0)
            throw LuaPatternMatcher::PatternError("invalid capture index");
        lua_pushlstring(L, subject + start, end - start);
        return;
    }
    const LuaPatternMatcher::Capture& capture = matcher.GetCapture(index);
    if (capture.length == LuaPatternMatcher::kUnfinishedCapture)
        throw LuaPatternMatcher::PatternError("unfinished capture");
    if (capture.length == LuaPatternMatcher::kPositionCapture)
        lua_pushinteger(L, static_cast<lua_Integer>(capture.start) + 1);
    else
        lua_pushlstring(L, subject + capture.start, static_cast<size_t>(capture.length));
}

// Pushes every capture of the last match, or the whole match when it has
// none and withWhole is set; answers how many values it pushed.
int PushCaptures(lua_State* L, const LuaPatternMatcher& matcher, const char* subject, size_t start, size_t end,
                 bool withWhole)
{
    const int count = matcher.CaptureCount() == 0 && withWhole ? 1 : matcher.CaptureCount();
    luaL_checkstack(L, count, "too many captures");
    for (int i = 0; i < count; ++i)
        PushCapture(L, matcher, subject, i, start, end);
    return count;
}

// string.find (withPositions) and string.match.
int FindOrMatch(lua_State* L, bool withPositions)
{
    size_t size = 0;
    size_t patternSize = 0;
    const char* subject = luaL_checklstring(L, 1, &size);
    const char* pattern = luaL_checklstring(L, 2, &patternSize);
    const size_t start = StartOffset(luaL_optinteger(L, 3, 1), size);
    SearchSteps steps(L);
    return RunSearch(L, [&] {
        LuaPatternMatcher matcher(subject, size, steps.Get());
        const bool plain = withPositions && (lua_toboolean(L, 4) ||
                                             std::find_first_of(pattern, pattern + patternSize, kSpecials,
                                                                kSpecials + sizeof(kSpecials) - 1) ==
                                                 pattern + patternSize);
        if (plain)
        {
            const std::optional<size_t> found = matcher.FindText(start, pattern, patternSize);
            if (!found)
            {
                lua_pushnil(L);
                return 1;
            }
            lua_pushinteger(L, static_cast<lua_Integer>(*found) + 1);
            lua_pushinteger(L, static_cast<lua_Integer>(*found + patternSize));
            return 2;
        }
        const bool anchored = *pattern == '^';
        const char* items = anchored ? pattern + 1 : pattern;
        size_t at = start;
        do
        {
            if (const std::optional<size_t> end = matcher.Match(at, items))
            {
                if (!withPositions)
                    return PushCaptures(L, matcher, subject, at, *end, true);
                lua_pushinteger(L, static_cast<lua_Integer>(at) + 1);
                lua_pushinteger(L, static_cast<lua_Integer>(*end));
                return 2 + PushCaptures(L, matcher, subject, at, *end, false);
            }
        } while (at++ < size && !anchored);
        lua_pushnil(L);
        return 1;
    });
}

int Find(lua_State* L)
{
    return FindOrMatch(L, true);
}

int Match(lua_State* L)
{
    return FindOrMatch(L, false);
}

// The iterator of string.gmatch; its upvalues are the subject, the pattern and
// the offset where the next search starts.
int NextMatch(lua_State* L)
{
    size_t size = 0;
    const char* subject = lua_tolstring(L, lua_upvalueindex(1), &size);
    const char* pattern = lua_tostring(L, lua_upvalueindex(2));
    size_t at = static_cast<size_t>(lua_tointeger(L, lua_upvalueindex(3)));
    SearchSteps steps(L);
    return RunSearch(L, [&] {
        LuaPatternMatcher matcher(subject, size, steps.Get());
        for (; at <= size; ++at)
        {
            if (const std::optional<size_t> end = matcher.Match(at, pattern))
            {
                // An empty match moves on by one, so that the next one is new.
                lua_pushinteger(L, static_cast<lua_Integer>(*end == at ? *end + 1 : *end));
                lua_replace(L, lua_upvalueindex(3));
                return PushCaptures(L, matcher, subject, at, *end, true);
            }
        }
        return 0;
    });
}

int GMatch(lua_State* L)
{
    luaL_checkstring(L, 1);
    luaL_checkstring(L, 2);
    lua_settop(L, 2);
    lua_pushinteger(L, 0);
    lua_pushcclosure(L, NextMatch, 3);
    return 1;
}

// A replacement string: "%0" is the whole match, "%1" to "%9" its captures,
// "%" before any other character that character.
void AddSubstitution(lua_State* L, luaL_Buffer& buffer, LuaPatternMatcher& matcher, const char* subject,
                     size_t start, size_t end)
{
    size_t length = 0;
    const char* replacement = lua_tolstring(L, 3, &length);
    matcher.Spend(1 + static_cast<int64_t>(length) / LuaPatternMatcher::kBytesPerStep);
    for (size_t i = 0; i < length; ++i)
    {
        if (replacement[i] != '%')
        {
            luaL_addchar(&buffer, replacement[i]);
            continue;
        }
        // A "%" at the end takes the string's terminating NUL, as the library does.
        const char c = replacement[++i];
        if (c < '0' || c > '9')
            luaL_addchar(&buffer, c);
        else if (c == '0')
            luaL_addlstring(&buffer, subject + start, end - start);
        else
        {
            PushCapture(L, matcher, subject, c - '1', start, end);
            luaL_addvalue(&buffer);
        }
    }
}

// What replaces one match: the substitution, the function's answer or the
// table's value; nil and false keep the match.
void AddReplacement(lua_State* L, luaL_Buffer& buffer, LuaPatternMatcher& matcher, const char* subject,
                    size_t start, size_t end)
{
    switch (lua_type(L, 3))
    {
    case LUA_TFUNCTION:
    {
        lua_pushvalue(L, 3);
        const int count = PushCaptures(L, matcher, subject, start, end, true);
        lua_call(L, count, 1);
        break;
    }
    case LUA_TTABLE:
        PushCapture(L, matcher, subject, 0, start, end);
        lua_gettable(L, 3);
        break;
    default:
        AddSubstitution(L, buffer, matcher, subject, start, end);
        return;
    }
    if (!lua_toboolean(L, -1))
    {
        lua_pop(L, 1);
        lua_pushlstring(L, subject + start, end - start);
    }
    else if (!lua_isstring(L, -1))
    {
        throw LuaPatternMatcher::PatternError(std::string("invalid replacement value (a ") + luaL_typename(L, -1) +
                                              ")");
    }
    luaL_addvalue(&buffer);
}

int GSub(lua_State* L)
{
    size_t size = 0;
    const char* subject = luaL_checklstring(L, 1, &size);
    const char* pattern = luaL_checkstring(L, 2);
    const int replacementType = lua_type(L, 3);
    const lua_Integer maxCount = luaL_optinteger(L, 4, static_cast<lua_Integer>(size) + 1);
    luaL_argcheck(L,
                  replacementType == LUA_TNUMBER || replacementType == LUA_TSTRING ||
                      replacementType == LUA_TFUNCTION || replacementType == LUA_TTABLE,
                  3, "string/function/table expected");
    const bool anchored = *pattern == '^';
    const char* items = anchored ? pattern + 1 : pattern;
    SearchSteps steps(L);
    return RunSearch(L, [&] {
        LuaPatternMatcher matcher(subject, size, steps.Get());
        luaL_Buffer buffer;
        luaL_buffinit(L, &buffer);
        size_t at = 0;
        lua_Integer count = 0;
        while (count < maxCount)
        {
            // The result grows by a step too.
            matcher.Spend(1);
            const std::optional<size_t> end = matcher.Match(at, items);
            if (end)
            {
                ++count;
                AddReplacement(L, buffer, matcher, subject, at, *end);
            }
            if (end && *end > at)
                at = *end;
            else if (at < size)
                luaL_addchar(&buffer, subject[at++]);
            else
                break;
            if (anchored)
                break;
        }
        luaL_addlstring(&buffer, subject + at, size - at);
        luaL_pushresult(&buffer);
        lua_pushinteger(L, count);
        return 2;
    });
}
}

void ReplacePatternFunctions(lua_State* L)
{
    lua_getglobal(L, LUA_STRLIBNAME);
    const luaL_Reg functions[] = {{"find", Find}, {"match", Match}, {"gmatch", GMatch}, {"gsub", GSub}};
    for (const luaL_Reg& function : functions)
    {
        lua_pushcfunction(L, function.func);
        lua_setfield(L, -2, function.name);
    }
    lua_pop(L, 1);
}
