#pragma once

#include <OgreCommon.h>
#include <OgreHardwareIndexBuffer.h>
#include <OgreHardwareVertexBuffer.h>
#include <OgreMatrix4.h>
#include <OgreRenderOperation.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Draws a glow's occluders into its texture as depth only, one draw for all
// those of the same cut-out (texture and alpha rejection; one for all that
// are not cut out) instead of one for each: the objects' triangles are put
// into one vertex buffer a frame and each vertex takes the matrix that its
// object's own draw would have had, so that the depth comes out the same.
// Objects drawn as points or lines, or with positions that are not three
// floats, are drawn one by one. The triangles are read and sent to the
// buffers again only when the parts or their geometry changed (a part whose
// vertices the program writes, such as a software-skinned one, always counts
// as changed); a frame in which only places or the view moved sends the
// matrices alone. The room stays from frame to frame. Render thread.
class GlowOccluderBatches
{
public:
    GlowOccluderBatches();
    ~GlowOccluderBatches();

    GlowOccluderBatches(const GlowOccluderBatches&) = delete;
    GlowOccluderBatches& operator=(const GlowOccluderBatches&) = delete;

    // Draws the occluders (their animation up to date) into the viewport
    // with the view and projection, their depth moved by the bias.
    void Draw(const std::vector<Ogre::Entity*>& occluders, Ogre::SceneManager* sceneManager, Ogre::Viewport* viewport,
              const Ogre::Affine3& view, const Ogre::Matrix4& projection, float depthBias);
    // How many times the triangles have been sent to the buffers.
    uint64_t GetUploads() const { return m_Uploads; }

private:
    // The part of an occluder that hides: where its texture is opaque, or all of it.
    struct CutOut
    {
        // Null when not cut out.
        const std::string* texture;
        Ogre::CompareFunction function;
        unsigned char value;

        bool operator==(const CutOut& other) const;
    };
    struct Member
    {
        Ogre::SubEntity* subEntity;
        size_t cutOut;
    };
    // One draw's indices and objects.
    struct Batch
    {
        size_t cutOut;
        size_t firstIndex;
        size_t indexCount;
        size_t vertexEnd;
        size_t firstMatrix;
        size_t matrixCount;
    };

    // Where a part's triangles are read from: its geometry's buffers and ranges.
    struct Source
    {
        Ogre::SubEntity* subEntity;
        size_t cutOut;
        Ogre::RenderOperation::OperationType type;
        const Ogre::VertexData* vertexData;
        size_t vertexStart;
        size_t vertexCount;
        const Ogre::IndexData* indexData;
        size_t indexStart;
        size_t indexCount;
        std::vector<const Ogre::HardwareVertexBuffer*> vertexBuffers;
        const Ogre::HardwareIndexBuffer* indexBuffer;

        bool operator==(const Source& other) const;
    };

    static CutOut CutOutOf(Ogre::SubEntity& subEntity);
    // The occluders' parts by their cut-outs.
    void Collect(const std::vector<Ogre::Entity*>& occluders);
    // Whether the parts' triangles may differ from those built last.
    bool SourcesChanged();
    // Their triangles into the batches; the rest to the lone ones.
    void Build();
    // Each batched part's matrix, as its own draw would have it.
    void Place(Ogre::SceneManager* sceneManager, Ogre::Viewport* viewport, const Ogre::Affine3& view,
               const Ogre::Matrix4& projection);
    // Appends the part's vertices and triangles as the object numbered in its batch; false when it cannot be.
    bool Append(Ogre::SubEntity& subEntity, float object);
    void Upload();
    // Gives the pass the cut-out's texture and alpha rejection.
    void Apply(Ogre::Pass& pass, size_t cutOut) const;

    std::vector<CutOut> m_CutOuts;
    std::vector<Member> m_Members;
    std::vector<Batch> m_Batches;
    std::vector<Member> m_Lone;
    std::vector<Source> m_Sources;
    std::vector<Source> m_LastSources;
    // The batched parts in the order of their matrices.
    std::vector<Ogre::SubEntity*> m_Placed;
    std::vector<Ogre::Matrix4> m_Matrices;
    std::vector<float> m_Vertices;
    std::vector<Ogre::uint32> m_Indices;
    Ogre::HardwareVertexBufferSharedPtr m_VertexBuffer;
    Ogre::HardwareIndexBufferSharedPtr m_IndexBuffer;
    std::unique_ptr<Ogre::VertexData> m_VertexData;
    std::unique_ptr<Ogre::IndexData> m_IndexData;
    Ogre::MaterialPtr m_Material;
    Ogre::MaterialPtr m_LoneMaterial;
    // The buffers hold the triangles built last.
    bool m_Uploaded = false;
    uint64_t m_Uploads = 0;
};
