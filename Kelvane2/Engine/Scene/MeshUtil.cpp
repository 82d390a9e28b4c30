#include "MeshUtil.h"

#include "GeometryHelpers.h"
#include "util.h"

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreRay.h>
#include <OgreRenderTexture.h>
#include <OgreSceneNode.h>
#include <OgreTextureManager.h>
#include <OgreViewport.h>

#include <limits>
#include <memory>

namespace
{
constexpr float kFloatMax = std::numeric_limits<float>::max();

// The mesh positions under transform, released with the arrays' owners.
struct MeshTriangles
{
    size_t vertexCount = 0;
    size_t indexCount = 0;
    std::unique_ptr<Ogre::Vector3[]> vertices;
    std::unique_ptr<uint32_t[]> indices;

    MeshTriangles(const Ogre::MeshPtr& mesh, const Ogre::Matrix4& transform)
    {
        Ogre::Vector3* vertexArray = nullptr;
        uint32_t* indexArray = nullptr;
        GetMeshInformation(mesh, vertexCount, vertexArray, indexCount, indexArray, transform);
        vertices.reset(vertexArray);
        indices.reset(indexArray);
    }
};

// Extremes of the mesh in world space; the starting values without node or vertices.
void MeshWorldBounds(Ogre::Entity* entity, Ogre::Vector3& minimum, Ogre::Vector3& maximum)
{
    minimum = Ogre::Vector3(kFloatMax);
    maximum = Ogre::Vector3(-kFloatMax);
    Ogre::SceneNode* node = entity->getParentSceneNode();
    if (!node)
        return;
    Ogre::Matrix4 transform;
    transform.makeTransform(node->_getDerivedPosition(), node->_getDerivedScale(), node->_getDerivedOrientation());
    const MeshTriangles mesh(entity->getMesh(), transform);
    for (size_t i = 0; i < mesh.vertexCount; ++i)
    {
        minimum.makeFloor(mesh.vertices[i]);
        maximum.makeCeil(mesh.vertices[i]);
    }
}

bool IsPowerOfTwoSide(unsigned value)
{
    return value != 0 && (value & (value - 1)) == 0;
}
}

Ogre::Vector3 GetMeshWorldMin(Ogre::Entity* entity)
{
    Ogre::Vector3 minimum, maximum;
    MeshWorldBounds(entity, minimum, maximum);
    return minimum;
}

Ogre::Vector3 GetMeshWorldMax(Ogre::Entity* entity)
{
    Ogre::Vector3 minimum, maximum;
    MeshWorldBounds(entity, minimum, maximum);
    return maximum;
}

bool RaycastMovableObject(Ogre::Entity* entity, const Ogre::Ray& ray, Ogre::Vector3& hit)
{
    Ogre::SceneNode* node = entity->getParentSceneNode();
    Ogre::Matrix4 transform;
    transform.makeTransform(node->getPosition(), node->getScale(), node->getOrientation());
    const MeshTriangles mesh(entity->getMesh(), transform);
    float nearest = kFloatMax;
    bool found = false;
    for (size_t i = 0; i + 2 < mesh.indexCount; i += 3)
    {
        const std::pair<bool, Ogre::Real> result =
            Ogre::Math::intersects(ray, mesh.vertices[mesh.indices[i]], mesh.vertices[mesh.indices[i + 1]],
                                   mesh.vertices[mesh.indices[i + 2]], true, true);
        if (result.first && result.second < nearest)
        {
            nearest = result.second;
            found = true;
            hit = ray.getPoint(nearest);
        }
    }
    return found;
}

void GetScreenRect(Ogre::MovableObject* object, Ogre::Viewport* viewport, float& left, float& top, float& right,
                   float& bottom)
{
    const float width = float(viewport->getActualWidth() - viewport->getActualLeft());
    const float height = float(viewport->getActualHeight() - viewport->getActualTop());
    left = width;
    top = height;
    right = 0;
    bottom = 0;
    Ogre::Camera* camera = viewport->getCamera();
    if (!camera)
        return;

    Ogre::AxisAlignedBox box = object->getWorldBoundingBox(true);
    if (!box.isFinite())
    {
        Ogre::UserObjectBindings& bindings = object->getUserObjectBindings();
        const Ogre::Any& cached = bindings.getUserAny("BoundingBox");
        if (cached.has_value())
        {
            box = Ogre::any_cast<Ogre::AxisAlignedBox>(cached);
        }
        else
        {
            box.setNull();
            const MeshTriangles mesh(static_cast<Ogre::Entity*>(object)->getMesh(), Ogre::Matrix4::IDENTITY);
            for (size_t i = 0; i < mesh.vertexCount; ++i)
                box.merge(mesh.vertices[i]);
            bindings.setUserAny("BoundingBox", Ogre::Any(box));
        }
        if (Ogre::SceneNode* node = object->getParentSceneNode())
            box.transform(node->_getFullTransform());
    }
    if (!box.isFinite())
        return;

    const Ogre::Matrix4 viewProjection = camera->getProjectionMatrix() * camera->getViewMatrix();
    for (const Ogre::Vector3& corner : box.getAllCorners())
    {
        const Ogre::Vector4 c = viewProjection * Ogre::Vector4(corner.x, corner.y, corner.z, 1.0f);
        const float x = (c.x / c.w + 1.0f) * 0.5f * width;
        const float y = (0.5f - c.y / c.w * 0.5f) * height;
        left = std::min(left, std::max(x, 0.0f));
        right = std::min(std::max(right, x), width);
        top = std::min(top, std::max(y, 0.0f));
        bottom = std::min(std::max(bottom, y), height);
    }
}

Ogre::TexturePtr CreateRenderTexture(unsigned width, unsigned height, Ogre::Camera* camera, Ogre::PixelFormat format,
                                     const std::string& namePrefix, bool allowNonPowerOfTwo, bool autoUpdate)
{
    if (width == 0 || height == 0 || !camera)
        return Ogre::TexturePtr();
    if (!allowNonPowerOfTwo && (!IsPowerOfTwoSide(width) || !IsPowerOfTwoSide(height)))
        return Ogre::TexturePtr();
    const std::string name = namePrefix + FormatString("%i", NextUniqueNameNumber());
    Ogre::TexturePtr texture = Ogre::TextureManager::getSingleton().createManual(
        name, Ogre::RGN_DEFAULT, Ogre::TEX_TYPE_2D, width, height, 1, 0, format, Ogre::TU_RENDERTARGET, nullptr,
        false, 0);
    if (!texture)
        return texture;
    Ogre::RenderTarget* target = texture->getBuffer()->getRenderTarget();
    Ogre::Viewport* viewport = target->addViewport(camera);
    viewport->setClearEveryFrame(autoUpdate, Ogre::FBT_COLOUR | Ogre::FBT_DEPTH);
    viewport->setBackgroundColour(Ogre::ColourValue(0, 0, 0, 1));
    viewport->setOverlaysEnabled(false);
    viewport->setAutoUpdated(autoUpdate);
    target->setAutoUpdated(autoUpdate);
    return texture;
}
