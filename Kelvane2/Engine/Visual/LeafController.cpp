#include "LeafController.h"

#include "Leaves.h"

#include <EngineLog.h>
#include <SceneGraphUtil.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreSceneManager.h>

#include <regex>

LeafController::LeafController(Ogre::SceneManager* sceneManager, TuningControl* tuning, const std::string& listFile,
                               const std::string& prefix)
    : CTuningControlListener(tuning)
    , m_Prefix(prefix)
    , m_SceneManager(sceneManager)
{
    Init(listFile);
}

LeafController::~LeafController()
{
    // The links reach into the leaves: they go first.
    ClearParameterLinks();
}

void LeafController::Init(const std::string& listFile)
{
    ReadList(listFile);
    const bool disableAlphaBlending = GetParameter(m_Prefix + ".DisableAlphaBlending", 1.0f) > 0.01f;
    for (const LeavesGroup& group : m_Groups)
    {
        for (Ogre::Entity* entity : group.entities)
        {
            Leaves* leaves = AddLeaves(entity->getName(), disableAlphaBlending);
            AddLeavesToTuningControl(leaves, group.name);
            if (leaves)
                leaves->m_GroupName = group.name;
        }
    }
}

void LeafController::ReadList(const std::string& listFile)
{
    LeavesGroup current;
    for (const std::string& line : LoadStringsFromFile(listFile))
    {
        if (line.empty())
            continue;
        if (line[0] == '[')
        {
            if (line.size() < 3)
                continue;
            if (!current.entities.empty())
                m_Groups.push_back(std::move(current));
            current = LeavesGroup{line.substr(1, line.size() - 2), {}};
            continue;
        }
        try
        {
            const std::vector<Ogre::Entity*> found = FindEntities(line, m_SceneManager);
            current.entities.insert(current.entities.end(), found.begin(), found.end());
        }
        catch (const std::regex_error& error)
        {
            LogEngineMessage(FormatString("Error while adding leaves. Bad pattern \"%s\" in %s: %s", line.c_str(),
                                          listFile.c_str(), error.what()));
        }
    }
    if (!current.entities.empty())
        m_Groups.push_back(std::move(current));
}

Leaves* LeafController::AddLeaves(const std::string& entityName, bool disableAlphaBlending)
{
    if (!m_SceneManager->hasMovableObject(entityName, "Entity"))
    {
        LogEngineMessage(FormatString("Error while adding leaves. No object with name \"%s\"", entityName.c_str()));
        return nullptr;
    }
    auto leaves = std::make_unique<Leaves>();
    if (!leaves->Init(m_SceneManager->getEntity(entityName), disableAlphaBlending))
    {
        LogEngineMessage(FormatString("Error while adding leaves. Failed to init leaves based on object \"%s\"",
                                      entityName.c_str()));
        return nullptr;
    }
    m_Leaves.push_back(std::move(leaves));
    return m_Leaves.back().get();
}

void LeafController::AddLeavesToTuningControl(Leaves* leaves, const std::string& groupName)
{
    if (!leaves)
        return;
    const std::string group = m_Prefix + "." + groupName;
    Leaves& l = *leaves;

    struct Single
    {
        const char* name;
        float defaultValue;
        float Leaves::*field;
    };
    const Single singles[] = {
        {".WaveFrequency", 0.02f, &Leaves::m_WaveFrequency},
        {".Wind.ChangeFrequency", 1.0f, &Leaves::m_WindChangeFrequency},
        {".Wind.MaxScale", 0.5f, &Leaves::m_WindMaxScale},
        {".Wind.MinScale", 0.1f, &Leaves::m_WindMinScale},
    };
    for (const Single& single : singles)
        GetParameter(group + single.name, single.defaultValue);
    for (const Single& single : singles)
        AddParameterLink(group + single.name, [&l, field = single.field](float v) { l.*field = v; });

    // The distortion blocks are linked undeclared: 0 unless the values file sets them.
    const std::pair<const char*, WaveParameters::Field> distortions[] = {
        {".WaveDistortX.", &WaveParameters::DistortX},
        {".WaveDistortY.", &WaveParameters::DistortY},
        {".WaveDistortZ.", &WaveParameters::DistortZ},
    };
    for (const auto& [name, field] : distortions)
    {
        const std::string block = group + name;
        AddParameterLink(block + "X", block + "Y", block + "Z", block + "W",
                         [&l, field = field](float x, float y, float z, float w) {
                             l.m_Waves.*field = Ogre::Vector4(x, y, z, w);
                         });
    }
    WaveParameters::LinkBlocks(*this, group, [&l](WaveParameters::Field field, const Ogre::Vector4& value) {
        l.m_Waves.*field = value;
    });

    const std::string ambient = "Ambient.Leaves." + groupName;
    for (const char* channel : {".r", ".g", ".b"})
        GetParameter(ambient + channel, 1.0f);
    AddParameterLink(ambient + ".r", ambient + ".g", ambient + ".b",
                     [&l](float r, float g, float b) { l.m_Waves.ColourFactor = Ogre::Vector4(r, g, b, 1.0f); });
}

void LeafController::Update()
{
    for (const std::unique_ptr<Leaves>& leaves : m_Leaves)
        leaves->UpdateWind();
}

Leaves* LeafController::GetLeaves(size_t index) const
{
    return index < m_Leaves.size() ? m_Leaves[index].get() : nullptr;
}
