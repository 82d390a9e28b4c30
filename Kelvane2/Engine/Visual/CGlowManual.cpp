#include "CGlowManual.h"

#include "BoxInView.h"
#include "CRandomBlur.h"
#include "EngineLookups.h"
#include "GlowCover.h"
#include "ManualDraw.h"
#include "ServedViewSize.h"

#include <MeshUtil.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreRectangle2D.h>
#include <OgreRenderTarget.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>
#include <OgreTexture.h>
#include <OgreViewport.h>

#include <algorithm>
#include <limits>

Ogre::Matrix4 CGlowManual::Region::ProjectionRemap() const
{
    Ogre::Matrix4 remap = Ogre::Matrix4::IDENTITY;
    remap[0][0] = 1.0f / (f - e);
    remap[0][3] = (1.0f - (e + f)) / (f - e);
    remap[1][1] = 1.0f / (h - g);
    remap[1][3] = (g + h - 1.0f) / (h - g);
    return remap;
}

Ogre::Vector4 CGlowManual::Region::QuadCorners() const
{
    return Ogre::Vector4(2.0f * e - 1.0f, 1.0f - 2.0f * g, 2.0f * f - 1.0f, 1.0f - 2.0f * h);
}

void CGlowManual::AddOccluder(Ogre::Entity* entity)
{
    if (!IsGlowObject(entity))
        m_Occluders.push_back(entity);
}

void CGlowManual::SetViewportExtents(float left, float top, float right, float bottom)
{
    m_ExtentLeft = left;
    m_ExtentTop = top;
    m_ExtentRight = right;
    m_ExtentBottom = bottom;
}

void CGlowManual::SetOptimizationEnabled(bool enabled)
{
    m_Optimization = enabled;
    if (enabled)
        return;
    for (const std::unique_ptr<Ogre::Rectangle2D>& quad : m_Quads)
        quad->setCorners(-1.0f, 1.0f, 1.0f, -1.0f, false);
}

CGlowManual::Region CGlowManual::FindRegion() const
{
    Ogre::Viewport* viewport = m_RenderTarget->getViewport(0);
    float left = std::numeric_limits<float>::max();
    float top = std::numeric_limits<float>::max();
    // The smallest positive normal float: the region never ends left of it.
    float right = std::numeric_limits<float>::min();
    float bottom = std::numeric_limits<float>::min();
    for (Ogre::MovableObject* object : m_GlowObjects)
    {
        float objectLeft, objectTop, objectRight, objectBottom;
        GetScreenRect(object, viewport, objectLeft, objectTop, objectRight, objectBottom);
        left = std::min(left, objectLeft);
        top = std::min(top, objectTop);
        right = std::max(right, objectRight);
        bottom = std::max(bottom, objectBottom);
    }
    const float width = float(viewport->getActualWidth());
    const float height = float(viewport->getActualHeight());
    return Region{left / width - m_ExtentLeft, right / width + m_ExtentRight, top / height - m_ExtentTop,
                  bottom / height + m_ExtentBottom};
}

bool CGlowManual::GlowInView(const Ogre::Camera* camera) const
{
    for (const Ogre::MovableObject* object : m_GlowObjects)
    {
        if (object->getMovableType() == "Entity" && object->isVisible() &&
            camera->isVisible(object->getWorldBoundingBox(true)))
            return true;
    }
    return false;
}

void CGlowManual::FitTexture(Ogre::Camera* camera)
{
    const ServedViewSize size = ServedViewSize::Of(camera).Fit(m_AskedWidth, m_AskedHeight);
    if (size.width == m_Texture->getWidth() && size.height == m_Texture->getHeight())
        return;
    if (MakeTexture(camera, size.width, size.height))
        m_Blur->SetSource(m_Texture);
}

void CGlowManual::DrawGlowEntity(Ogre::Entity* entity, Ogre::Viewport* viewport, const Ogre::Affine3& view,
                                 const Ogre::Matrix4& projection)
{
    m_Poses.Update(entity);
    for (size_t i = 0; i < entity->getNumSubEntities(); ++i)
    {
        Ogre::SubEntity* subEntity = entity->getSubEntity(i);
        // Lit programs see the object's own lights, as in the frame.
        DrawManually(m_SceneManager, subEntity, FirstPass(*subEntity->getMaterial()), viewport, view, projection,
                     &entity->queryLights());
    }
}

bool CGlowManual::Drawn(Ogre::Entity* entity, const Ogre::Matrix4& viewProjection)
{
    return entity->isVisible() && BoxReachesIntoView(viewProjection, entity->getWorldBoundingBox(true));
}

void CGlowManual::PickDrawn(const Ogre::Matrix4& viewProjection)
{
    // Two texels round the glow objects: the occluders' depth bias and the
    // rounding of their edges stay inside.
    GlowCover cover(viewProjection, 4.0f / float(m_Texture->getWidth()), 4.0f / float(m_Texture->getHeight()));
    m_DrawnGlowEntities.clear();
    for (Ogre::MovableObject* object : m_GlowObjects)
    {
        if (object->getMovableType() != "Entity")
            continue;
        auto* entity = static_cast<Ogre::Entity*>(object);
        if (!Drawn(entity, viewProjection))
            continue;
        m_DrawnGlowEntities.push_back(entity);
        cover.Add(entity->getWorldBoundingBox(true));
    }
    m_DrawnOccluders.clear();
    for (Ogre::Entity* occluder : m_Occluders)
    {
        if (occluder->isVisible() && cover.MayHide(occluder->getWorldBoundingBox(true)))
            m_DrawnOccluders.push_back(occluder);
    }
    // Past the glow objects the picture stays black, unless the scene's own functions draw there.
    m_Blur->SetContentArea(m_RenderFunctions.empty() ? cover.TextureArea() : Ogre::FloatRect(0.0f, 0.0f, 1.0f, 1.0f));
}

bool CGlowManual::PictureChanged(const Ogre::Affine3& view, const Ogre::Matrix4& projection)
{
    m_Inputs.Begin();
    // Whatever the scene's own functions draw is not known.
    if (!m_RenderFunctions.empty())
        m_Inputs.AddUnknown();
    m_Inputs.AddTarget(m_Texture);
    m_Inputs.Add(view);
    m_Inputs.Add(projection);
    m_Inputs.Add(m_OccluderDepthBias);
    const CRandomBlur& blur = *m_Blur;
    m_Inputs.Add(blur.iterations);
    m_Inputs.Add(blur.samples);
    m_Inputs.Add(blur.displacement);
    m_Inputs.Add(blur.factor);
    m_Inputs.Add(blur.advanced);
    m_Inputs.AddSceneLighting(*m_SceneManager);
    // Only what the frame draws: an occluder that hides no glow may move as it likes.
    m_Inputs.Add(m_DrawnOccluders.size());
    for (Ogre::Entity* occluder : m_DrawnOccluders)
    {
        m_Poses.Update(occluder);
        m_Inputs.AddOccluder(*occluder, true);
    }
    m_Inputs.Add(m_DrawnGlowEntities.size());
    for (Ogre::Entity* entity : m_DrawnGlowEntities)
    {
        m_Poses.Update(entity);
        m_Inputs.AddGlowObject(*entity, true);
    }
    return m_Inputs.Changed();
}

void CGlowManual::Update()
{
    for (const std::function<void()>& function : m_RenderFunctions)
        function();

    Ogre::Camera* camera = m_RenderTarget->getViewport(0)->getCamera();
    if (!GlowInView(camera))
    {
        for (const std::unique_ptr<Ogre::Rectangle2D>& quad : m_Quads)
            quad->setVisible(false);
        m_Inputs.Forget();
        return;
    }
    FitTexture(camera);

    Ogre::Viewport* viewport = m_RenderTarget->getViewport(0);
    const Ogre::Affine3 view = camera->getViewMatrix();
    Ogre::Matrix4 projection = camera->getProjectionMatrix();
    Region region{};
    if (m_Optimization)
    {
        region = FindRegion();
        projection = region.ProjectionRemap() * projection;
    }
    PickDrawn(projection * Ogre::Matrix4(view));
    ApplyBlurSettings();
    if (!PictureChanged(view, projection) && BlurKept())
    {
        ShowQuads();
        return;
    }

    viewport->clear(Ogre::FBT_COLOUR | Ogre::FBT_DEPTH, Ogre::ColourValue(0.0f, 0.0f, 0.0f, 1.0f), 1.0f);
    // PictureChanged brought the occluders' poses up to date.
    m_OccluderBatches.Draw(m_DrawnOccluders, m_SceneManager, viewport, view, projection, m_OccluderDepthBias);
    for (Ogre::Entity* entity : m_DrawnGlowEntities)
        DrawGlowEntity(entity, viewport, view, projection);

    BlurAndShow();

    if (m_Optimization)
    {
        const Ogre::Vector4 corners = region.QuadCorners();
        for (const std::unique_ptr<Ogre::Rectangle2D>& quad : m_Quads)
            quad->setCorners(corners.x, corners.y, corners.z, corners.w, false);
    }
}
