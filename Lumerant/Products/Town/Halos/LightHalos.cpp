#include "Town/Halos/LightHalos.h"

#include "Town/Batches/StaticBatchMesh.h"

#include <CSceneLoader.h>
#include <SceneGraphUtil.h>
#include <util.h>

#include <OgreMaterialManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

namespace Town3D
{
namespace
{
const char* const kMaterialName = "InstHalos";
const char* const kTextureName = "Light_halo01.png";
constexpr uint8_t kRenderQueueGroup = 70;

// The quad's corners, in the order of its vertices.
const float kCorners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
// Triangles 0-3-1 and 1-3-2 of a quad.
const uint32_t kQuadIndices[6] = {0, 3, 1, 1, 3, 2};

void DeclareHaloVertex(Ogre::VertexDeclaration& declaration)
{
    declaration.addElement(0, 0, Ogre::VET_FLOAT3, Ogre::VES_POSITION);
    declaration.addElement(0, 12, Ogre::VET_UBYTE4_NORM, Ogre::VES_DIFFUSE);
    declaration.addElement(0, 16, Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES, 0);
    declaration.addElement(0, 24, Ogre::VET_FLOAT3, Ogre::VES_TEXTURE_COORDINATES, 1);
}

// A value outside 0..1 in the values file is held at the nearer end (one
// that is no number at 0): a byte would otherwise wrap round, 1.5 coming out
// darker than 1.
uint8_t ColourByte(float component)
{
    const float held = component > 0.0f ? std::min(component, 1.0f) : 0.0f;
    return static_cast<uint8_t>(static_cast<int>(held * 255.0f));
}

// Whether one of the node's ancestors is among the nodes.
bool HasAncestorIn(const Ogre::Node* node, const std::set<Ogre::SceneNode*>& nodes)
{
    for (const Ogre::Node* parent = node->getParent(); parent; parent = parent->getParent())
    {
        if (nodes.count(static_cast<Ogre::SceneNode*>(const_cast<Ogre::Node*>(parent))))
            return true;
    }
    return false;
}
}

LightHalos::LightHalos() = default;

LightHalos::~LightHalos()
{
    m_Mesh.reset();
    ClearParameterLinks();
}

void LightHalos::Init(Ogre::SceneManager* sceneManager, TuningControl& tuning, std::string prefix)
{
    if (m_SceneManager)
        return;
    SetTuningControl(&tuning);
    m_SceneManager = sceneManager;
    const std::vector<Ogre::SceneNode*> markers = CollectMarkers(prefix);
    if (markers.empty())
        return;
    ReadGroupParameters(prefix);
    PrepareMaterial();
    BuildMesh(markers.size());
    // A marker below another one goes with it: the outermost ones are
    // picked before any is destroyed.
    const std::set<Ogre::SceneNode*> matched(markers.begin(), markers.end());
    std::vector<Ogre::SceneNode*> outermost;
    for (Ogre::SceneNode* marker : markers)
    {
        if (!HasAncestorIn(marker, matched))
            outermost.push_back(marker);
    }
    for (Ogre::SceneNode* marker : outermost)
        DestroySceneNode(marker);
}

std::vector<Ogre::SceneNode*> LightHalos::CollectMarkers(const std::string& prefix)
{
    const std::regex marker = MakeTextRegex(prefix + "_(.*?)_[0-9]+");
    std::vector<Ogre::SceneNode*> markers;
    ForEachSceneNode(m_SceneManager->getRootSceneNode(), [&](Ogre::SceneNode* node) {
        std::smatch match;
        if (!std::regex_match(node->getName(), match, marker))
            return;
        m_Groups[match[1].str()].positions.push_back(node->_getDerivedPosition());
        markers.push_back(node);
    });
    return markers;
}

void LightHalos::ReadGroupParameters(const std::string& prefix)
{
    for (auto& [name, group] : m_Groups)
    {
        const std::string p = prefix + "." + name + ".";
        group.colour.a = GetParameter(p + "color.a", 0.0f);
        group.colour.b = GetParameter(p + "color.b", 0.0f);
        group.colour.g = GetParameter(p + "color.g", 0.0f);
        group.colour.r = GetParameter(p + "color.r", 0.0f);
        group.shift = GetParameter(p + "shift", 0.0f);
        group.size = GetParameter(p + "size", 0.0f);
        group.unityDistance = GetParameter(p + "unityDistance", 0.0f);
    }
}

void LightHalos::PrepareMaterial()
{
    // Without a render system there are no textures to load.
    if (!m_Texture && Ogre::TextureManager::getSingletonPtr())
    {
        CSceneLoader loader;
        std::string resolved;
        if (loader.LoadTexture(kTextureName, resolved))
            m_Texture = Ogre::TextureManager::getSingleton().getByName(resolved, Ogre::RGN_AUTODETECT);
    }
    m_Material = Ogre::MaterialManager::getSingleton().getByName(kMaterialName, Ogre::RGN_AUTODETECT);
    if (!m_Material || m_Material->getNumTechniques() == 0)
        return;
    Ogre::Technique* technique = m_Material->getTechnique(0);
    if (technique->getNumPasses() == 0 || technique->getPass(0)->getNumTextureUnitStates() == 0)
        return;
    Ogre::TextureUnitState* unit = technique->getPass(0)->getTextureUnitState(0);
    if (m_Texture)
        unit->setTexture(m_Texture);
    else
        unit->setBlank();
}

void LightHalos::BuildMesh(size_t haloCount)
{
    m_Mesh = std::make_unique<StaticBatchMesh>(m_SceneManager, "LightHalos", DeclareHaloVertex, 4 * haloCount,
                                               6 * haloCount, m_Material, kRenderQueueGroup);
    std::vector<uint32_t> indices;
    indices.reserve(6 * haloCount);
    for (uint32_t halo = 0; halo < haloCount; ++halo)
    {
        for (uint32_t corner : kQuadIndices)
            indices.push_back(4 * halo + corner);
    }
    m_Mesh->WriteIndices(indices.data());

    std::vector<uint8_t> vertices(kVertexSize * 4 * haloCount);
    uint8_t* vertex = vertices.data();
    for (const auto& [name, group] : m_Groups)
    {
        const uint8_t colour[4] = {ColourByte(group.colour.r), ColourByte(group.colour.g), ColourByte(group.colour.b),
                                   ColourByte(group.colour.a)};
        const float look[3] = {group.size, group.shift, group.unityDistance};
        for (const Ogre::Vector3& position : group.positions)
        {
            for (const float* corner : kCorners)
            {
                std::memcpy(vertex, position.ptr(), 12);
                std::memcpy(vertex + 12, colour, 4);
                std::memcpy(vertex + 16, corner, 8);
                std::memcpy(vertex + 24, look, 12);
                vertex += kVertexSize;
            }
        }
    }
    m_Mesh->WriteVertices(vertices.data());
}
}
