#pragma once

#include "lua_Object.h"

// The script object of a scene node that carries a geometry entity of its own
// name (script class "lua_GeomObject"): what lua_Object does for the node,
// and mesh and skeletal animations, materials and visibility of the entity.
// It answers only the methods of its own table; the shared ones are
// lua_Object's.
class lua_GeomObject : public lua_Object
{
public:
    static constexpr const char* kClassName = "lua_GeomObject";
    static const LuaMethodEntry<lua_GeomObject> Methods[];
    static lua_GeomObject* CreateScriptObject(lua_State* L);

    lua_GeomObject();
    ~lua_GeomObject() override;

    // The first object attached to the node that is an entity named like the
    // node; null when there is none.
    Ogre::Entity* FindEntity() const;

    int Clone(lua_State* L);
    int IsVisible(lua_State* L);
    int SetVisible(lua_State* L);
    int AddMeshAnimation(lua_State* L);
    int AddSkeletalAnimation(lua_State* L);
    int SetMaterial(lua_State* L);
    int GetMaterialName(lua_State* L);
    int SetEffectNameTemplate(lua_State* L);
    int SetEnableHardwareSkinning(lua_State* L);
    int EnableAmbient(lua_State* L);

private:
    // The geometry object's name line that follows an error line.
    void LogGeomNameLine() const;
    // As BadParameter, with the geometry object's name line.
    int BadGeomParameter(const std::string& message) const;
    // The entity of a method that needs one; logs "no entity found" with the
    // method's name and answers null when there is none.
    Ogre::Entity* EntityFor(const char* method) const;
};
