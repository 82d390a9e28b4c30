#include "CSceneLoader.h"

#include "BlobCursor.h"
#include "BlobReaders.h"
#include "CSkeleton.h"
#include "CSkeletonManager.h"
#include "EngineException.h"
#include "EngineLog.h"
#include "MeshMender.h"
#include "TFile.h"
#include "util.h"

#include "Scene.pb.h"

#include <OgreAnimation.h>
#include <OgreAnimationTrack.h>
#include <OgreHardwareBufferManager.h>
#include <OgreKeyFrame.h>
#include <OgreMaterialManager.h>
#include <OgreMeshManager.h>
#include <OgrePass.h>
#include <OgreSubMesh.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>
#include <OgreVertexIndexData.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace
{
// Vertex format bits (the flexible-vertex-format codes the files were written with).
constexpr uint32_t kPositionBit = 0x002;
constexpr uint32_t kSkinBits = 0x004 | 0x008 | 0x1000;
constexpr uint32_t kNormalBit = 0x010;
constexpr uint32_t kColourBit = 0x040;
constexpr uint32_t kKnownBits = 0x1F5E;
constexpr uint32_t kResolvedBits = 0xF52;
constexpr uint32_t kMaxShortIndexVertices = 65535;
// Per vertex of a skinned sub-mesh: three float weights, four byte bone indices.
constexpr size_t kSkinBytes = 16;
constexpr uint8_t kUnusedBone = 255;
constexpr size_t kFloat3 = 12;
constexpr size_t kFloat2 = 8;
// Largest magnitude of a vertex position value: OGRE's bounding boxes of an
// entity multiply the mesh bounds by the node transforms (which the node
// loader keeps within the same magnitude) and stop the program in their
// assertions when that overflows.
constexpr float kMaxPositionValue = 1e18f;

// Byte offsets of the elements inside one source vertex; -1 for absent ones.
struct SourceVertexLayout
{
    explicit SourceVertexLayout(uint32_t format)
    {
        int offset = 0;
        if (format & kPositionBit)
        {
            position = 0;
            offset = 12;
        }
        else if (format & kSkinBits)
        {
            position = 0;
            blendWeights = 12;
            blendIndices = 24;
            offset = 28;
        }
        if (format & kNormalBit)
        {
            normal = offset;
            offset += 12;
        }
        if (format & kColourBit)
        {
            colour = offset;
            offset += 4;
        }
        const uint32_t sets = (format >> 8) & 0xF;
        for (uint32_t i = 0; i < sets; ++i)
        {
            textureSets.push_back(offset);
            offset += 8;
        }
        size = static_cast<size_t>(offset);
    }

    bool IsSkinned() const { return blendWeights >= 0 && blendIndices >= 0; }

    int position = -1;
    int normal = -1;
    int colour = -1;
    int blendWeights = -1;
    int blendIndices = -1;
    std::vector<int> textureSets;
    // Bytes the elements occupy; every source vertex must hold at least that many.
    size_t size = 0;
};

// A mesh block whose counts were checked against its bytes.
struct CheckedMesh
{
    SourceVertexLayout layout;
    size_t vertexCount;
    size_t indexCount;
    size_t stride;
    bool wideIndices;
};

[[noreturn]] void FailMesh(const std::string& description, const char* source)
{
    ENGINE_EXCEPT(ENGINE_ERR_INVALIDPARAMS, description, source);
}

uint32_t FormatOf(const ScenePack::Mesh& mesh)
{
    return static_cast<uint32_t>(mesh.vertexformat());
}

Ogre::Vector3 ReadVector3(const uint8_t* bytes)
{
    float values[3];
    std::memcpy(values, bytes, sizeof(values));
    return Ogre::Vector3(values[0], values[1], values[2]);
}

template <typename Index>
uint32_t LargestIndexOf(const std::string& bytes, size_t count)
{
    Index largest = 0;
    for (size_t i = 0; i < count; ++i)
    {
        Index index;
        std::memcpy(&index, bytes.data() + i * sizeof(Index), sizeof(Index));
        largest = std::max(largest, index);
    }
    return largest;
}

// The largest of the first count indices; the bytes must hold them.
uint32_t LargestIndex(const std::string& bytes, bool wide, size_t count)
{
    return wide ? LargestIndexOf<uint32_t>(bytes, count) : LargestIndexOf<uint16_t>(bytes, count);
}

uint32_t ReadIndex(const std::string& bytes, bool wide, size_t i)
{
    if (wide)
    {
        uint32_t index;
        std::memcpy(&index, bytes.data() + i * 4, 4);
        return index;
    }
    uint16_t index;
    std::memcpy(&index, bytes.data() + i * 2, 2);
    return index;
}

// Raises the engine exception unless every one of count vertices of stride
// bytes has a position of finite values within kMaxPositionValue.
void CheckPositions(const std::string& name, const uint8_t* vertices, size_t count, size_t stride, int position,
                    const char* source)
{
    for (size_t i = 0; i < count; ++i)
    {
        const Ogre::Vector3 value = ReadVector3(vertices + i * stride + position);
        for (float component : {value.x, value.y, value.z})
        {
            if (!(std::fabs(component) <= kMaxPositionValue))
                FailMesh(FormatString("Mesh %s: vertex %zu has the position value %g.", name.c_str(), i,
                                      double(component)),
                         source);
        }
    }
}

// Checks that the vertex and index bytes hold the counts the block states,
// that every index names one of its vertices and that the positions can be
// placed in the scene.
CheckedMesh CheckMesh(const std::string& name, const ScenePack::Mesh& mesh)
{
    const char* const source = "CSceneLoader::CheckMesh";
    if (mesh.numvertices() < 0 || mesh.numindices() < 0)
        FailMesh(FormatString("Mesh %s has %d vertices and %d indices.", name.c_str(), mesh.numvertices(),
                              mesh.numindices()),
                 source);
    CheckedMesh checked{SourceVertexLayout(FormatOf(mesh)), static_cast<size_t>(mesh.numvertices()),
                        static_cast<size_t>(mesh.numindices()), 0, mesh.numvertices() > int(kMaxShortIndexVertices)};
    if (checked.layout.position < 0)
        FailMesh(FormatString("Mesh %s has no vertex positions (format 0x%x).", name.c_str(), FormatOf(mesh)), source);
    if (checked.vertexCount == 0)
        return checked;
    checked.stride = mesh.vertices().size() / checked.vertexCount;
    if (checked.stride < checked.layout.size)
        FailMesh(FormatString("Mesh %s: %zu vertex bytes do not hold %zu vertices of %zu bytes.", name.c_str(),
                              mesh.vertices().size(), checked.vertexCount, checked.layout.size),
                 source);
    const size_t indexBytes = checked.indexCount * (checked.wideIndices ? 4 : 2);
    if (mesh.indices().size() < indexBytes)
        FailMesh(FormatString("Mesh %s: %zu index bytes do not hold %zu indices.", name.c_str(),
                              mesh.indices().size(), checked.indexCount),
                 source);
    // One tight pass for the largest index; the offender is looked for only when there is one.
    if (checked.indexCount > 0 && LargestIndex(mesh.indices(), checked.wideIndices, checked.indexCount) >=
                                      checked.vertexCount)
    {
        for (size_t i = 0; i < checked.indexCount; ++i)
        {
            const uint32_t index = ReadIndex(mesh.indices(), checked.wideIndices, i);
            if (index >= checked.vertexCount)
                FailMesh(FormatString("Mesh %s: index %zu is %u, past its %zu vertices.", name.c_str(), i, index,
                                      checked.vertexCount),
                         source);
        }
    }
    CheckPositions(name, reinterpret_cast<const uint8_t*>(mesh.vertices().data()), checked.vertexCount,
                   checked.stride, checked.layout.position, source);
    return checked;
}

bool MaterialHasBumpUnit(const std::string& materialName)
{
    const Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().getByName(materialName);
    if (!material)
        return false;
    for (const Ogre::Technique* technique : material->getTechniques())
        for (const Ogre::Pass* pass : technique->getPasses())
            for (const Ogre::TextureUnitState* unit : pass->getTextureUnitStates())
                if (unit->getName() == "Bump")
                    return true;
    return false;
}

Ogre::HardwareVertexBufferSharedPtr MakeVertexBuffer(size_t vertexSize, size_t vertexCount)
{
    return Ogre::HardwareBufferManager::getSingleton().createVertexBuffer(
        vertexSize, vertexCount, Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY, false);
}

Ogre::HardwareVertexBufferSharedPtr MakeVertexBuffer(const std::vector<uint8_t>& staging, size_t vertexSize,
                                                     size_t vertexCount)
{
    Ogre::HardwareVertexBufferSharedPtr buffer = MakeVertexBuffer(vertexSize, vertexCount);
    buffer->writeData(0, staging.size(), staging.data(), true);
    return buffer;
}

// count indices of 32 bits (wide) or 16 bits, copied from data of that width.
void MakeIndexBuffer(Ogre::IndexData* indexData, bool wide, size_t count, const void* data)
{
    Ogre::HardwareIndexBufferSharedPtr buffer = Ogre::HardwareBufferManager::getSingleton().createIndexBuffer(
        wide ? Ogre::HardwareIndexBuffer::IT_32BIT : Ogre::HardwareIndexBuffer::IT_16BIT, count,
        Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY, false);
    buffer->writeData(0, count * (wide ? 4 : 2), data, true);
    indexData->indexBuffer = buffer;
    indexData->indexCount = count;
    indexData->indexStart = 0;
}

// 16-bit indices only when every vertex can be named with them.
void MakeIndexBuffer(Ogre::IndexData* indexData, size_t vertexCount, const std::vector<uint32_t>& indices)
{
    if (vertexCount > kMaxShortIndexVertices)
    {
        MakeIndexBuffer(indexData, true, indices.size(), indices.data());
        return;
    }
    const std::vector<uint16_t> narrow(indices.begin(), indices.end());
    MakeIndexBuffer(indexData, false, narrow.size(), narrow.data());
}

std::vector<uint32_t> ReadIndices(const ScenePack::Mesh& mesh, const CheckedMesh& checked)
{
    std::vector<uint32_t> indices(checked.indexCount);
    for (size_t i = 0; i < indices.size(); ++i)
        indices[i] = ReadIndex(mesh.indices(), checked.wideIndices, i);
    return indices;
}

void WidenBounds(const Ogre::Vector3& position, Ogre::Vector3& boundsMin, Ogre::Vector3& boundsMax)
{
    boundsMin.makeFloor(position);
    boundsMax.makeCeil(position);
}

// Sets the mesh bounds; bounds that no vertex widened become zero.
void SetMeshBounds(Ogre::Mesh* mesh, Ogre::Vector3 boundsMin, Ogre::Vector3 boundsMax)
{
    if (boundsMin.x > boundsMax.x)
        boundsMin = boundsMax = Ogre::Vector3::ZERO;
    mesh->_setBounds(Ogre::AxisAlignedBox(boundsMin, boundsMax), true);
    mesh->_setBoundingSphereRadius(boundsMin.distance(boundsMax) * 0.5f);
}

Ogre::SubMesh* CreateSubMesh(const std::string& name, Ogre::Mesh* mesh, const ScenePack::Mesh& source,
                             size_t vertexCount)
{
    Ogre::SubMesh* subMesh = mesh->createSubMesh(name);
    subMesh->setMaterialName(source.materialname());
    subMesh->useSharedVertices = false;
    subMesh->vertexData = OGRE_NEW Ogre::VertexData();
    subMesh->vertexData->vertexCount = vertexCount;
    subMesh->vertexData->vertexStart = 0;
    subMesh->operationType = Ogre::RenderOperation::OT_TRIANGLE_LIST;
    return subMesh;
}

// Three weights and four bone slots per vertex become four assignments; the
// last slot takes what the others leave of 1. A vertex whose used slots weigh
// nothing in total follows "Root_bone" (handle: the slot count).
void CheckSkinData(const std::string& name, const std::vector<uint8_t>& skin, size_t slotCount)
{
    for (size_t offset = 0; offset < skin.size(); offset += kSkinBytes)
    {
        float weights[3];
        std::memcpy(weights, &skin[offset], sizeof(weights));
        for (float weight : weights)
            if (!std::isfinite(weight))
                FailMesh(FormatString("Mesh %s: vertex %zu has an invalid bone weight.", name.c_str(),
                                      offset / kSkinBytes),
                         "CSceneLoader::CreateMesh");
        for (size_t slot = 0; slot < 4; ++slot)
        {
            const uint8_t bone = skin[offset + 12 + slot];
            if (bone != kUnusedBone && bone >= slotCount)
                FailMesh(FormatString("Mesh %s: vertex %zu uses bone %u of %zu.", name.c_str(), offset / kSkinBytes,
                                      unsigned(bone), slotCount),
                         "CSceneLoader::CreateMesh");
        }
    }
}

void AddBoneAssignments(Ogre::SubMesh* subMesh, const std::vector<uint8_t>& skin, size_t slotCount)
{
    for (size_t offset = 0; offset < skin.size(); offset += kSkinBytes)
    {
        float given[3];
        std::memcpy(given, &skin[offset], sizeof(given));
        const uint8_t* bones = &skin[offset + 12];
        float weights[4];
        float sum = 0.0f;
        for (size_t slot = 0; slot < 4; ++slot)
        {
            weights[slot] = slot < 3 ? given[slot] : 1.0f - sum;
            if (bones[slot] == kUnusedBone)
                weights[slot] = 0.0f;
            else
                sum += weights[slot];
        }
        const bool weightless = !(sum > 0.0f);
        for (size_t slot = 0; slot < 4; ++slot)
        {
            Ogre::VertexBoneAssignment assignment;
            assignment.vertexIndex = static_cast<unsigned int>(offset / kSkinBytes);
            assignment.boneIndex = bones[slot] == kUnusedBone ? 0 : bones[slot];
            assignment.weight = bones[slot] == kUnusedBone || weightless ? 0.0f : weights[slot] / sum;
            if (weightless && slot == 0)
            {
                assignment.boneIndex = static_cast<unsigned short>(slotCount);
                assignment.weight = 1.0f;
            }
            subMesh->addBoneAssignment(assignment);
        }
    }
}

// Takes a mesh that failed part-way out of its manager with everything it
// made. OGRE frees sub-meshes and animations only when it unloads a loaded
// mesh; one that failed before loading gives its sub-meshes back by hand.
void DiscardMesh(const Ogre::MeshPtr& mesh)
{
    mesh->unload();
    while (mesh->getNumSubMeshes() > 0)
        mesh->destroySubMesh(0);
    Ogre::MeshManager::getSingleton().remove(mesh);
}

// Reads position and normal of count vertices of a later morph frame.
Ogre::HardwareVertexBufferSharedPtr MakeMorphFrameBuffer(const std::string& name, const ScenePack::Mesh& source,
                                                        size_t vertexSize, size_t vertexCount)
{
    const CheckedMesh checked = CheckMesh(name, source);
    const bool withNormals = vertexSize > kFloat3;
    if (checked.vertexCount < vertexCount || (withNormals && checked.layout.normal < 0))
        FailMesh(FormatString("Morph frame of %s has %zu vertices%s, the shape needs %zu with normals.",
                              name.c_str(), checked.vertexCount, checked.layout.normal < 0 ? " without normals" : "",
                              vertexCount),
                 "CSceneLoader::CreateMorphMesh");
    Ogre::HardwareVertexBufferSharedPtr buffer = Ogre::HardwareBufferManager::getSingleton().createVertexBuffer(
        vertexSize, vertexCount, Ogre::HardwareBuffer::HBU_STATIC, true);
    Ogre::HardwareBufferLockGuard lock(buffer, Ogre::HardwareBuffer::HBL_DISCARD);
    auto* target = static_cast<uint8_t*>(lock.pData);
    const auto* vertices = reinterpret_cast<const uint8_t*>(source.vertices().data());
    for (size_t i = 0; i < vertexCount; ++i)
    {
        const uint8_t* vertex = vertices + i * checked.stride;
        std::memcpy(target, vertex + checked.layout.position, kFloat3);
        if (withNormals)
            std::memcpy(target + kFloat3, vertex + checked.layout.normal, kFloat3);
        target += vertexSize;
    }
    return buffer;
}
}

Ogre::MeshPtr CSceneLoader::CreateMesh(const std::string& meshName, const ScenePack::MeshFrame& frame,
                                       Ogre::SceneManager* sceneManager)
{
    Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().createManual(meshName, resourceGroup);
    try
    {
        Ogre::Vector3 boundsMin(FLT_MAX), boundsMax(-FLT_MAX);
        std::vector<std::vector<uint8_t>> skinData(frame.mesh_size());
        std::vector<Ogre::SubMesh*> subMeshes(frame.mesh_size());
        for (int j = 0; j < frame.mesh_size(); ++j)
            subMeshes[j] = BuildSubMesh(meshName + std::to_string(j), mesh.get(), frame.mesh(j), boundsMin,
                                        boundsMax, skinData[j]);
        SetMeshBounds(mesh.get(), boundsMin, boundsMax);

        CSkeletonManager* skeletons = CSkeletonManager::getSingletonPtr();
        if (CSkeleton* skeleton = skeletons ? skeletons->Find(meshName) : nullptr)
        {
            const size_t slotCount = skeleton->boneSlots.size();
            for (size_t j = 0; j < skinData.size(); ++j)
                CheckSkinData(meshName + std::to_string(j), skinData[j], slotCount);
            skeleton->Build(sceneManager);
            mesh->_notifySkeleton(skeleton->skeleton);
            for (size_t j = 0; j < skinData.size(); ++j)
            {
                if (!skinData[j].empty())
                    AddBoneAssignments(subMeshes[j], skinData[j], slotCount);
            }
        }
        mesh->load();
    }
    catch (...)
    {
        DiscardMesh(mesh);
        throw;
    }
    return mesh;
}

Ogre::SubMesh* CSceneLoader::BuildSubMesh(const std::string& name, Ogre::Mesh* mesh, const ScenePack::Mesh& source,
                                          Ogre::Vector3& boundsMin, Ogre::Vector3& boundsMax,
                                          std::vector<uint8_t>& skinData)
{
    const CheckedMesh checked = CheckMesh(name, source);
    if (checked.vertexCount == 0 || checked.indexCount == 0)
        return nullptr;
    const SourceVertexLayout& layout = checked.layout;
    const uint32_t format = FormatOf(source);

    Ogre::SubMesh* subMesh = CreateSubMesh(name, mesh, source, checked.vertexCount);
    const bool needsTangents =
        MaterialHasBumpUnit(source.materialname()) || (delegate && delegate->NeedsTangents(mesh->getName()));

    Ogre::VertexDeclaration* declaration = subMesh->vertexData->vertexDeclaration;
    size_t vertexSize = 0;
    vertexSize += declaration->addElement(0, vertexSize, Ogre::VET_FLOAT3, Ogre::VES_POSITION).getSize();
    if (layout.normal >= 0)
        vertexSize += declaration->addElement(0, vertexSize, Ogre::VET_FLOAT3, Ogre::VES_NORMAL).getSize();
    if (layout.colour >= 0)
        vertexSize += declaration->addElement(0, vertexSize, Ogre::VET_UBYTE4_NORM, Ogre::VES_DIFFUSE).getSize();
    for (size_t set = 0; set < layout.textureSets.size(); ++set)
        vertexSize += declaration
                          ->addElement(0, vertexSize, Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES,
                                       static_cast<unsigned short>(set))
                          .getSize();

    if (format & ~kKnownBits)
        LogEngineMessage(
            FormatString("Mesh %s have unresolved vertex data: 0x%x", name.c_str(), format & ~kResolvedBits));

    const uint8_t* vertexSource = reinterpret_cast<const uint8_t*>(source.vertices().data());
    size_t vertexCount = checked.vertexCount;
    bool withTangents = false;
    if (needsTangents)
    {
        withTangents = FindTangents(name);
        if (!withTangents && GenerateTangents(source))
        {
            withTangents = true;
            LogEngineMessage(FormatString("Generated tangents for %s", name.c_str()));
        }
    }
    if (withTangents)
    {
        CheckWorkBuffers(name, checked.stride, layout.position);
        vertexSource = m_WorkVertices.data();
        vertexCount = m_WorkVertices.size() / checked.stride;
        subMesh->vertexData->vertexCount = vertexCount;
        declaration->addElement(1, 0, Ogre::VET_FLOAT3, Ogre::VES_TANGENT);
        declaration->addElement(1, kFloat3, Ogre::VET_FLOAT3, Ogre::VES_BINORMAL);
    }

    // The vertices are written straight into the buffers, which take the
    // memory of the mesh made before.
    ReleaseSpentMeshFrames();
    const Ogre::HardwareVertexBufferSharedPtr vertexBuffer = MakeVertexBuffer(vertexSize, vertexCount);
    const Ogre::HardwareVertexBufferSharedPtr tangentBuffer =
        withTangents ? MakeVertexBuffer(2 * kFloat3, vertexCount) : Ogre::HardwareVertexBufferSharedPtr();
    skinData.assign(layout.IsSkinned() ? kSkinBytes * vertexCount : 0, 0);
    {
        Ogre::HardwareBufferLockGuard vertexLock(vertexBuffer, Ogre::HardwareBuffer::HBL_DISCARD);
        Ogre::HardwareBufferLockGuard tangentLock;
        if (withTangents)
            tangentLock.lock(tangentBuffer.get(), Ogre::HardwareBuffer::HBL_DISCARD);
        auto* to = static_cast<uint8_t*>(vertexLock.pData);
        auto* tangents = static_cast<uint8_t*>(tangentLock.pData);
        for (size_t i = 0; i < vertexCount; ++i)
        {
            const uint8_t* from = vertexSource + i * checked.stride;
            WidenBounds(ReadVector3(from + layout.position), boundsMin, boundsMax);
            std::memcpy(to, from + layout.position, kFloat3);
            to += kFloat3;
            if (layout.normal >= 0)
            {
                std::memcpy(to, from + layout.normal, kFloat3);
                to += kFloat3;
            }
            if (layout.colour >= 0)
            {
                // Blue, green, red, alpha in the file; OGRE's byte colour starts with red.
                const uint8_t* colour = from + layout.colour;
                const uint8_t converted[4] = {colour[2], colour[1], colour[0], colour[3]};
                std::memcpy(to, converted, 4);
                to += 4;
            }
            for (int set : layout.textureSets)
            {
                std::memcpy(to, from + set, kFloat2);
                to += kFloat2;
            }
            if (withTangents)
            {
                std::memcpy(tangents, m_WorkTangents[i].ptr(), kFloat3);
                std::memcpy(tangents + kFloat3, m_WorkBinormals[i].ptr(), kFloat3);
                tangents += 2 * kFloat3;
            }
            if (layout.IsSkinned())
            {
                std::memcpy(&skinData[i * kSkinBytes], from + layout.blendWeights, kFloat3);
                std::memcpy(&skinData[i * kSkinBytes + kFloat3], from + layout.blendIndices, 4);
            }
        }
    }

    Ogre::VertexBufferBinding* binding = subMesh->vertexData->vertexBufferBinding;
    binding->setBinding(binding->getNextIndex(), vertexBuffer);
    if (withTangents)
    {
        binding->setBinding(binding->getNextIndex(), tangentBuffer);
        MakeIndexBuffer(subMesh->indexData, vertexCount, m_WorkIndices);
    }
    else
    {
        // The file's indices already have the buffer's width (both follow the vertex count).
        MakeIndexBuffer(subMesh->indexData, checked.wideIndices, checked.indexCount, source.indices().data());
    }

    if (format & kSkinBits)
        CSkeleton::RegisterBones(source, mesh->getName());
    return subMesh;
}

void CSceneLoader::CheckWorkBuffers(const std::string& name, size_t stride, int position) const
{
    const size_t vertexCount = m_WorkVertices.size() / stride;
    bool consistent = vertexCount > 0 && !m_WorkIndices.empty() && m_WorkTangents.size() >= vertexCount &&
                      m_WorkBinormals.size() >= vertexCount;
    for (uint32_t index : m_WorkIndices)
        consistent = consistent && index < vertexCount;
    if (!consistent)
        FailMesh(FormatString("The tangent data of %s does not match its %zu vertices of %zu bytes.", name.c_str(),
                              vertexCount, stride),
                 "CSceneLoader::BuildSubMesh");
    CheckPositions(name, m_WorkVertices.data(), vertexCount, stride, position, "CSceneLoader::BuildSubMesh");
}

bool CSceneLoader::GenerateTangents(const ScenePack::Mesh& source)
{
    const SourceVertexLayout layout(FormatOf(source));
    if (layout.position < 0 || layout.normal < 0 || layout.textureSets.empty())
        return false;
    const CheckedMesh checked = CheckMesh("", source);
    if (checked.indexCount < 3)
        return false;

    const auto* bytes = reinterpret_cast<const uint8_t*>(source.vertices().data());
    std::vector<MenderVertex> vertices(checked.vertexCount);
    for (size_t i = 0; i < vertices.size(); ++i)
    {
        const uint8_t* vertex = bytes + i * checked.stride;
        vertices[i].pos = ReadVector3(vertex + layout.position);
        Ogre::Vector3 normal = ReadVector3(vertex + layout.normal);
        normal.normalise();
        vertices[i].normal = normal.squaredLength() < 1e-12f ? Ogre::Vector3::UNIT_Z : normal;
        float texture[2];
        std::memcpy(texture, vertex + layout.textureSets[0], sizeof(texture));
        vertices[i].s = texture[0];
        vertices[i].t = texture[1];
    }
    std::vector<uint32_t> indices = ReadIndices(source, checked);
    indices.resize(indices.size() - indices.size() % 3);

    m_WorkVertices.clear();
    m_WorkIndices.clear();
    m_WorkTangents.clear();
    m_WorkBinormals.clear();
    std::vector<uint32_t> mapping;
    MeshMender().Mend(vertices, indices, mapping);

    m_WorkIndices = std::move(indices);
    m_WorkVertices.resize(vertices.size() * checked.stride);
    m_WorkTangents.reserve(vertices.size());
    m_WorkBinormals.reserve(vertices.size());
    for (size_t j = 0; j < vertices.size(); ++j)
    {
        std::memcpy(&m_WorkVertices[j * checked.stride], bytes + mapping[j] * checked.stride, checked.stride);
        m_WorkTangents.push_back(vertices[j].tangent.normalisedCopy());
        m_WorkBinormals.push_back(vertices[j].binormal.normalisedCopy());
    }
    return true;
}

bool CSceneLoader::FindTangents(const std::string& subMeshName)
{
    if (m_TangentRecords.empty())
        LoadTangentFile();
    auto found = m_TangentRecords.find(subMeshName);
    if (found == m_TangentRecords.end())
        return false;
    const TangentRecord& record = found->second;
    m_WorkVertices = record.vertices;
    m_WorkIndices.assign(record.indices.begin(), record.indices.end());
    m_WorkTangents = record.tangents;
    m_WorkBinormals = record.binormals;
    return true;
}

void CSceneLoader::LoadTangentFile()
{
    m_TangentRecords.clear();
    const TFile file(m_CompanionFileName, false);
    if (!file.data || file.size <= 4)
        return;

    // Parsed whole before use: a record that runs past the end leaves no records.
    std::map<std::string, TangentRecord> records;
    const size_t size = static_cast<size_t>(file.size);
    BlobCursor cursor(file.data, size, "CSceneLoader::LoadTangentFile");
    cursor.ReadBytes(4);
    while (cursor.GetOffset() < size)
    {
        std::string name;
        cursor.ReadBytes(ReadPaddedString(name, file.data + cursor.GetOffset(), size - cursor.GetOffset()));
        TangentRecord record;
        const uint32_t vertexBytes = cursor.ReadU32();
        const uint8_t* vertices = cursor.ReadBytes(vertexBytes);
        record.vertices.assign(vertices, vertices + vertexBytes);
        const uint32_t indexCount = cursor.ReadU32();
        const uint8_t* indices = cursor.ReadBytes(uint64_t(indexCount) * 2);
        record.indices.resize(indexCount);
        // An empty vector has no storage to copy into, not even none.
        if (indexCount > 0)
            std::memcpy(record.indices.data(), indices, size_t(indexCount) * 2);
        for (std::vector<Ogre::Vector3>* vectors : {&record.tangents, &record.binormals})
        {
            const uint32_t count = cursor.ReadU32();
            const uint8_t* values = cursor.ReadBytes(uint64_t(count) * kFloat3);
            vectors->resize(count);
            for (uint32_t i = 0; i < count; ++i)
                (*vectors)[i] = ReadVector3(values + size_t(i) * kFloat3);
        }
        records[name] = std::move(record);
    }
    m_TangentRecords = std::move(records);
}

Ogre::MeshPtr CSceneLoader::CreateMorphMesh(const std::string& meshName, const ScenePack::GeomObject& object)
{
    Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().createManual(meshName, resourceGroup);
    try
    {
        Ogre::Vector3 boundsMin(FLT_MAX), boundsMax(-FLT_MAX);
        if (object.meshframe_size() > 0)
        {
            const ScenePack::MeshFrame& first = object.meshframe(0);
            for (int j = 0; j < first.mesh_size(); ++j)
                BuildMorphSubMesh(meshName + std::to_string(j), mesh.get(), first.mesh(j), boundsMin, boundsMax);
        }
        SetMeshBounds(mesh.get(), boundsMin, boundsMax);
        mesh->load();

        if (object.meshframe_size() == 0 || mesh->getNumSubMeshes() == 0)
            return mesh;
        const float length = object.meshframe(object.meshframe_size() - 1).time() * 0.001f;
        Ogre::Animation* animation = mesh->createAnimation("Animation", length);
        Ogre::VertexData* shape = mesh->getSubMesh(0)->vertexData;
        Ogre::VertexAnimationTrack* track = animation->createVertexTrack(1, shape, Ogre::VAT_MORPH);
        const size_t vertexSize = shape->vertexDeclaration->getVertexSize(0);
        for (int i = 1; i < object.meshframe_size(); ++i)
        {
            const ScenePack::MeshFrame& frame = object.meshframe(i);
            if (frame.mesh_size() == 0)
                FailMesh(FormatString("Morph frame %d of %s has no mesh.", i, meshName.c_str()),
                         "CSceneLoader::CreateMorphMesh");
            Ogre::VertexMorphKeyFrame* key = track->createVertexMorphKeyFrame(frame.time() * 0.001f);
            key->setVertexBuffer(MakeMorphFrameBuffer(meshName, frame.mesh(0), vertexSize, shape->vertexCount));
        }
    }
    catch (...)
    {
        DiscardMesh(mesh);
        throw;
    }
    return mesh;
}

Ogre::SubMesh* CSceneLoader::BuildMorphSubMesh(const std::string& name, Ogre::Mesh* mesh,
                                               const ScenePack::Mesh& source, Ogre::Vector3& boundsMin,
                                               Ogre::Vector3& boundsMax)
{
    const CheckedMesh checked = CheckMesh(name, source);
    if (checked.vertexCount == 0 || checked.indexCount == 0)
        return nullptr;
    const SourceVertexLayout& layout = checked.layout;
    if (layout.normal != layout.position + int(kFloat3))
        FailMesh(FormatString("Morph mesh %s needs normals right after the positions.", name.c_str()),
                 "CSceneLoader::BuildMorphSubMesh");

    Ogre::SubMesh* subMesh = CreateSubMesh(name, mesh, source, checked.vertexCount);
    Ogre::VertexDeclaration* declaration = subMesh->vertexData->vertexDeclaration;
    declaration->addElement(0, 0, Ogre::VET_FLOAT3, Ogre::VES_POSITION);
    declaration->addElement(0, kFloat3, Ogre::VET_FLOAT3, Ogre::VES_NORMAL);
    const size_t textureBytes = kFloat2 * layout.textureSets.size();
    for (size_t set = 0; set < layout.textureSets.size(); ++set)
        declaration->addElement(1, kFloat2 * set, Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES,
                                static_cast<unsigned short>(set));

    const auto* bytes = reinterpret_cast<const uint8_t*>(source.vertices().data());
    std::vector<uint8_t> shape(2 * kFloat3 * checked.vertexCount);
    std::vector<uint8_t> textures(textureBytes * checked.vertexCount);
    for (size_t i = 0; i < checked.vertexCount; ++i)
    {
        const uint8_t* vertex = bytes + i * checked.stride;
        WidenBounds(ReadVector3(vertex + layout.position), boundsMin, boundsMax);
        std::memcpy(&shape[i * 2 * kFloat3], vertex + layout.position, 2 * kFloat3);
        if (textureBytes > 0)
            std::memcpy(&textures[i * textureBytes], vertex + layout.textureSets[0], textureBytes);
    }

    Ogre::VertexBufferBinding* binding = subMesh->vertexData->vertexBufferBinding;
    binding->setBinding(binding->getNextIndex(), MakeVertexBuffer(shape, 2 * kFloat3, checked.vertexCount));
    if (textureBytes > 0)
        binding->setBinding(binding->getNextIndex(), MakeVertexBuffer(textures, textureBytes, checked.vertexCount));
    MakeIndexBuffer(subMesh->indexData, checked.wideIndices, checked.indexCount, source.indices().data());
    return subMesh;
}
