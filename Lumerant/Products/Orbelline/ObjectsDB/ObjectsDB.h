#pragma once

#include "Orbelline/ObjectsDB/OrbellineObject.h"
#include "Orbelline/ObjectsDB/SplineObjectGroup.h"
#include "Orbelline/ObjectsDB/WideText.h"

#include <OgreSingleton.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Orbelline3D
{
// The objects database ("objects.db"): every named thing of the globe and
// the sky. One instance a process, made by the scene that shows them; it
// reads the file from the resource locations (OgreVfs), read-only, and asks
// its questions through statements compiled once at the start. Every query
// takes one process-wide recursive lock, so they may come from any thread.
// Queries give their "nothing found" value when the database is not open.
// A missing file or a file without the tables the queries need makes the
// construction throw Ogre::Exception ("Can't prepare statement: ..."),
// leaving no instance.
class CObjectsDB : public Ogre::Singleton<CObjectsDB>
{
public:
    struct Statement
    {
        const char* sql = nullptr;
        sqlite3_stmt* handle = nullptr;
    };

    // An object's label and descriptions in the label language.
    struct ObjectInfo
    {
        int32_t typeID = 0;
        std::wstring label;
        std::wstring shortDescription;
        std::wstring longDescription;
    };

    struct TypeWeight
    {
        int32_t weight = 0;
        // The weight along splines minus the weight (0 when the type has none of its own).
        int32_t splineDelta = 0;
    };

    using IdSet = std::unordered_set<int32_t>;

    // Opens databaseName (its bare name is looked up in the resource
    // locations; empty opens nothing) with labels in language ("en", "de"...).
    CObjectsDB(const std::string& databaseName, const std::string& language);
    ~CObjectsDB();

    CObjectsDB(const CObjectsDB&) = delete;
    CObjectsDB& operator=(const CObjectsDB&) = delete;

    const std::string& GetLanguage() const { return m_Language; }
    // False when the database name was empty or could not be opened.
    bool IsOpen() const { return m_Database != nullptr; }

    int32_t GetTypeID(const std::string& typeName);
    // "UNKNOWN" for a type without name.
    std::string GetTypeName(int32_t typeID);
    IdSet GetObjectsWithType(int32_t typeID);
    // Fills object and answers true; false, object untouched, when the object
    // has no label in the label language, or lies at the globe's centre
    // without being a star or a planet.
    bool GetOrbellineObject(int32_t objectID, OrbellineObject& object, bool upperCase);
    std::vector<OrbellineObject> GetOrbellineObjectsWithType(int32_t typeID, bool upperCase);
    int32_t GetObjectType(int32_t objectID);
    IdSet GetObjectTypeList();
    ObjectInfo GetObjectInfo(int32_t objectID);
    int32_t GetObjectCustomProperty(int32_t objectID);
    int32_t GetObjectCustonProp(int32_t objectID);
    IdSet GetSceneObjectIDs(const std::string& sceneObjectName);
    // The label of the first object linked to the scene object, or the name itself.
    std::wstring GetSceneObjectLabel(const std::string& sceneObjectName, bool upperCase);
    // The objects a spline stands for, else those linked to a scene object of its name.
    IdSet GetSplineObjectIDs(const std::string& splineObjectName);
    // By the English label, whatever the label language; 0 when none.
    int32_t GetObjectIDByName(const std::string& label);
    // -1 when the object has no key in the weather feed.
    int32_t GetWeatherID(int32_t objectID);
    std::map<int32_t, TypeWeight> GetTypeWeights();
    // Types of a mode on a map kind; those allowed on every map when the map
    // is unknown, none when the mode is.
    IdSet GetAllowedTypesForModeAndMap(const std::string& modeName, const std::string& mapName);
    std::vector<SplineObjectGroup> GetSplineObjectGroups();
    IdSet GetHighlightableTypeIDs() const;

    // An object's size among its type's sizes, shaped per type, in 0..1.
    float NormalizeSize(uint32_t typeID, float size);

private:
    struct SizeRange
    {
        float minimum = 0.0f;
        float maximum = 0.0f;
    };

    void Init(const std::string& databaseName, const std::string& language);
    void Close();
    void PrepareStatements();
    void FinalizeStatements();
    sqlite3_stmt* GetStatement(const std::string& name);
    void LoadSizeRanges();
    // The ids of the types that the queries treat apart, from this database.
    void LoadSpecialTypeIDs();
    std::map<std::string, int32_t> ReadIdNameTable(const char* table);
    IdSet ReadIdColumn(sqlite3_stmt* statement);
    // Column 0 of the first row of a statement that takes an object id.
    int32_t QueryIntOfObject(const char* statementName, int32_t objectID, int32_t nothingFound);
    // Column 0 of every row of a statement that takes a name.
    IdSet QueryIdsByName(const char* statementName, const std::string& name);
    // Writes "message (file:line)" to the engine log; severity 2 then throws.
    void Log(const std::string& message, int line, int severity);

    sqlite3* m_Database = nullptr;
    std::string m_Language;
    int m_OpenFlags = 0;
    std::string m_Uri;
    std::map<std::string, Statement> m_Statements;
    std::map<uint32_t, SizeRange> m_SizeRanges;
    std::map<std::string, int32_t> m_Modes;
    std::map<std::string, int32_t> m_Maps;
    // Stars and planets lie on the sky sphere, away from the globe's surface.
    IdSet m_SkyTypeIDs;
    int32_t m_CityTypeID = 0;
    int32_t m_ArchipelagoTypeID = 0;
    int32_t m_IslandTypeID = 0;
    int32_t m_CountryTypeID = 0;
    int32_t m_StateTypeID = 0;
};
}
