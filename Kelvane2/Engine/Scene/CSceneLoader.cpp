#include "CSceneLoader.h"

#include "EngineException.h"
#include "EngineLog.h"
#include "ManualTextureLoader.h"
#include "SceneFileParser.h"
#include "TFile.h"

#include <util.h>

#include "Scene.pb.h"

#include <OgreAnimation.h>
#include <OgreAnimationTrack.h>
#include <OgreBone.h>
#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreKeyFrame.h>
#include <OgreLight.h>
#include <OgreMatrix4.h>
#include <OgreResourceGroupManager.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSkeletonInstance.h>
#include <OgreTextureManager.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <iterator>
#include <memory>
#include <set>

int CSceneLoader::s_LightBitCounter = 0;

namespace
{
const char* const kSceneRootName = "Scene Root";
constexpr int kMaxLightBits = 32;
constexpr size_t kMatrixValues = 16;
constexpr unsigned short kEntityRenderQueue = 49;
// OGRE walks node hierarchies recursively (updates, bounds, clearing the
// scene): a deeper file would overflow the stack long after it loaded.
constexpr size_t kMaxHierarchyDepth = 1024;

// Largest magnitude a matrix value may have: OGRE's decomposition squares
// the values in single precision, and a column of three squares must stay finite.
constexpr float kMaxMatrixValue = 1e18f;
// Node transforms multiply down the tree: no node may reach a derived scale or
// a distance from the root beyond this, or OGRE's single-precision bounds of
// what hangs below it could overflow and stop the program in its assertions.
constexpr double kMaxReach = 1e18;
// A column whose part perpendicular to the columns before it is shorter than
// this share of the column (or than the absolute floor) is kept at that
// length; see KeepAxesApart.
constexpr double kFlatAxisShare = 1e-4;
constexpr double kMinAxisLength = 1e-6;

// The file stores the matrix transposed: value 4k + r is row r, column k.
// Values that are not finite numbers, or too large to decompose, make the
// file malformed.
Ogre::Matrix4 ReadMatrix(const ScenePack::Matrix& matrix, const std::string& objectName)
{
    const char* const source = "CSceneLoader::ReadMatrix";
    if (static_cast<size_t>(matrix.values_size()) < kMatrixValues)
        ENGINE_EXCEPT(ENGINE_ERR_INVALIDPARAMS,
                      FormatString("Object '%s' has a matrix of %i values.", objectName.c_str(), matrix.values_size()),
                      source);
    Ogre::Matrix4 result;
    for (size_t column = 0; column < 4; ++column)
        for (size_t row = 0; row < 4; ++row)
        {
            const float value = matrix.values(static_cast<int>(column * 4 + row));
            if (!(std::fabs(value) <= kMaxMatrixValue))
                ENGINE_EXCEPT(ENGINE_ERR_INVALIDPARAMS,
                              FormatString("Object '%s' has the matrix value %g.", objectName.c_str(), double(value)),
                              source);
            result[row][column] = value;
        }
    return result;
}

// The textures made from images packed in the file have no file of their
// own: they keep the scene file's name, from which a change of the texture
// quality decodes them again.
void KeepPackedTexturesOrigin(const ScenePack::Scene& scene, const std::string& fileName)
{
    // A scene read without a render system has no textures.
    Ogre::TextureManager* textures = Ogre::TextureManager::getSingletonPtr();
    for (const ScenePack::TextureImage& image : scene.textureimage())
    {
        Ogre::TexturePtr texture = textures ? textures->getByName(image.name(), Ogre::RGN_AUTODETECT) : nullptr;
        if (texture && texture->getOrigin().empty())
            texture->_notifyOrigin(fileName);
    }
}

using Axis = std::array<double, 3>;

double Dot(const Axis& a, const Axis& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

Axis Cross(const Axis& a, const Axis& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double Length(const Axis& a)
{
    return std::sqrt(Dot(a, a));
}

Axis Scaled(const Axis& a, double factor)
{
    return {a[0] * factor, a[1] * factor, a[2] * factor};
}

// The basis axis least aligned with a (not null), made perpendicular to it.
Axis Perpendicular(const Axis& a)
{
    const Axis unit = Scaled(a, 1 / Length(a));
    const Axis least = std::fabs(a[0]) <= std::fabs(a[1]) && std::fabs(a[0]) <= std::fabs(a[2]) ? Axis{1, 0, 0}
                       : std::fabs(a[1]) <= std::fabs(a[2])                                   ? Axis{0, 1, 0}
                                                                                              : Axis{0, 0, 1};
    const double along = Dot(least, unit);
    const Axis direction{least[0] - along * unit[0], least[1] - along * unit[1], least[2] - along * unit[2]};
    return Scaled(direction, 1 / Length(direction));
}

// The unit direction a column with nothing of its own takes: perpendicular to
// the units of the columns before it and, where they allow, to the columns
// after it, so that those keep their own axes.
Axis FreeDirection(const Axis* units, const Axis* columns, size_t k)
{
    // Two directions count as apart when the sine between them exceeds this.
    constexpr double kApart = 1e-3;
    if (k == 2)
        return Cross(units[0], units[1]);
    const Axis& a = k == 0 ? columns[1] : columns[2];
    const Axis& b = k == 0 ? columns[2] : units[0];
    const Axis normal = Cross(a, b);
    const double normalLength = Length(normal);
    if (normalLength > 0 && normalLength > kApart * Length(a) * Length(b))
        return Scaled(normal, 1 / normalLength);
    if (k == 1)
        return Perpendicular(units[0]);
    const Axis& longer = Length(columns[1]) >= Length(columns[2]) ? columns[1] : columns[2];
    return Length(longer) > 0 ? Perpendicular(longer) : Axis{1, 0, 0};
}

// OGRE's decomposition orthogonalises the columns x, y, z in turn and
// divides by what is left of each; a column with nothing left (an object
// scaled to nothing, as exporters write to hide it in a key, or two parallel
// axes) stops the program in its assertion. Such an axis is kept as a tiny
// one instead: its perpendicular part is replaced by one of the floor
// length in a free direction, so the object stays all but invisible. The
// floor lies far above the rounding of OGRE's single-precision arithmetic.
void KeepAxesApart(Ogre::Matrix4& matrix)
{
    Axis columns[3];
    for (size_t k = 0; k < 3; ++k)
        columns[k] = {matrix[0][k], matrix[1][k], matrix[2][k]};
    Axis units[3];
    for (size_t k = 0; k < 3; ++k)
    {
        const Axis& column = columns[k];
        const double floor = std::max(Length(column) * kFlatAxisShare, kMinAxisLength);
        Axis rest = column;
        for (size_t j = 0; j < k; ++j)
        {
            const double along = Dot(column, units[j]);
            for (size_t i = 0; i < 3; ++i)
                rest[i] -= along * units[j][i];
        }
        double length = Length(rest);
        if (length < floor)
        {
            // A short part keeps its direction while rounding cannot have
            // turned it; nothing left takes a free direction.
            const Axis direction =
                length > floor * 1e-3 ? Scaled(rest, 1 / length) : FreeDirection(units, columns, k);
            for (size_t i = 0; i < 3; ++i)
            {
                matrix[i][k] = static_cast<Ogre::Real>(column[i] - rest[i] + direction[i] * floor);
                rest[i] = direction[i] * floor;
            }
            length = floor;
        }
        units[k] = Scaled(rest, 1 / length);
    }
}

// The largest factor of a scale, of any axis and sign.
double LargestFactor(const Ogre::Vector3& scale)
{
    return std::max({std::fabs(double(scale.x)), std::fabs(double(scale.y)), std::fabs(double(scale.z))});
}

// Levels above node, counted up to one past the limit.
size_t NodeDepth(const Ogre::Node* node)
{
    size_t depth = 0;
    for (; node->getParent() && depth <= kMaxHierarchyDepth; node = node->getParent())
        ++depth;
    return depth;
}

// The frame's matrix as position, scale and orientation (FrameTransform is
// the loader's own type of a decomposed frame).
template <typename FrameTransform>
FrameTransform DecomposeFrame(const ScenePack::MatrixFrame& frame, const std::string& objectName)
{
    Ogre::Matrix4 matrix = ReadMatrix(frame.matrix(), objectName);
    matrix[3][0] = 0;
    matrix[3][1] = 0;
    matrix[3][2] = 0;
    matrix[3][3] = 1;
    KeepAxesApart(matrix);
    FrameTransform transform;
    Ogre::Affine3(matrix).decomposition(transform.position, transform.scale, transform.orientation);
    return transform;
}

// An object's mesh frames are read once, while its entity is made. Handed
// back whole (messages and bytes, which lie side by side) right before the
// next mesh's first buffer is made, their block takes that mesh's vertex and
// index buffers: the bytes alone fall a little short of the buffers' aligned
// blocks, and handed back any earlier, the block is split by the small
// objects an entity makes. Otherwise every buffer takes fresh pages.
void ReleaseMeshFrames(ScenePack::GeomObject& object)
{
    google::protobuf::RepeatedPtrField<ScenePack::MeshFrame>().Swap(object.mutable_meshframe());
}

// The first eight bytes of a name as a big-endian number, zeros past its
// end: names compare as their numbers do wherever these differ.
uint64_t LeadingBytes(std::string_view name)
{
    uint64_t leading = 0;
    for (size_t i = 0; i < sizeof(leading); ++i)
        leading = leading << 8 | (i < name.size() ? static_cast<unsigned char>(name[i]) : 0u);
    return leading;
}

bool ByNode(const SceneObjectTable::Entry& a, const SceneObjectTable::Entry& b)
{
    return a.node < b.node;
}

void AddExtensionIf(std::vector<std::string>& extensions, const Ogre::RenderSystemCapabilities* capabilities,
                    Ogre::Capabilities capability, std::initializer_list<const char*> names)
{
    if (capabilities && capabilities->hasCapability(capability))
        extensions.insert(extensions.end(), names.begin(), names.end());
}
}

CSceneLoader::CSceneLoader()
{
    if (!ManualTextureLoader::getSingletonPtr())
        new ManualTextureLoader();

    m_TypeNames = {
        {"Diffuse", 1, "Diffuse"},
        {"DiffuseAlpha", 2, "Diffuse"},
        {"Diffuse2", 512, "Diffuse2"},
        {"Diffuse3", 1024, "Diffuse3"},
        {"DiffuseLightmap", 64, "DiffuseLightmap"},
        {"DiffuseAlphaLightmap", 128, "DiffuseAlphaLightmap"},
        {"Diffuse-Bump-EnvironmentAlpha", 256, "Diffuse-Bump-EnvironmentAlpha"},
        {"Alpha", 4, "Alpha"},
        {"Light", 8, "Lightmap"},
        {"Bump", 16, "Bump"},
        {"EnvAlpha", 32, "EnvAlpha"},
        // Maps that choose no template: a pass without their unit gets one.
        {"Environment", 0, "Environment"},
        {"Specular", 0, "Specular"},
    };
    m_TemplateWords = {
        {1, "Diffuse"},
        {2, "DiffuseAlpha"},
        {512, "Diffuse2"},
        {1024, "Diffuse3"},
        {64, "DiffuseLightmap"},
        {128, "DiffuseAlphaLightmap"},
        {256, "Diffuse-Bump-EnvironmentAlpha"},
        {4, "Alpha"},
        {8, "Lightmap"},
        {16, "Bump"},
        {32, "EnvironmentAlpha"},
    };

    Ogre::Root* root = Ogre::Root::getSingletonPtr();
    const Ogre::RenderSystem* renderSystem = root ? root->getRenderSystem() : nullptr;
    const Ogre::RenderSystemCapabilities* capabilities = renderSystem ? renderSystem->getCapabilities() : nullptr;
    AddExtensionIf(m_TextureExtensions, capabilities, Ogre::RSC_TEXTURE_COMPRESSION_PVRTC, {".pvr"});
    AddExtensionIf(m_TextureExtensions, capabilities, Ogre::RSC_TEXTURE_COMPRESSION_ATC, {".atc"});
    AddExtensionIf(m_TextureExtensions, capabilities, Ogre::RSC_TEXTURE_COMPRESSION_DXT, {".dds"});
    AddExtensionIf(m_TextureExtensions, capabilities, Ogre::RSC_TEXTURE_COMPRESSION_ETC1, {".ktx", ".pkm"});

    resourceGroup = Ogre::RGN_DEFAULT;
}

CSceneLoader::~CSceneLoader() = default;

void CSceneLoader::SetResourceGroup(const std::string& group)
{
    resourceGroup = group;
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    if (!groups.resourceGroupExists(group))
        groups.createResourceGroup(group, true);
}

void CSceneLoader::Load(const char* fileName, Ogre::SceneManager* sceneManager)
{
    const std::string name = fileName ? fileName : "";
    const size_t slash = name.find_last_of("/\\");
    m_CompanionFileName = (slash == std::string::npos ? name : name.substr(slash + 1)) + ".tbs";

    auto scene = std::make_unique<ScenePack::Scene>();
    {
        // The file's bytes go once they are parsed, before the scene is built.
        const TFile file(name, true);
        LogEngineMessage(
            FormatString("SceneLoader: %s - %lu bytes.", name.c_str(), static_cast<unsigned long>(file.size)));
        if (!file.data || file.size == 0)
        {
            LogEngineMessage("SceneLoader: Can't read file.");
            LogEngineMessage("SceneLoader: Done.");
            return;
        }
        ParseSceneFile(*scene, file.data, file.size);
    }
    SceneObjectTable objects(static_cast<size_t>(scene->geomobject_size()));
    try
    {
        BuildScene(*scene, sceneManager, objects);
    }
    catch (...)
    {
        // The object it points into goes with the scene.
        m_SpentMeshFrames = nullptr;
        KeepMadeNodes(objects);
        throw;
    }
    KeepPackedTexturesOrigin(*scene, name);
    scene.reset();
    KeepMadeNodes(objects);
    LogEngineMessage("SceneLoader: Done.");
}

void CSceneLoader::BuildScene(ScenePack::Scene& scene, Ogre::SceneManager* sceneManager, SceneObjectTable& objects)
{
    // Sorted only for a file after the first, which may find their nodes:
    // a loader that loads one file never looks them up.
    ForgetDestroyedNodes(sceneManager);
    std::sort(m_MadeNodes.begin(), m_MadeNodes.end(), ByNode);

    ImageTable images;
    for (const ScenePack::TextureImage& image : scene.textureimage())
        images[image.name()] = &image;
    LogEngineMessage(FormatString("SceneLoader: %i textures loaded.", scene.textureimage_size()));

    for (const ScenePack::Material& material : scene.material())
        CreateMaterial(material, images);
    LogEngineMessage(FormatString("SceneLoader: %i materials created.", scene.material_size()));

    // The table takes the objects over, to give each one back once its node is made.
    const int objectCount = scene.geomobject_size();
    std::vector<ScenePack::GeomObject*> taken(static_cast<size_t>(objectCount));
    scene.mutable_geomobject()->ExtractSubrange(0, objectCount, taken.data());
    for (ScenePack::GeomObject* object : taken)
    {
        std::unique_ptr<ScenePack::GeomObject> owned(object);
        if (!objects.Add(owned))
            LogEngineMessage(FormatString("Warning: Already has %s", owned->object().name().c_str()));
    }
    std::vector<ScenePack::GeomObject*>().swap(taken);
    LogEngineMessage(FormatString("SceneLoader: %i geom objects.", objectCount));
    m_ObjectNodes.reserve(objects.Entries().size());
    // Nodes an earlier file made count as made; a first file looks nothing up.
    // A name an earlier camera or light entered as a parent without a node is
    // not made: its object gets its node here, or its entity would have none.
    if (!nodes.empty())
    {
        for (SceneObjectTable::Entry& entry : objects.Entries())
        {
            const auto node = nodes.find(entry.object->object().name());
            entry.node = node != nodes.end() ? node->second : nullptr;
            entry.inNodes = entry.node != nullptr;
            if (entry.node)
            {
                entry.reach = ReachOf(entry.node);
                entry.depth = static_cast<uint32_t>(NodeDepth(entry.node));
            }
        }
    }

    // In file order; a later object of a name already made makes nothing. The
    // nodes go into nodes together once all are made, also when a bad object
    // stops the file.
    try
    {
        for (SceneObjectTable::Entry& entry : objects.Entries())
        {
            if (!entry.inNodes)
                CreateNodeForObject(sceneManager, entry, objects);
        }
    }
    catch (...)
    {
        EnterMadeNodes();
        throw;
    }
    EnterMadeNodes();

    for (const ScenePack::Camera& camera : scene.camera())
    {
        Ogre::SceneNode* parent = nodes[camera.object().parentname()];
        if (!parent)
            parent = sceneManager->getRootSceneNode();
        Ogre::SceneNode* node =
            CreateCamera(sceneManager, parent, ParentReach(objects, camera.object().parentname(), parent), camera);
        if (node)
            nodes[node->getName()] = node;
    }
    LogEngineMessage(FormatString("SceneLoader: %i cameras.", scene.camera_size()));

    // Entities in the order of their names; only objects with mesh frames make one.
    std::vector<std::pair<std::string_view, const SceneObjectTable::Entry*>> withMeshes;
    for (const SceneObjectTable::Entry& entry : objects.Entries())
        if (entry.object && entry.object->meshframe_size() > 0)
            withMeshes.emplace_back(entry.object->object().name(), &entry);
    std::sort(withMeshes.begin(), withMeshes.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [name, entry] : withMeshes)
    {
        if (entry->inNodes)
            CreateEntity(sceneManager, entry->node, *entry->object);
        ReleaseSpentMeshFrames();
        m_SpentMeshFrames = entry->object;
    }
    ReleaseSpentMeshFrames();

    for (const ScenePack::Light& light : scene.light())
    {
        Ogre::SceneNode* parent = nodes[light.object().parentname()];
        if (!parent)
            parent = sceneManager->getRootSceneNode();
        Ogre::SceneNode* node =
            CreateLight(sceneManager, parent, ParentReach(objects, light.object().parentname(), parent), light);
        if (node)
            nodes[node->getName()] = node;
    }
    LogEngineMessage(FormatString("SceneLoader: %i lights.", scene.light_size()));
}

// Parents come before their children whatever the file order. The chain of
// ancestors without a node is walked upwards first and then created from the
// top down.
Ogre::SceneNode* CSceneLoader::CreateNodeForObject(Ogre::SceneManager* sceneManager, SceneObjectTable::Entry& start,
                                                   SceneObjectTable& objects)
{
    const ScenePack::GeomObject& object = *start.object;
    // Chains are short: a cycle is found by looking through the chain itself.
    std::vector<SceneObjectTable::Entry*>& chain = m_Chain;
    chain.assign(1, &start);
    Ogre::SceneNode* parent = nullptr;
    SceneNodeReach above;
    size_t depth = 0;
    while (!parent)
    {
        const std::string& parentName = chain.back()->object->object().parentname();
        SceneObjectTable::Entry* entry = parentName == kSceneRootName ? nullptr : objects.Find(parentName);
        // An entry with a node may have given its object back.
        if (entry && entry->node)
        {
            parent = entry->node;
            above = entry->reach;
            depth = entry->depth;
            break;
        }
        if (!entry || !entry->object->has_object())
        {
            parent = !parentName.empty() && sceneManager->hasSceneNode(parentName)
                         ? sceneManager->getSceneNode(parentName)
                         : sceneManager->getRootSceneNode();
            above = ReachOf(parent);
            depth = NodeDepth(parent);
            break;
        }
        if (std::any_of(chain.begin(), chain.end(), [&](const SceneObjectTable::Entry* link) {
                return link->object->object().name() == parentName;
            }))
            ENGINE_EXCEPT(ENGINE_ERR_INVALIDPARAMS,
                          FormatString("Object '%s' is its own ancestor.", parentName.c_str()),
                          "CSceneLoader::CreateNodeForObject");
        chain.push_back(entry);
    }
    if (chain.size() + depth > kMaxHierarchyDepth)
        ENGINE_EXCEPT(ENGINE_ERR_INVALIDPARAMS,
                      FormatString("Object '%s' lies deeper than %u levels.", object.object().name().c_str(),
                                   static_cast<unsigned>(kMaxHierarchyDepth)),
                      "CSceneLoader::CreateNodeForObject");

    for (auto link = chain.rbegin(); link != chain.rend(); ++link)
    {
        SceneObjectTable::Entry& entry = **link;
        parent = CreateSceneNode(sceneManager, parent, above, entry.object->object(), entry.reach, entry.made);
        // A node found made under the name stands where it stands.
        if (!entry.made)
            entry.reach = ReachOf(parent);
        entry.depth = static_cast<uint32_t>(entry.made ? depth + 1 : NodeDepth(parent));
        entry.node = parent;
        entry.inNodes = true;
        // The node bears the object's name, which outlives the object.
        const std::string& name = parent->getName();
        m_ObjectNodes.push_back({LeadingBytes(name), name, parent});
        SceneObjectTable::Release(entry);
        above = entry.reach;
        depth = entry.depth;
    }
    return parent;
}

Ogre::SceneNode* CSceneLoader::CreateSceneNode(Ogre::SceneManager* sceneManager, Ogre::SceneNode* parent,
                                               const SceneNodeReach& above,
                                               const ScenePack::ObjectProperties& properties, SceneNodeReach& reach,
                                               bool& made)
{
    made = false;
    const std::string& name = properties.name();
    if (sceneManager->hasSceneNode(name))
    {
        LogEngineMessage(FormatString("WARNING: Duplicate node '%s'.", name.c_str()));
        return sceneManager->getSceneNode(name);
    }
    if (properties.matrixframe_size() == 0)
        ENGINE_EXCEPT(ENGINE_ERR_INVALIDPARAMS, FormatString("Object '%s' has no matrix frame.", name.c_str()),
                      "CSceneLoader::CreateSceneNode");
    // Every frame is checked before anything is created for the object.
    std::vector<FrameTransform>& frames = m_Frames;
    frames.clear();
    for (const ScenePack::MatrixFrame& frame : properties.matrixframe())
        frames.push_back(DecomposeFrame<FrameTransform>(frame, name));
    SceneNodeReach own;
    for (const FrameTransform& frame : frames)
    {
        own.scale = std::max(own.scale, LargestFactor(frame.scale));
        own.distance = std::max(own.distance, double(frame.position.length()));
    }
    const SceneNodeReach reached{above.scale * own.scale, above.distance + above.scale * own.distance};
    if (!(reached.scale <= kMaxReach && reached.distance <= kMaxReach))
        ENGINE_EXCEPT(ENGINE_ERR_INVALIDPARAMS,
                      FormatString("Object '%s' reaches beyond %g units with its ancestors.", name.c_str(), kMaxReach),
                      "CSceneLoader::CreateSceneNode");

    Ogre::SceneNode* node = parent->createChildSceneNode(name);
    made = true;
    reach = reached;
    node->setInitialState();
    node->setPosition(frames[0].position);
    node->setScale(frames[0].scale);
    node->setOrientation(frames[0].orientation);

    if (frames.size() < 2)
        return node;
    const std::string animationName = name + "_anim";
    if (!sceneManager->hasAnimation(animationName))
    {
        const float length = properties.matrixframe(properties.matrixframe_size() - 1).time() * 0.001f;
        Ogre::Animation* animation = sceneManager->createAnimation(animationName, length);
        animation->setInterpolationMode(Ogre::Animation::IM_LINEAR);
        Ogre::NodeAnimationTrack* track = animation->createNodeTrack(0, node);

        Ogre::UserObjectBindings& bindings = node->getUserObjectBindings();
        bindings.setUserAny("AnimStartTime", Ogre::Any(static_cast<uint32_t>(properties.animtimestart())));
        bindings.setUserAny("AnimEndTime", Ogre::Any(static_cast<uint32_t>(properties.animtimeend())));

        for (size_t index = 0; index < frames.size(); ++index)
        {
            const float time = properties.matrixframe(static_cast<int>(index)).time() * 0.001f;
            Ogre::TransformKeyFrame* key = track->createNodeKeyFrame(time);
            key->setTranslate(frames[index].position);
            key->setScale(frames[index].scale);
            key->setRotation(frames[index].orientation);
        }
    }
    return node;
}

Ogre::SceneNode* CSceneLoader::CreateNodeOfCameraOrLight(Ogre::SceneManager* sceneManager, Ogre::SceneNode* parent,
                                                          const SceneNodeReach& above,
                                                          const ScenePack::ObjectProperties& properties)
{
    SceneNodeReach reach;
    bool made = false;
    Ogre::SceneNode* node = CreateSceneNode(sceneManager, parent, above, properties, reach, made);
    if (made)
    {
        SceneObjectTable::Entry entry;
        entry.node = node;
        entry.reach = reach;
        entry.made = true;
        m_OtherNodes.push_back(entry);
    }
    return node;
}

SceneNodeReach CSceneLoader::ReachOf(const Ogre::Node* node) const
{
    for (const SceneObjectTable::Entry& other : m_OtherNodes)
        if (other.node == node)
            return other.reach;
    SceneObjectTable::Entry key;
    key.node = const_cast<Ogre::SceneNode*>(static_cast<const Ogre::SceneNode*>(node));
    const auto known = std::lower_bound(m_MadeNodes.begin(), m_MadeNodes.end(), key, ByNode);
    if (known != m_MadeNodes.end() && known->node == key.node)
        return known->reach;
    return {LargestFactor(node->_getDerivedScale()), double(node->_getDerivedPosition().length())};
}

SceneNodeReach CSceneLoader::ParentReach(SceneObjectTable& objects, const std::string& parentName,
                                         const Ogre::SceneNode* parent) const
{
    const SceneObjectTable::Entry* entry = objects.Find(parentName);
    return entry && entry->node == parent ? entry->reach : ReachOf(parent);
}

void CSceneLoader::ForgetDestroyedNodes(Ogre::SceneManager* sceneManager)
{
    // A gone node is only compared, never read.
    std::vector<const Ogre::SceneNode*> gone;
    for (auto named = nodes.begin(); named != nodes.end();)
    {
        const Ogre::SceneNode* node = named->second;
        if (!node || sceneManager->getSceneNode(named->first, false) == node)
        {
            ++named;
            continue;
        }
        gone.push_back(node);
        named = nodes.erase(named);
    }
    if (gone.empty())
        return;
    std::sort(gone.begin(), gone.end());
    m_MadeNodes.erase(std::remove_if(m_MadeNodes.begin(), m_MadeNodes.end(),
                                     [&gone](const SceneObjectTable::Entry& entry) {
                                         return std::binary_search(gone.begin(), gone.end(), entry.node);
                                     }),
                      m_MadeNodes.end());
}

void CSceneLoader::EnterMadeNodes()
{
    // In name order, each one beside the one before: the map takes them
    // without searching its tree for every name.
    std::sort(m_ObjectNodes.begin(), m_ObjectNodes.end());
    auto hint = nodes.begin();
    for (const NamedNode& made : m_ObjectNodes)
        hint = std::next(nodes.insert_or_assign(hint, std::string(made.name), made.node));
    std::vector<NamedNode>().swap(m_ObjectNodes);
}

void CSceneLoader::KeepMadeNodes(SceneObjectTable& objects)
{
    // The table's own memory holds them: keeping them takes none.
    std::vector<SceneObjectTable::Entry> made = objects.TakeMadeEntries();
    if (m_MadeNodes.empty())
        m_MadeNodes.swap(made);
    else
        m_MadeNodes.insert(m_MadeNodes.end(), made.begin(), made.end());
    m_MadeNodes.insert(m_MadeNodes.end(), m_OtherNodes.begin(), m_OtherNodes.end());
    m_OtherNodes.clear();
}

void CSceneLoader::ReleaseSpentMeshFrames()
{
    if (m_SpentMeshFrames)
        ReleaseMeshFrames(*m_SpentMeshFrames);
    m_SpentMeshFrames = nullptr;
}

void CSceneLoader::CreateEntity(Ogre::SceneManager* sceneManager, Ogre::SceneNode* parent,
                                const ScenePack::GeomObject& object)
{
    if (object.meshframe_size() == 0)
        return;
    const std::string& name = object.object().name();
    if (sceneManager->hasEntity(name))
    {
        LogEngineMessage(FormatString("WARNING: Duplicate entity '%s'.", name.c_str()));
        return;
    }

    const std::string meshName = name + "_mesh";
    Ogre::MeshPtr mesh = object.meshframe_size() == 1 ? CreateMesh(meshName, object.meshframe(0), sceneManager)
                                                      : CreateMorphMesh(meshName, object);
    meshes.push_back(mesh);

    Ogre::Entity* entity = sceneManager->createEntity(name, mesh);
    parent->attachObject(entity);
    entity->setRenderQueueGroup(kEntityRenderQueue);

    if (Ogre::SkeletonInstance* skeleton = entity->getSkeleton())
    {
        for (unsigned short handle = 0; handle < skeleton->getNumBones(); ++handle)
        {
            const std::string& boneName = skeleton->getBone(handle)->getName();
            if (sceneManager->hasSceneNode(boneName))
                sceneManager->getSceneNode(boneName)->getUserObjectBindings().setUserAny("EntityName",
                                                                                         Ogre::Any(entity->getName()));
        }
    }
}

Ogre::SceneNode* CSceneLoader::CreateCamera(Ogre::SceneManager* sceneManager, Ogre::SceneNode* parent,
                                            const SceneNodeReach& above, const ScenePack::Camera& camera)
{
    const std::string& name = camera.object().name();
    if (sceneManager->hasCamera(name))
    {
        LogEngineMessage(FormatString("Already has camera: %s", name.c_str()));
        return nullptr;
    }
    // Checked before the node exists, so a bad camera leaves nothing behind.
    const Ogre::Matrix4 projection = ReadMatrix(camera.projectionmatrix(), name);
    nlohmann::json metadata;
    if (!camera.object().metadata().empty())
    {
        try
        {
            metadata = nlohmann::json::parse(camera.object().metadata());
        }
        catch (const nlohmann::json::exception& e)
        {
            ENGINE_EXCEPT(ENGINE_ERR_INVALIDPARAMS,
                          FormatString("Camera '%s' has bad metadata: %s", name.c_str(), e.what()),
                          "CSceneLoader::CreateCamera");
        }
    }

    Ogre::SceneNode* node = CreateNodeOfCameraOrLight(sceneManager, parent, above, camera.object());
    Ogre::Camera* created = sceneManager->createCamera(name);
    if (!camera.object().metadata().empty())
        created->Ogre::MovableObject::getUserObjectBindings().setUserAny("Metadata", Ogre::Any(metadata));

    created->setAspectRatio(projection[1][1] / projection[0][0]);
    if (projection[3][3] > FLT_EPSILON)
    {
        created->setProjectionType(Ogre::PT_ORTHOGRAPHIC);
        created->setOrthoWindow(2 / projection[0][0], 2 / projection[1][1]);
        created->setFarClipDistance((1 - projection[2][3]) / projection[2][2]);
        created->setNearClipDistance(-projection[2][3] / projection[2][2]);
    }
    else
    {
        created->setFOVy(Ogre::Radian(2 * std::atan(1 / projection[1][1])));
        const float farDistance = projection[2][3] / (1 - projection[2][2]);
        if (std::isfinite(farDistance) && farDistance > 0)
        {
            created->setFarClipDistance(farDistance);
            created->setNearClipDistance((1 - 1 / projection[2][2]) * farDistance);
        }
        else
        {
            // A far plane so distant that its depth scale rounds to 1 in single
            // precision leaves no far distance to recover: the camera sees to
            // infinity (far 0), and the near distance comes from the depth offset.
            created->setFarClipDistance(0);
            created->setNearClipDistance(-projection[2][3] / projection[2][2]);
        }
    }
    node->attachObject(created);
    return node;
}

Ogre::SceneNode* CSceneLoader::CreateLight(Ogre::SceneManager* sceneManager, Ogre::SceneNode* parent,
                                           const SceneNodeReach& above, const ScenePack::Light& light)
{
    const std::string& name = light.object().name();
    Ogre::SceneNode* node = CreateNodeOfCameraOrLight(sceneManager, parent, above, light.object());
    if (sceneManager->hasLight(name))
    {
        LogEngineMessage(FormatString("ERROR: Ligth %s already exists.", name.c_str()));
        return nullptr;
    }
    Ogre::Light* created = sceneManager->createLight(name);
    lights.push_back(created);

    switch (light.type())
    {
    case ScenePack::Light::POINT:
        created->setType(Ogre::Light::LT_POINT);
        break;
    case ScenePack::Light::SPOT:
        created->setType(Ogre::Light::LT_SPOTLIGHT);
        break;
    case ScenePack::Light::DIRECTIONAL:
        created->setType(Ogre::Light::LT_DIRECTIONAL);
        break;
    }
    if (light.has_diffuse())
        created->setDiffuseColour(light.diffuse().r(), light.diffuse().g(), light.diffuse().b());
    if (light.has_specular())
        created->setSpecularColour(light.specular().r(), light.specular().g(), light.specular().b());
    if (light.has_range() && light.has_attenconst() && light.has_attenlinear() && light.has_attenquad())
        created->setAttenuation(light.range(), light.attenconst(), light.attenlinear(), light.attenquad());
    node->attachObject(created);

    if (light.excludedobject_size() > 0)
    {
        if (s_LightBitCounter < kMaxLightBits)
        {
            const uint32_t bit = 1u << s_LightBitCounter;
            ++s_LightBitCounter;
            created->setLightMask(bit);
            for (const std::string& excluded : light.excludedobject())
            {
                if (sceneManager->hasEntity(excluded))
                    sceneManager->getEntity(excluded)->setLightMask(~bit);
            }
        }
        else
        {
            LogEngineMessage("ERROR: Lightmask doesn't support more than 32 light sources in world");
        }
    }
    return node;
}

Ogre::SceneNode* CSceneLoader::GetNodeByIndex(size_t index) const
{
    if (index >= nodes.size())
        return nullptr;
    auto entry = nodes.begin();
    std::advance(entry, index);
    return entry->second;
}
