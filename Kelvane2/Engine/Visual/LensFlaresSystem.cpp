#include "LensFlaresSystem.h"

#include "FlareLine.h"

#include "EngineLookups.h"
#include "LensFlareSprite.h"
#include "SpanModeCameraControl.h"

#include <CGlobalTimer.h>
#include <util.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreHardwareBufferManager.h>
#include <OgreHardwareOcclusionQuery.h>
#include <OgreMaterial.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgreRenderSystem.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>
#include <OgreSubMesh.h>
#include <OgreViewport.h>

#include <algorithm>
#include <cmath>

namespace
{
const float kDegreesToRadians = 0.017453292f;
// Flare sizes are given for a viewport this many pixels high.
const float kInverseReferenceHeight = 0.000625f;

float EngineTime()
{
    const CGlobalTimer* timer = CGlobalTimer::getSingletonPtr();
    return timer ? float(timer->total) : 0.0f;
}
}

float LensFlaresSystem::Stopwatch::Read()
{
    const float now = EngineTime();
    if (!started)
    {
        last = now;
        started = true;
    }
    elapsed += (now - last) * speed;
    last = now;
    return elapsed;
}

void LensFlaresSystem::Stopwatch::Restart(float value)
{
    last = EngineTime();
    started = true;
    elapsed = value;
}

LensFlaresSystem::LensFlaresSystem(Ogre::SceneManager* sceneManager, const Ogre::Vector3& lightPosition,
                                   float hideTime, float showTime)
    : m_LightPosition(lightPosition)
    , m_HideTime(hideTime)
    , m_ShowTime(showTime)
    , m_SceneManager(sceneManager)
{
    if (CGlobalTimer::getSingletonPtr())
        m_Stopwatch.Restart(0.0f);

    // One point at the light, drawn only by the occlusion test.
    m_TestMesh = Ogre::MeshManager::getSingleton().createManual(MakeUniqueName("LensFlares"), Ogre::RGN_DEFAULT);
    Ogre::SubMesh* subMesh = m_TestMesh->createSubMesh();
    subMesh->useSharedVertices = false;
    subMesh->operationType = Ogre::RenderOperation::OT_POINT_LIST;
    subMesh->vertexData = new Ogre::VertexData();
    subMesh->vertexData->vertexStart = 0;
    subMesh->vertexData->vertexCount = 1;
    subMesh->vertexData->vertexDeclaration->addElement(0, 0, Ogre::VET_FLOAT3, Ogre::VES_POSITION);
    const Ogre::HardwareVertexBufferSharedPtr buffer = Ogre::HardwareBufferManager::getSingleton().createVertexBuffer(
        3 * sizeof(float), 1, Ogre::HardwareBuffer::HBU_DYNAMIC_WRITE_ONLY, false);
    buffer->writeData(0, 3 * sizeof(float), m_LightPosition.ptr(), true);
    subMesh->vertexData->vertexBufferBinding->setBinding(0, buffer);
    subMesh->setMaterialName("LensFlaresTest");
    m_TestMesh->_setBounds(Ogre::AxisAlignedBox(Ogre::AxisAlignedBox::EXTENT_INFINITE), true);
    m_TestMesh->_setBoundingSphereRadius(100000.0f);
    m_TestMesh->load();
    m_TestEntity =
        m_SceneManager->createEntity(MakeUniqueName("LensFlares"), m_TestMesh->getName(), Ogre::RGN_DEFAULT);
}

LensFlaresSystem::~LensFlaresSystem()
{
    m_Flares.clear();
    if (SceneManagerExists(m_SceneManager))
        m_SceneManager->destroyEntity(m_TestEntity);
    Ogre::MeshManager::getSingleton().remove(m_TestMesh->getName(), Ogre::RGN_DEFAULT);
}

int LensFlaresSystem::AddFlare(const std::string& textureName, float, float position)
{
    std::unique_ptr<LensFlareSprite> sprite(new LensFlareSprite(m_SceneManager));
    sprite->SetTexture(textureName);
    const float size = sprite->size;
    m_Flares.push_back(Flare{std::move(sprite), size, position, 1.0f});
    return int(m_Flares.size()) - 1;
}

void LensFlaresSystem::AddToTuningControl(const std::string& prefix, TuningControl* control)
{
    SetTuningControl(control);
    GetParameter(prefix + "ShowTime", 1.0f);
    GetParameter(prefix + "HideTime", 1.0f);
    AddParameterLink(prefix + "HideTime", prefix + "ShowTime", [this](float hideTime, float showTime) {
        m_HideTime = hideTime;
        m_ShowTime = showTime;
    });
    GetParameter(prefix + "HideAngleMin", 0.5f);
    GetParameter(prefix + "HideAngleMax", 7.0f);
    AddParameterLink(prefix + "HideAngleMin", prefix + "HideAngleMax", [this](float minimum, float maximum) {
        m_HideAngleMin = minimum * kDegreesToRadians;
        m_HideAngleMax = maximum * kDegreesToRadians;
    });

    for (size_t i = 0; i < m_Flares.size(); ++i)
    {
        const std::string name = prefix + FormatString("Flare%.02i.", int(i));
        GetParameter(name + "Size", 200.0f);
        AddParameterLink(name + "Size", [this, i](float size) {
            m_Flares[i].size = size;
            m_Flares[i].sprite->size = size;
        });
        GetParameter(name + "Position", float(i + 1) * 0.1f);
        AddParameterLink(name + "Position", [this, i](float position) { m_Flares[i].position = position; });
        GetParameter(name + "Alpha", 1.0f);
        AddParameterLink(name + "Alpha", [this, i](float alpha) { m_Flares[i].alpha = alpha; });
    }
}

float LensFlaresSystem::Fade()
{
    if (m_Visible)
    {
        if (m_FadingOut)
        {
            // The fade turns round at its present value.
            m_FadingOut = false;
            m_FadingIn = true;
            const float elapsed = m_Stopwatch.Read();
            m_Stopwatch.Restart((1.0f - elapsed / m_HideTime) * m_ShowTime);
            return m_Fade;
        }
        if (!m_FadingIn && m_Fade < 0.01f)
        {
            m_FadingIn = true;
            m_Stopwatch.Restart(0.0f);
            return m_Fade;
        }
        const float elapsed = m_Stopwatch.Read();
        if (elapsed > m_ShowTime)
        {
            m_Fade = 1.0f;
            m_FadingIn = false;
        }
        else
        {
            m_Fade = elapsed / m_ShowTime;
        }
        return m_Fade;
    }

    if (m_FadingIn)
    {
        m_FadingIn = false;
        m_FadingOut = true;
        const float elapsed = m_Stopwatch.Read();
        m_Stopwatch.Restart((1.0f - elapsed / m_ShowTime) * m_HideTime);
        return m_Fade;
    }
    if (!m_FadingOut)
    {
        // Hidden and not fading: a light covered from the start stays dark.
        if (m_Fade <= 0.01f)
            return m_Fade;
        m_FadingOut = true;
        m_Stopwatch.Restart(0.0f);
        return m_Fade;
    }
    const float elapsed = m_Stopwatch.Read();
    if (elapsed > m_HideTime)
    {
        m_Fade = 0.0f;
        m_FadingOut = false;
    }
    else
    {
        m_Fade = 1.0f - elapsed / m_HideTime;
    }
    return m_Fade;
}

void LensFlaresSystem::Update(Ogre::Camera* camera)
{
    const float fade = Fade();
    // The tests of the coming frame decide again.
    m_Visible = false;
    const Ogre::Vector3 toLight = (m_LightPosition - camera->getDerivedPosition()).normalisedCopy();
    const float angle = std::acos(std::max(-1.0f, std::min(1.0f, camera->getDerivedDirection().dotProduct(toLight))));
    const float strength = (angle - m_HideAngleMin) / (m_HideAngleMax - m_HideAngleMin);
    m_Alpha = std::max(0.0f, std::min(1.0f, strength)) * fade;
}

void LensFlaresSystem::TestOcclusion(Ogre::Camera* camera, Ogre::Viewport* viewport)
{
    if (!camera->isVisible(m_LightPosition))
        return;
    Ogre::RenderSystem* renderSystem = Ogre::Root::getSingleton().getRenderSystem();
    Ogre::HardwareOcclusionQuery* query = renderSystem->createHardwareOcclusionQuery();
    query->beginOcclusionQuery();
    Ogre::SubEntity* point = m_TestEntity->getSubEntity(0);
    m_SceneManager->manualRender(point, FirstPass(*point->getMaterial()), viewport, camera->getViewMatrix(),
                                 camera->getProjectionMatrix(), false, true, true);
    query->endOcclusionQuery();
    unsigned int pixels = 0;
    query->pullOcclusionQuery(&pixels);
    renderSystem->destroyHardwareOcclusionQuery(query);
    m_Visible = m_Visible || pixels != 0;
}

void LensFlaresSystem::Render(Ogre::Camera* camera, Ogre::Viewport* viewport)
{
    if (!camera || !viewport)
        return;
    int width = viewport->getActualWidth();
    int height = viewport->getActualHeight();
    float scale = float(height) * kInverseReferenceHeight * sizeFactor;
    Ogre::Matrix4 projection = camera->getProjectionMatrix();

    // In span mode the light is placed in the whole spanned picture.
    CSpanModeCameraControl* span = CSpanModeCameraControl::getSingletonPtr();
    const SpanDisplayRect* display = nullptr;
    if (span && span->GetCurrentDisplay() >= 0 && size_t(span->GetCurrentDisplay()) < span->GetDisplayRects().size())
    {
        const int current = span->GetCurrentDisplay();
        display = &span->GetDisplayRects()[size_t(current)];
        const int spanWidth = int(span->GetSpanRect().w);
        const int spanHeight = int(span->GetSpanRect().h);
        camera->setCustomProjectionMatrix(false);
        span->UpdateCamera();
        projection = camera->getProjectionMatrix();
        camera->setCustomProjectionMatrix(false);
        span->SetCurrentDisplay(current);
        width = int(float(spanWidth) * display->scale);
        height = int(float(spanHeight) * display->scale);
        scale = float(height) * kInverseReferenceHeight * sizeFactor;
    }

    const Ogre::Vector4 clip = projection * camera->getViewMatrix() *
                               Ogre::Vector4(m_LightPosition.x, m_LightPosition.y, m_LightPosition.z, 1.0f);
    const float ndcX = clip.x / clip.w;
    const float ndcY = clip.y / clip.w;
    const float lightX = (ndcX + 1.0f) * 0.5f * float(width);
    const float lightY = (0.5f - ndcY * 0.5f) * float(height);

    const Ogre::Vector2 light(lightX, lightY);
    const float angle = FlareLine::Angle(light, width, height);

    for (Flare& flare : m_Flares)
    {
        LensFlareSprite& sprite = *flare.sprite;
        if (m_Alpha <= 0.01f)
        {
            sprite.GetEntity()->setVisible(false);
            continue;
        }
        const float position = flare.position;
        const Ogre::Vector2 point = FlareLine::PointAt(light, float(width), float(height), position);
        float x = point.x;
        float y = point.y;
        if (display)
        {
            x -= (display->x + 0.5f) * float(width);
            y += (display->y + 0.5f + display->h - 1.0f) * float(height);
        }
        sprite.GetEntity()->setVisible(true);
        sprite.x = x;
        sprite.y = y;
        sprite.scale = scale;
        sprite.SetAlpha(std::max(0.0f, std::min(1.0f, flare.alpha * m_Alpha)));
        sprite.angle = angle;
        sprite.UpdateVertices();
    }
}
