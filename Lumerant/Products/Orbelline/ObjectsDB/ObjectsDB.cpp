#include "Orbelline/ObjectsDB/ObjectsDB.h"

#include "Orbelline/ObjectsDB/OgreVfs.h"

#include <GeometryHelpers.h>
#include <TFile.h>
#include <util.h>

#include <OgreException.h>
#include <OgreLogManager.h>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <mutex>

template <>
Orbelline3D::CObjectsDB* Ogre::Singleton<Orbelline3D::CObjectsDB>::msSingleton = nullptr;

namespace Orbelline3D
{
namespace
{
// Every query holds it from taking its statement to its last read: the
// prepared statements are shared. Recursive, as queries ask other queries.
std::recursive_mutex g_DatabaseMutex;

// SQLITE_OPEN_READONLY | SQLITE_OPEN_URI
constexpr int kOpenFlags = 65;

const std::pair<const char*, const char*> kStatementTexts[] = {
    {"GetTypeID", "SELECT id FROM objectTypes WHERE typeName = ?;"},
    {"GetTypeName", "SELECT typeName FROM objectTypes WHERE id = ?;"},
    {"GetImageNameForObject", "SELECT image FROM objectTypes WHERE id = ?;"},
    {"GetOrbellineObject",
     "SELECT objectLabels.label, objects.*, labelProps.* FROM objects, objectLabels, labelProps WHERE objects.id = ? "
     "AND objectLabels.objectID = objects.id AND objectLabels.lang = ? AND labelProps.objectID = objects.id;"},
    {"GetObjectsWithType", "SELECT id FROM objects WHERE typeID = ?"},
    {"GetObjectType", "SELECT typeID FROM objects WHERE id = ?;"},
    // An object without descriptions still has its label.
    {"GetObjectInfo",
     "SELECT objectLabels.label, descriptions.short, descriptions.long FROM objectLabels LEFT JOIN descriptions ON "
     "descriptions.objectID = objectLabels.objectID AND descriptions.lang = objectLabels.lang WHERE "
     "objectLabels.objectID = ? AND objectLabels.lang = ?;"},
    {"GetObjectPosition",
     "SELECT objects.latitude, objects.longitude, objects.elevation FROM objects WHERE objects.id = ?;"},
    {"GetObjectCustomProperty", "SELECT customProp FROM objects WHERE id = ?;"},
    {"HasPhotos", "SELECT COUNT(photo) FROM photos WHERE objectID = ?;"},
    {"GetPhotos", "SELECT photo FROM photos WHERE objectID = ?;"},
    {"GetConstellationImage", "SELECT image FROM constellationImages WHERE objectID = ?;"},
    {"GetFlagAndCoatOfArms", "SELECT * FROM stateSymbols WHERE objectID = ?;"},
    {"GetSceneObjectName",
     "SELECT sceneObjects.objectName FROM sceneObjects, objectLinks WHERE sceneObjects.id = objectLinks.sceneObjectID "
     "AND objectLinks.objectID = ?;"},
    {"GetSceneObjectIDs",
     "SELECT objectLinks.objectID FROM objectLinks, sceneObjects WHERE objectLinks.sceneObjectID = sceneObjects.id "
     "AND sceneObjects.objectName = ?;"},
    {"FindObjectsByName",
     "SELECT objects.id, objects.typeID, objectLabels.label FROM objects, objectLabels WHERE objects.id = "
     "objectLabels.objectID AND objectLabels.lang = ? AND objectLabels.label LIKE ? ORDER BY objectLabels.label "
     "COLLATE NOCASE;"},
    {"GetObjectIDByName",
     "SELECT objects.id FROM objects, objectLabels WHERE objects.id = objectLabels.objectID AND objectLabels.lang = ? "
     "AND objectLabels.label = ?;"},
    {"GetWeatherID", "SELECT geoNamesID FROM weatherIDs WHERE objectID = ?;"},
    {"GetObjectCustonProp", "SELECT customProp FROM objects WHERE id = ?;"},
    {"GetTypeWeights", "SELECT id, weight, splineWeight FROM objectTypes;"},
    {"GetObjectSize", "SELECT size, typeID FROM objects WHERE objects.id = ?;"},
    {"GetTypeSizeThreshold", "SELECT sizeThreshold FROM objectTypes WHERE id = ?;"},
    {"GetBigObjectTypes", "SELECT id FROM objectTypes WHERE alwaysBig = 1;"},
    {"GetDefaultScaleForType", "SELECT defaultScale FROM objectTypes WHERE id = ?;"},
    {"GetInfoColorForType", "SELECT infoColor FROM objectTypes WHERE id = ?;"},
    {"GetAllowedTypesForModeAndMap",
     "SELECT allowedTypesForMap.typeID FROM allowedTypesForMap, allowedTypesForMode WHERE allowedTypesForMap.typeID = "
     "allowedTypesForMode.typeID AND (allowedTypesForMap.mapID = ? OR allowedTypesForMap.mapID = 0) AND "
     "allowedTypesForMode.modeID = ?;"},
    {"GetObjectTypeList", "SELECT id FROM objectTypes;"},
    {"GetSplineObjectGroups", "SELECT name, prefix, sss, typeID, italic, createHelpers FROM splineObjectGroups;"},
    {"GetSplineObjectIDs", "SELECT objectID FROM splineObjects WHERE splineObjectName = ?;"},
    {"GetAliasesForObject", "SELECT aliases.alias FROM aliases WHERE aliases.lang = ? AND aliases.objectID = ?;"},
    {"GetAllObjectDescriptions",
     "SELECT objectLabels.objectID, objectLabels.lang, objectLabels.label, descriptions.short, descriptions.long FROM "
     "objectLabels, descriptions WHERE descriptions.objectID = objectLabels.objectID AND descriptions.lang = "
     "objectLabels.lang"},
};

const char* const kTypeIdsSql = "SELECT id FROM ObjectTypes;";
const char* const kSizeRangeSql = "SELECT MIN(size), MAX(size) FROM objects WHERE typeID = ?;";
const char* const kIdNameSql = "SELECT id, name FROM %s;";

// Objects nearer the globe's centre than this are not on the globe.
constexpr float kMinimumElevation = 1.1920929e-7f;

// Resets the statement whichever way the query leaves.
class StatementReset
{
public:
    explicit StatementReset(sqlite3_stmt* statement)
        : m_Statement(statement)
    {
    }
    ~StatementReset() { sqlite3_reset(m_Statement); }

private:
    sqlite3_stmt* m_Statement;
};

std::string ColumnText(sqlite3_stmt* statement, int column)
{
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text ? std::string(reinterpret_cast<const char*>(text),
                              static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
}

// The text after the first "|": labels may carry a prefix ("Capital|Paris").
std::wstring WithoutPrefix(std::wstring label)
{
    const size_t bar = label.find(L'|');
    return bar == std::wstring::npos ? label : label.substr(bar + 1);
}

void BindText(sqlite3_stmt* statement, int index, const std::string& text)
{
    sqlite3_bind_text(statement, index, text.c_str(), -1, SQLITE_STATIC);
}

float ColumnFloat(sqlite3_stmt* statement, int column)
{
    return static_cast<float>(sqlite3_column_double(statement, column));
}

// A file path as the path of a "file:" URI: there "?" starts the query, "#"
// the fragment and "%" an escape, while in a folder's name they are letters.
std::string UriPath(const std::string& path)
{
    std::string escaped;
    escaped.reserve(path.size());
    for (const char c : path)
    {
        if (c == '%' || c == '?' || c == '#')
            escaped += FormatString("%%%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
        else
            escaped += c;
    }
    return escaped;
}
}

CObjectsDB::CObjectsDB(const std::string& databaseName, const std::string& language)
{
    try
    {
        Init(databaseName, language);
    }
    catch (...)
    {
        Close();
        OgreVfs::Unregister();
        throw;
    }
}

CObjectsDB::~CObjectsDB()
{
    Log("Destructor called.", __LINE__, 0);
    Close();
    OgreVfs::Unregister();
}

void CObjectsDB::Init(const std::string& databaseName, const std::string& language)
{
    std::lock_guard<std::recursive_mutex> lock(g_DatabaseMutex);
    if (language != m_Language)
        m_Language = language;
    Log(FormatString("Init(%s, %s)", databaseName.c_str(), language.c_str()), __LINE__, 0);

    if (sqlite3_initialize() == SQLITE_OK)
        OgreVfs::Register();

    if (!databaseName.empty())
    {
        std::string path = TFile::FindOnDisk(databaseName);
        if (path.empty())
            path = std::filesystem::current_path().string() + "/" + databaseName;
        m_Uri = "file:" + UriPath(path);
    }

    m_OpenFlags = kOpenFlags;
    Close();

    if (!m_Uri.empty())
    {
        const int result = sqlite3_open_v2(m_Uri.c_str(), &m_Database, m_OpenFlags, OgreVfs::kName);
        if (result != SQLITE_OK)
        {
            // The connection exists even when the open fails.
            sqlite3_close_v2(m_Database);
            m_Database = nullptr;
            Log(FormatString("sqlite3_open_v2 failed (%s).", sqlite3_errstr(result)), __LINE__, 2);
        }
        PrepareStatements();
        Log("DB opened.", __LINE__, 0);
    }

    LoadSizeRanges();
    LoadSpecialTypeIDs();
    m_Modes = ReadIdNameTable("modes");
    m_Maps = ReadIdNameTable("maps");

    if (Ogre::LogManager* log = Ogre::LogManager::getSingletonPtr())
        log->logMessage(FormatString("%i, %i", static_cast<int>(m_Modes.size()), static_cast<int>(m_Maps.size())),
                        Ogre::LML_NORMAL);
}

void CObjectsDB::Close()
{
    std::lock_guard<std::recursive_mutex> lock(g_DatabaseMutex);
    if (!m_Database)
        return;
    FinalizeStatements();
    sqlite3_close_v2(m_Database);
    m_Database = nullptr;
    Log("DB closed.", __LINE__, 0);
}

void CObjectsDB::PrepareStatements()
{
    FinalizeStatements();
    for (const auto& [name, sql] : kStatementTexts)
        m_Statements.emplace(name, Statement{sql, nullptr});
    for (auto& [name, statement] : m_Statements)
    {
        const int result = sqlite3_prepare_v2(m_Database, statement.sql, -1, &statement.handle, nullptr);
        if (result != SQLITE_OK || !statement.handle)
            Log(std::string("Can't prepare statement: ") + sqlite3_errmsg(m_Database), __LINE__, 2);
    }
}

void CObjectsDB::FinalizeStatements()
{
    for (auto& entry : m_Statements)
    {
        if (entry.second.handle)
            sqlite3_finalize(entry.second.handle);
        entry.second.handle = nullptr;
    }
    m_Statements.clear();
}

sqlite3_stmt* CObjectsDB::GetStatement(const std::string& name)
{
    if (!m_Database)
        Log("DB isn't initialized.", __LINE__, 1);
    const auto found = m_Statements.find(name);
    if (found != m_Statements.end() && found->second.handle)
    {
        sqlite3_reset(found->second.handle);
        return found->second.handle;
    }
    Log(FormatString("Statement %s is not ready or not found.", name.c_str()), __LINE__, 1);
    return nullptr;
}

void CObjectsDB::LoadSizeRanges()
{
    if (!m_Database)
        return;
    sqlite3_stmt* types = nullptr;
    sqlite3_stmt* range = nullptr;
    if (sqlite3_prepare_v2(m_Database, kTypeIdsSql, -1, &types, nullptr) == SQLITE_OK && types &&
        sqlite3_prepare_v2(m_Database, kSizeRangeSql, -1, &range, nullptr) == SQLITE_OK && range)
    {
        while (sqlite3_step(types) == SQLITE_ROW)
        {
            const uint32_t typeID = static_cast<uint32_t>(sqlite3_column_int(types, 0));
            sqlite3_reset(range);
            sqlite3_bind_int(range, 1, static_cast<int>(typeID));
            if (sqlite3_step(range) == SQLITE_ROW)
                m_SizeRanges[typeID] = SizeRange{ColumnFloat(range, 0), ColumnFloat(range, 1)};
        }
    }
    sqlite3_finalize(types);
    sqlite3_finalize(range);
}

void CObjectsDB::LoadSpecialTypeIDs()
{
    if (!m_Database)
        return;
    m_SkyTypeIDs = {GetTypeID("STAR"), GetTypeID("PLANET")};
    m_CityTypeID = GetTypeID("CITY");
    m_ArchipelagoTypeID = GetTypeID("ARCHIPELAGO");
    m_IslandTypeID = GetTypeID("ISLAND");
    m_CountryTypeID = GetTypeID("COUNTRY");
    m_StateTypeID = GetTypeID("STATE");
}

std::map<std::string, int32_t> CObjectsDB::ReadIdNameTable(const char* table)
{
    std::map<std::string, int32_t> ids;
    if (!m_Database)
        return ids;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_Database, FormatString(kIdNameSql, table).c_str(), -1, &statement, nullptr) ==
            SQLITE_OK &&
        statement)
    {
        while (sqlite3_step(statement) == SQLITE_ROW)
            ids[ColumnText(statement, 1)] = sqlite3_column_int(statement, 0);
    }
    sqlite3_finalize(statement);
    return ids;
}

CObjectsDB::IdSet CObjectsDB::ReadIdColumn(sqlite3_stmt* statement)
{
    IdSet ids;
    while (sqlite3_step(statement) == SQLITE_ROW)
        ids.insert(sqlite3_column_int(statement, 0));
    return ids;
}

int32_t CObjectsDB::QueryIntOfObject(const char* statementName, int32_t objectID, int32_t nothingFound)
{
    std::lock_guard<std::recursive_mutex> lock(g_DatabaseMutex);
    sqlite3_stmt* statement = GetStatement(statementName);
    StatementReset reset(statement);
    sqlite3_bind_int(statement, 1, objectID);
    return sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : nothingFound;
}

CObjectsDB::IdSet CObjectsDB::QueryIdsByName(const char* statementName, const std::string& name)
{
    std::lock_guard<std::recursive_mutex> lock(g_DatabaseMutex);
    sqlite3_stmt* statement = GetStatement(statementName);
    StatementReset reset(statement);
    BindText(statement, 1, name);
    return ReadIdColumn(statement);
}

void CObjectsDB::Log(const std::string& message, int line, int severity)
{
    if (Ogre::LogManager* log = Ogre::LogManager::getSingletonPtr())
        log->logMessage(FormatString("%s (%s:%i)", message.c_str(), __FILE__, line), Ogre::LML_NORMAL);
    if (severity == 2)
        throw Ogre::Exception(0, message, "ObjectDB", "Exception", __FILE__, line);
}

int32_t CObjectsDB::GetTypeID(const std::string& typeName)
{
    std::lock_guard<std::recursive_mutex> lock(g_DatabaseMutex);
    sqlite3_stmt* statement = GetStatement("GetTypeID");
    StatementReset reset(statement);
    BindText(statement, 1, typeName);
    return sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : 0;
}

std::string CObjectsDB::GetTypeName(int32_t typeID)
{
    std::lock_guard<std::recursive_mutex> lock(g_DatabaseMutex);
    sqlite3_stmt* statement = GetStatement("GetTypeName");
    StatementReset reset(statement);
    sqlite3_bind_int(statement, 1, typeID);
    if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_type(statement, 0) != SQLITE_NULL)
        return ColumnText(statement, 0);
    return "UNKNOWN";
}

CObjectsDB::IdSet CObjectsDB::GetObjectsWithType(int32_t typeID)
{
    std::lock_guard<std::recursive_mutex> lock(g_DatabaseMutex);
    sqlite3_stmt* statement = GetStatement("GetObjectsWithType");
    StatementReset reset(statement);
    sqlite3_bind_int(statement, 1, typeID);
    return ReadIdColumn(statement);
}

bool CObjectsDB::GetOrbellineObject(int32_t objectID, OrbellineObject& object, bool upperCase)
{
    std::lock_guard<std::recursive_mutex> lock(g_DatabaseMutex);
    sqlite3_stmt* statement = GetStatement("GetOrbellineObject");
    StatementReset reset(statement);
    sqlite3_bind_int(statement, 1, objectID);
    BindText(statement, 2, m_Language);
    if (sqlite3_step(statement) != SQLITE_ROW)
        return false;

    const int32_t typeID = sqlite3_column_int(statement, 2);
    float latitude = ColumnFloat(statement, 4);
    float longitude = ColumnFloat(statement, 5);
    const float elevation = ColumnFloat(statement, 6);
    if (elevation <= kMinimumElevation && m_SkyTypeIDs.count(typeID) == 0)
        return false;

    std::wstring label = WithoutPrefix(Utf8ToWide(ColumnText(statement, 0)));
    OrbellineObject read;
    read.name = ColumnText(statement, 9);
    SphericalToCartesian(read.position, latitude, longitude, elevation);
    read.label = upperCase ? ToUpperWide(label) : std::move(label);
    read.flip = sqlite3_column_int(statement, 11) != 0;
    read.secondRange = sqlite3_column_int(statement, 12) != 0;
    read.relativeSize = NormalizeSize(static_cast<uint32_t>(typeID), ColumnFloat(statement, 3));
    read.hasCaption = sqlite3_column_int(statement, 10) == 0;
    read.objectID = sqlite3_column_int(statement, 1);
    read.customProperty = sqlite3_column_int(statement, 7);
    object = std::move(read);
    return true;
}

std::vector<OrbellineObject> CObjectsDB::GetOrbellineObjectsWithType(int32_t typeID, bool upperCase)
{
    std::vector<OrbellineObject> objects;
    for (const int32_t id : GetObjectsWithType(typeID))
    {
        OrbellineObject object;
        if (GetOrbellineObject(id, object, upperCase))
            objects.push_back(std::move(object));
    }
    return objects;
}

int32_t CObjectsDB::GetObjectType(int32_t objectID)
{
    return QueryIntOfObject("GetObjectType", objectID, 0);
}

CObjectsDB::IdSet CObjectsDB::GetObjectTypeList()
{
    std::lock_guard<std::recursive_mutex> lock(g_DatabaseMutex);
    sqlite3_stmt* statement = GetStatement("GetObjectTypeList");
    StatementReset reset(statement);
    return ReadIdColumn(statement);
}

CObjectsDB::ObjectInfo CObjectsDB::GetObjectInfo(int32_t objectID)
{
    std::lock_guard<std::recursive_mutex> lock(g_DatabaseMutex);
    ObjectInfo info;
    sqlite3_stmt* statement = GetStatement("GetObjectInfo");
    StatementReset reset(statement);
    sqlite3_bind_int(statement, 1, objectID);
    BindText(statement, 2, m_Language);
    if (sqlite3_step(statement) != SQLITE_ROW)
        return info;
    info.label = WithoutPrefix(Utf8ToWide(ColumnText(statement, 0)));
    info.shortDescription = Utf8ToWide(ColumnText(statement, 1));
    info.longDescription = Utf8ToWide(ColumnText(statement, 2));
    info.typeID = GetObjectType(objectID);
    return info;
}

int32_t CObjectsDB::GetObjectCustomProperty(int32_t objectID)
{
    return QueryIntOfObject("GetObjectCustomProperty", objectID, 0);
}

int32_t CObjectsDB::GetObjectCustonProp(int32_t objectID)
{
    return QueryIntOfObject("GetObjectCustonProp", objectID, 0);
}

CObjectsDB::IdSet CObjectsDB::GetSceneObjectIDs(const std::string& sceneObjectName)
{
    return QueryIdsByName("GetSceneObjectIDs", sceneObjectName);
}

std::wstring CObjectsDB::GetSceneObjectLabel(const std::string& sceneObjectName, bool upperCase)
{
    const IdSet ids = GetSceneObjectIDs(sceneObjectName);
    if (ids.empty())
        return Utf8ToWide(sceneObjectName);
    const std::wstring label = GetObjectInfo(*ids.begin()).label;
    return upperCase ? ToUpperWide(label) : label;
}

CObjectsDB::IdSet CObjectsDB::GetSplineObjectIDs(const std::string& splineObjectName)
{
    const IdSet ids = QueryIdsByName("GetSplineObjectIDs", splineObjectName);
    return ids.empty() ? GetSceneObjectIDs(splineObjectName) : ids;
}

int32_t CObjectsDB::GetObjectIDByName(const std::string& label)
{
    static const std::string kEnglish = "en";
    std::lock_guard<std::recursive_mutex> lock(g_DatabaseMutex);
    sqlite3_stmt* statement = GetStatement("GetObjectIDByName");
    StatementReset reset(statement);
    BindText(statement, 1, kEnglish);
    BindText(statement, 2, label);
    return sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : 0;
}

int32_t CObjectsDB::GetWeatherID(int32_t objectID)
{
    return QueryIntOfObject("GetWeatherID", objectID, -1);
}

std::map<int32_t, CObjectsDB::TypeWeight> CObjectsDB::GetTypeWeights()
{
    std::lock_guard<std::recursive_mutex> lock(g_DatabaseMutex);
    std::map<int32_t, TypeWeight> weights;
    sqlite3_stmt* statement = GetStatement("GetTypeWeights");
    StatementReset reset(statement);
    while (sqlite3_step(statement) == SQLITE_ROW)
    {
        const int32_t weight = sqlite3_column_int(statement, 1);
        const int32_t splineWeight =
            sqlite3_column_type(statement, 2) == SQLITE_NULL ? weight : sqlite3_column_int(statement, 2);
        weights[sqlite3_column_int(statement, 0)] = TypeWeight{weight, splineWeight - weight};
    }
    return weights;
}

CObjectsDB::IdSet CObjectsDB::GetAllowedTypesForModeAndMap(const std::string& modeName, const std::string& mapName)
{
    std::lock_guard<std::recursive_mutex> lock(g_DatabaseMutex);
    const auto mode = m_Modes.find(modeName);
    const auto map = m_Maps.find(mapName);
    const int32_t modeID = mode == m_Modes.end() ? 0 : mode->second;
    const int32_t mapID = map == m_Maps.end() ? 0 : map->second;
    if (modeID == 0)
        return IdSet();
    sqlite3_stmt* statement = GetStatement("GetAllowedTypesForModeAndMap");
    StatementReset reset(statement);
    sqlite3_bind_int(statement, 1, mapID);
    sqlite3_bind_int(statement, 2, modeID);
    return ReadIdColumn(statement);
}

std::vector<SplineObjectGroup> CObjectsDB::GetSplineObjectGroups()
{
    std::lock_guard<std::recursive_mutex> lock(g_DatabaseMutex);
    std::vector<SplineObjectGroup> groups;
    sqlite3_stmt* statement = GetStatement("GetSplineObjectGroups");
    StatementReset reset(statement);
    while (sqlite3_step(statement) == SQLITE_ROW)
    {
        SplineObjectGroup group;
        group.name = ColumnText(statement, 0);
        group.prefix = ColumnText(statement, 1);
        group.sss = ColumnText(statement, 2);
        group.typeID = sqlite3_column_int(statement, 3);
        group.italic = sqlite3_column_int(statement, 4) != 0;
        group.createHelpers = sqlite3_column_int(statement, 5) != 0;
        groups.push_back(std::move(group));
    }
    return groups;
}

CObjectsDB::IdSet CObjectsDB::GetHighlightableTypeIDs() const
{
    static const IdSet highlightable = {1, 2, 4, 5, 6, 8, 9, 10, 11, 12, 16, 20, 25, 27, 31, 32, 37};
    return highlightable;
}

float CObjectsDB::NormalizeSize(uint32_t typeID, float size)
{
    float x = size;
    const auto range = m_SizeRanges.find(typeID);
    if (range != m_SizeRanges.end() && range->second.minimum != range->second.maximum)
        x = (size - range->second.minimum) / (range->second.maximum - range->second.minimum);
    // Below the range (or a negative raw size) is the smallest size: the
    // roots of the shaping have no value there.
    x = std::max(x, 0.0f);

    const int32_t type = static_cast<int32_t>(typeID);
    if (type == m_CityTypeID)
        x = std::min(std::pow(x, 0.2f), 10.0f * x);
    else if (type == m_ArchipelagoTypeID)
        x = std::min(6.5f * std::sqrt(x), std::pow(x, 0.07f));
    else if (type == m_IslandTypeID)
    {
        const float c = std::clamp(x, 1e-5f, 0.4f);
        const double shaped =
            (static_cast<double>(std::min(5.5f * std::pow(c, 0.4f), std::pow(c, 0.05f))) - 0.055) * 1.1108396010510366;
        x = static_cast<float>(std::clamp(shaped, 0.0, 1.0));
    }
    else if (type == m_CountryTypeID || type == m_StateTypeID)
        x = std::sin(x * 1.5707964f);
    return std::clamp(x, 0.0f, 1.0f);
}
}
