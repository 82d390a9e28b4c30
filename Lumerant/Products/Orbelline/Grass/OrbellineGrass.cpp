#include "Orbelline/Grass/OrbellineGrass.h"

#include "Orbelline/Grass/GrassCacheFields.h"
#include "Orbelline/Grass/OrbellineGrassArea.h"

#include "Common/Files/CacheFolder.h"

#include <BlobCursor.h>
#include <EngineLog.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreException.h>

#include <memory>
#include <sstream>

namespace Orbelline3D
{
COrbellineGrass::COrbellineGrass(TuningControl* tuning, Ogre::SceneManager* sceneManager)
    : CTuningControlListener(tuning)
    , m_SceneManager(sceneManager)
{
}

COrbellineGrass::~COrbellineGrass()
{
    for (COrbellineGrassArea* area : m_Areas)
        delete area;
    m_Areas.clear();
    ClearParameterLinks();
}

void COrbellineGrass::SetRenderQueueGroup(uint8_t group)
{
    for (COrbellineGrassArea* area : m_Areas)
        for (Ogre::Entity* cell : area->GetCells())
            if (cell)
                cell->setRenderQueueGroup(group);
}

bool COrbellineGrass::SaveInstances(const std::string& path) const
{
    std::ostringstream out;
    WriteGrassU32(out, kCacheVersion);
    WriteGrassU32(out, kHeaderSize);
    WriteGrassU32(out, static_cast<uint32_t>(m_Areas.size()));
    WriteGrassU32(out, 0);
    for (const COrbellineGrassArea* area : m_Areas)
        area->WriteInstances(out);
    const std::string bytes = out.str();
    if (WriteFileAtomically(path, std::vector<uint8_t>(bytes.begin(), bytes.end())))
        return true;
    LogEngineMessage(FormatString("%s: Can't write the grass cache %s.", __PRETTY_FUNCTION__, path.c_str()));
    return false;
}

bool COrbellineGrass::LoadInstances(const uint8_t* data, size_t size, const std::string& source,
                                    const std::string& resourceGroup)
{
    BlobCursor header(data, size, source);
    if (size < kHeaderSize || header.ReadU32() != kCacheVersion)
        return false;
    const uint32_t offset = header.ReadU32();
    const uint32_t count = header.ReadU32();
    BlobCursor cursor(data, size, source);
    cursor.ReadBytes(offset);
    // A count the rest of the file cannot hold would reserve for nothing.
    if (count > (size - offset) / kSmallestAreaRecord)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS,
                    FormatString("%s counts %u grass areas in %zu bytes", source.c_str(), count, size - offset),
                    "COrbellineGrass");
    // All the records or none.
    std::vector<std::unique_ptr<COrbellineGrassArea>> areas;
    for (uint32_t i = 0; i < count; ++i)
        areas.push_back(std::make_unique<COrbellineGrassArea>(m_TuningControl, m_SceneManager, cursor, resourceGroup));
    for (auto& area : areas)
        m_Areas.push_back(area.release());
    return true;
}
}
