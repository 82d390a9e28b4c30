#include "CUnit.h"

std::atomic<bool> UnitAltCollisionMode{false};

// clang-format off
const LuaMethodEntry<CUnit> CUnit::Methods[] = {
    {"GetName", &CUnit::GetName},
    {nullptr, nullptr},
};
// clang-format on

CUnit* CUnit::CreateScriptObject(lua_State*)
{
    return new CUnit();
}

void CUnit::Update(lua_State*)
{
}

int CUnit::GetName(lua_State* L)
{
    lua_pushstring(L, m_Name.c_str());
    return 1;
}
