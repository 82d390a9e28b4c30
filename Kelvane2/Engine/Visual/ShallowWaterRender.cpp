#include "ShallowWater.h"

#include "CRandomBlur.h"
#include "EngineLookups.h"
#include "ManualDraw.h"

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreMaterial.h>
#include <OgreMath.h>
#include <OgrePass.h>
#include <OgreRenderTexture.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>
#include <OgreViewport.h>

#include <cmath>

namespace
{
// Nearer than this to the reflection's clip plane, the mirrored eye makes no
// usable oblique projection (world units).
const float kMinimumMirroredEyeDistance = 1e-4f;

// Replaces the projection's depth row so that its near plane is the view-space
// plane clip (oblique near-plane clipping).
void ApplyObliqueNearPlane(Ogre::Matrix4& projection, const Ogre::Plane& clip)
{
    const Ogre::Vector4 plane(clip.normal.x, clip.normal.y, clip.normal.z, clip.d);
    const Ogre::Vector4 corner((Ogre::Math::Sign(plane.x) + projection[0][2]) / projection[0][0],
                               (Ogre::Math::Sign(plane.y) + projection[1][2]) / projection[1][1], -1.0f,
                               (1.0f + projection[2][2]) / projection[2][3]);
    const Ogre::Vector4 scaled = plane * (2.0f / plane.dotProduct(corner));
    projection[2][0] = scaled.x;
    projection[2][1] = scaled.y;
    projection[2][2] = scaled.z + 1.0f;
    projection[2][3] = scaled.w;
}

void ClearForDrawing(Ogre::Viewport* viewport)
{
    viewport->clear(Ogre::FBT_COLOUR | Ogre::FBT_DEPTH, Ogre::ColourValue(0.0f, 0.0f, 0.0f, 1.0f), 1.0f, 0);
}
}

void ShallowWater::DrawRecord(const ObjectRecord& record, Ogre::Viewport* viewport, const Ogre::Affine3& view,
                              const Ogre::Matrix4& projection, bool uncullMirrored)
{
    m_Poses.Update(record.entity);
    const Ogre::Entity::SubEntityList& subEntities = record.entity->getSubEntities();
    for (size_t i = 0; i < subEntities.size(); ++i)
    {
        const Ogre::MaterialPtr& material =
            record.substitutes[i] ? record.substitutes[i] : subEntities[i]->getMaterial();
        Ogre::Pass* pass = FirstPass(*material);
        // The mirrored view turns the winding round.
        const bool uncull = uncullMirrored && pass->getCullingMode() == Ogre::CULL_ANTICLOCKWISE;
        if (uncull)
            pass->setCullingMode(Ogre::CULL_NONE);
        DrawManually(m_SceneManager, subEntities[i], pass, viewport, view, projection);
        if (uncull)
            pass->setCullingMode(Ogre::CULL_ANTICLOCKWISE);
    }
}

void ShallowWater::RenderReflection(Ogre::Camera* camera)
{
    if (!InView(camera))
        return;
    // A mirrored eye on the clip plane puts the oblique near plane through the
    // eye: the engine's frustum corners become NaN. That frame's reflection is
    // left out and the texture keeps the last one.
    const Ogre::Vector3 eye = camera->getDerivedPosition();
    const Ogre::Vector3 mirrored = eye - 2.0f * m_WaterPlane.getDistance(eye) * m_WaterPlane.normal;
    if (std::fabs(m_ReflectionClipPlane.getDistance(mirrored)) < kMinimumMirroredEyeDistance)
        return;

    const bool customProjection = camera->isCustomProjectionMatrixEnabled();
    const Ogre::Matrix4 ownProjection = camera->getProjectionMatrix();
    camera->enableReflection(m_WaterPlane);
    const Ogre::Affine3 view = camera->getViewMatrix();
    camera->enableCustomNearClipPlane(m_ReflectionClipPlane);
    Ogre::Matrix4 projection = camera->getProjectionMatrix();
    ApplyObliqueNearPlane(projection, Ogre::Matrix4(view) * m_ReflectionClipPlane);

    Ogre::Viewport* viewport = m_ReflectionTexture->getBuffer()->getRenderTarget()->getViewport(0);
    ClearForDrawing(viewport);
    for (const ObjectRecord& record : m_Reflected)
    {
        if (camera->isVisible(record.entity->getWorldBoundingBox(true)))
            DrawRecord(record, viewport, view, projection, true);
    }

    camera->disableCustomNearClipPlane();
    camera->setCustomProjectionMatrix(customProjection, ownProjection);
    camera->disableReflection();
}

bool ShallowWater::InView(const Ogre::Camera* camera) const
{
    return waterEntity && camera->isVisible(waterEntity->getWorldBoundingBox(true));
}

void ShallowWater::RenderRefraction(Ogre::Camera* camera)
{
    if (!InView(camera))
        return;
    const Ogre::Affine3 view = camera->getViewMatrix();
    const Ogre::Matrix4 projection = camera->getProjectionMatrix();
    Ogre::Viewport* viewport = m_RefractionTexture->getBuffer()->getRenderTarget()->getViewport(0);
    ClearForDrawing(viewport);
    for (const ObjectRecord& record : m_Refracted)
    {
        if (camera->isVisible(record.entity->getWorldBoundingBox(true)))
            DrawRecord(record, viewport, view, projection, false);
    }
}

bool ShallowWater::Update()
{
    if (quality == 0)
        return true;
    // The blur of a reflection the camera does not see waits; the first is made at once.
    if (m_ReflectionBlur && (m_Pond.InView() || !m_HandedReflection))
    {
        if (m_ReflectionBlur->GetSource() != m_ReflectionTexture)
            m_ReflectionBlur->SetSource(m_ReflectionTexture);
        m_HandedReflection = m_ReflectionBlur->Render();
    }
    else if (!m_ReflectionBlur)
    {
        m_HandedReflection = m_ReflectionTexture;
    }
    m_Pond.SetReflectionTexture(m_HandedReflection);
    if (refraction)
        m_Pond.SetRefractionTexture(m_RefractionTexture);
    m_Pond.Update();
    return true;
}
