#include <LuaSandbox.h>

#include <luajit.h>

#include <gtest/gtest.h>

#include <string>

namespace
{
// Runs a call in a chunk named like the test's, so that error locations
// compare too; answers "ok <values>" or "error <message>".
std::string Outcome(lua_State* L, const std::string& call)
{
    const std::string chunk = R"(
local function show(...)
    local parts = {}
    for i = 1, select('#', ...) do
        local value = select(i, ...)
        parts[i] = type(value) .. ':' .. tostring(value)
    end
    return table.concat(parts, '|')
end
local function each(...)
    local found = {}
    for a, b, c in ... do found[#found + 1] = show(a, b, c) end
    return table.concat(found, ';')
end
local ok, text = pcall(function() return show()" + call + R"() end)
return (ok and 'ok ' or 'error ') .. text
)";
    ResetScriptBudget(L);
    const int top = lua_gettop(L);
    std::string outcome;
    if (luaL_loadbuffer(L, chunk.data(), chunk.size(), "=calls") != 0 || lua_pcall(L, 0, 1, 0) != 0)
        outcome = "chunk failed: ";
    outcome += lua_tostring(L, -1) ? lua_tostring(L, -1) : "(no text)";
    lua_settop(L, top);
    return outcome;
}

// A state with the library's own string functions, and a script state.
class ScriptPatternFunctionsTest : public ::testing::Test
{
protected:
    ScriptPatternFunctionsTest()
        : m_Library(luaL_newstate())
        , m_Script(NewScriptState())
    {
        luaL_openlibs(m_Library);
        luaJIT_setmode(m_Library, 0, LUAJIT_MODE_ENGINE | LUAJIT_MODE_OFF);
    }
    ~ScriptPatternFunctionsTest() override
    {
        lua_close(m_Library);
        CloseScriptState(m_Script);
    }

    lua_State* m_Library;
    lua_State* m_Script;
};
}

TEST_F(ScriptPatternFunctionsTest, TheFunctionsAnswerAsTheLibrarysOwn)
{
    const char* const calls[] = {
        // find: plain texts, starts, anchors, captures.
        "('hello world'):find('o w')", "('hello world'):find('o', 6)", "('hello'):find('l', -2)",
        "('hello'):find('', 10)", "('hello'):find('', 0)", "('hello'):find('xyz')", "('a.b'):find('.', 1, true)",
        "('a+b'):find('+', 1, true)", "('a\\0b'):find('\\0', 1, true)", "('abc'):find('b()')", "('  x'):find('^%s*')",
        "('x  '):find('^x', 2)", "('hello'):find('l+')", "string.find(12345, 34)", "('abc'):find('c', -100)",
        // match: classes, sets, repetitions, back references, balances, frontiers.
        "('x = 10'):match('(%w+)%s*=%s*(%d+)')", "('key=val'):match('^(%w+)=(%w*)$')",
        "('[[x]]'):match('%[(%b[])%]')", "('THE (quick) fox'):find('%f[%a]%a+', 5)",
        "('hello'):match('(h)(e)(l)(l)(o)')",
        "('aaa'):match('a-b')", "('aaab'):match('a-b')", "('abc'):match('.-$')", "('x$y'):match('$y')",
        "('abc'):match('^(a)%1')", "('aa'):match('(a)%1')", "('abcabc'):match('(abc)%1')", "('ab'):match('()a()b()')",
        "('ab'):match('()%1')", "('caf\\195\\169'):match('[\\128-\\255]+')", "('a\\0b'):find('%z')",
        "('a\\0b'):match('[%Z]+')", "('abc'):match('b', 3)", "('(a(b)c)'):match('%b()')", "('((a)'):match('%b()')",
        "('x'):match('x?x?x')", "('aab'):match('^a*ab')", "('THE end'):match('%f[%l]%a+')",
        // gsub: strings, captures, tables, functions, limits, anchors.
        "('one two  three'):gsub('%s+', '_')", "('hello world'):gsub('o', '0', 1)", "('abc'):gsub('', '-')",
        "('abc'):gsub('%w', '%0%0')", "('abc'):gsub('(%w)', '%1.')", "('$name and $age'):gsub('%$(%w+)', {name = 'x'})",
        "('abc'):gsub('%w', function(c) return c:upper() end)",
        "('abc'):gsub('%w', function(c) if c == 'b' then return false end return 1 end)", "('abc'):gsub('^a', 'A')",
        "('aaa'):gsub('^a', 'A')", "('x'):gsub('x', 'a%')", "('x'):gsub('x', '%%%a')", "string.gsub(1234, 2, 9)",
        "('abc'):gsub('b', 'x', 0)", "('abc'):gsub('b', 'x', -1)", "('a b'):gsub('()', '%1')",
        "('AbC dE'):gsub('%u', '*')", "('AbC'):gsub('%L', '*')", "('x\\1y\\127'):gsub('%c', '*')",
        "('a.b,c'):gsub('%p', '*')", "('F0 g'):gsub('%x', '*')", "('ab-c'):gsub('[a-b-]', '*')",
        "('a]b'):gsub('[]]', '*')", "('a^b'):gsub('[%^]', '*')", "('a^b'):gsub('[^^]', '*')",
        "('a-z'):gsub('[a%-z]', '*')", "('a1_ \\t'):gsub('%W', '*')", "('\\200\\1a'):gsub('%A', '*')",
        // gmatch: empty matches, captures, no anchors.
        "each(('a,b,,c'):gmatch('([^,]*)'))", "each(('k1=v1, k2=v2'):gmatch('(%w+)=(%w+)'))",
        "each(('abc'):gmatch(''))", "each(('^a^a'):gmatch('^a'))", "each(('ab'):gmatch('()'))",
        // Errors, in the library's words.
        "('x'):find('%')", "('x'):find('[a')", "('x'):find('[%')", "('x'):find('(')", "('x'):match('x)')",
        "('x'):find('%f')", "('x'):find('%b')", "('x'):find('%bx')", "('x'):find('%1')", "('x'):find('(x)%2')",
        "('x'):find('(x%1)')", "('x'):match('(()')", "('x'):gsub('x', '%2')", "('x'):gsub('x', {x = {}})",
        "('x'):gsub('x', true)", "('x'):gsub('x')", "('x'):find(nil)", "string.find()", "string.gmatch('x')",
        "('x'):find(string.rep('(', 40) .. 'x' .. string.rep(')', 40))",
        "string.rep('a', 300):match(string.rep('a?', 300))", "string.rep('a', 150):match(string.rep('(a)', 33))",
    };
    for (const char* call : calls)
    {
        SCOPED_TRACE(call);
        EXPECT_EQ(Outcome(m_Library, call), Outcome(m_Script, call));
    }
}

TEST_F(ScriptPatternFunctionsTest, LongSearchesFinishWithinTheBudget)
{
    // Work in proportion to the subject: large subjects pass.
    const char* const calls[] = {
        "select(2, string.rep('ab ', 100000):gsub('%w+', '%0%0'))",
        "string.rep('x', 1000000):find('y', 1, true)",
        "string.rep('x', 1000):find('x*y')",
        "#string.rep('a', 100000):match('^(a*)$')",
    };
    for (const char* call : calls)
    {
        SCOPED_TRACE(call);
        const std::string outcome = Outcome(m_Script, call);
        EXPECT_EQ(Outcome(m_Library, call), outcome);
    }
}
