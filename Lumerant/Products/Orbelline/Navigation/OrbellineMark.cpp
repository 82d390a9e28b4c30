#include "Orbelline/Navigation/OrbellineMark.h"

#include <CSceneLoader.h>
#include <EngineLog.h>
#include <MaterialCloning.h>
#include <util.h>
#include <SetNamedConstantIfExists.h>

#include <OgreBillboard.h>
#include <OgreBillboardSet.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTechnique.h>

#include <limits>

namespace Orbelline3D
{
namespace
{
const char* const kName = "Mark";
const unsigned int kPoolSize = 20;
const Ogre::uint8 kOrbellineMarkRenderQueue = 99;
const Ogre::uint32 kOrbellineMarkVisibilityFlags = 2;

Ogre::Pass* OrbellineMarkFirstPass(const Ogre::MaterialPtr& material)
{
    if (!material || material->getNumTechniques() == 0 || material->getTechnique(0)->getNumPasses() == 0)
        return nullptr;
    return material->getTechnique(0)->getPass(0);
}
}

COrbellineMark::COrbellineMark(Ogre::SceneManager* sceneManager, TuningControl* tuning)
    : CTuningControlListener(tuning)
    , m_SceneManager(sceneManager)
{
    CreateMaterial();
    CreateBillboard();
    GetParameter("Mark.Size.Min", 150.0f);
    GetParameter("Mark.Size.Max", 500.0f);
    GetParameter("Mark.AlphaIncTime", 0.3f);
    GetParameter("Mark.ResizeTime", 1.0f);
    GetParameter("Mark.MinSizeTime", 1.0f);
    GetParameter("Mark.AlphaDecTime", 0.2f);
    AddParameterLink("Mark.Size.Min", "Mark.Size.Max", [this](float minimum, float maximum) {
        m_MinSize = minimum;
        m_MaxSize = maximum;
    });
    AddParameterLink("Mark.AlphaIncTime", [this](float value) { m_AlphaIncTime = value; });
    AddParameterLink("Mark.AlphaDecTime", [this](float value) { m_AlphaDecTime = value; });
    AddParameterLink("Mark.ResizeTime", [this](float value) { m_ResizeTime = value; });
    AddParameterLink("Mark.MinSizeTime", [this](float value) { m_MinSizeTime = value; });
}

COrbellineMark::~COrbellineMark()
{
    m_SceneManager->destroyBillboardSet(m_BillboardSet);
}

void COrbellineMark::CreateMaterial()
{
    if (!CloneMaterial("DiffuseAlpha", kName, "General"))
    {
        LogEngineMessage(FormatString("%s: No material DiffuseAlpha to make the mark's from.", __PRETTY_FUNCTION__));
        return;
    }
    Ogre::Pass* pass = OrbellineMarkFirstPass(Ogre::MaterialManager::getSingleton().getByName(kName, "General"));
    if (!pass)
        return;
    pass->setCullingMode(Ogre::CULL_NONE);
    pass->setDepthCheckEnabled(false);
    CSceneLoader loader;
    std::string image;
    if (loader.LoadTexture("mark.png", image) && pass->getNumTextureUnitStates() > 0)
        pass->getTextureUnitState(0)->setTextureName(image);
}

void COrbellineMark::CreateBillboard()
{
    m_BillboardSet = m_SceneManager->createBillboardSet(kName, kPoolSize);
    if (Ogre::MaterialManager::getSingleton().resourceExists(kName, "General"))
        m_BillboardSet->setMaterialName(kName, "General");
    m_SceneManager->getRootSceneNode()->createChildSceneNode()->attachObject(m_BillboardSet);
    m_BillboardSet->setRenderQueueGroup(kOrbellineMarkRenderQueue);
    m_BillboardSet->createBillboard(Ogre::Vector3::ZERO, Ogre::ColourValue::White);
    m_BillboardSet->setBounds(Ogre::AxisAlignedBox(Ogre::AxisAlignedBox::EXTENT_INFINITE),
                              std::numeric_limits<float>::max());
    m_BillboardSet->setVisibilityFlags(kOrbellineMarkVisibilityFlags);
    m_BillboardSet->setVisible(false);
}

Ogre::Billboard* COrbellineMark::GetBillboard() const
{
    return m_BillboardSet->getBillboard(0);
}

void COrbellineMark::Show(const Ogre::Vector3& position, float scale)
{
    m_Scale = scale;
    targetNode = nullptr;
    GetBillboard()->setPosition(position);
    SetSize(m_MaxSize);
    m_BillboardSet->setVisible(true);
    SetAlpha(0.0f);
    m_Clock.speed = 1.0f;
    m_StartTime = ReadClock();
}

void COrbellineMark::Update()
{
    if (!m_BillboardSet->isVisible())
        return;
    const float t = ReadClock();
    const float t0 = m_StartTime;
    if (targetNode)
        GetBillboard()->setPosition(targetNode->_getDerivedPosition());

    SetAlpha(t >= t0 + m_AlphaIncTime ? 1.0f : (t - t0) / m_AlphaIncTime);
    if (t < t0 + m_ResizeTime)
    {
        const float u = (t - t0) / m_ResizeTime;
        SetSize((1.0f - u) * m_MaxSize + u * m_MinSize);
        return;
    }
    SetSize(m_MinSize);
    const float held = t - m_ResizeTime - m_MinSizeTime;
    if (t - m_ResizeTime < t0 + m_MinSizeTime)
        return;
    if (held < t0 + m_AlphaDecTime)
    {
        SetAlpha(1.0f - (held - t0) / m_AlphaDecTime);
        return;
    }
    Hide();
}

void COrbellineMark::Hide()
{
    m_BillboardSet->setVisible(false);
    m_StartTime = 0.0f;
    targetNode = nullptr;
}

void COrbellineMark::SetAlpha(float alpha)
{
    Ogre::Pass* pass = OrbellineMarkFirstPass(m_BillboardSet->getMaterial());
    if (pass && pass->hasFragmentProgram())
        SetNamedConstantIfExists(pass->getFragmentProgramParameters(), "alphaFactor", alpha);
    else
        GetBillboard()->setColour(Ogre::ColourValue(1.0f, 1.0f, 1.0f, alpha));
}

bool COrbellineMark::IsAnimating()
{
    return m_BillboardSet->isVisible();
}

void COrbellineMark::SetSize(float size)
{
    const float displayed = size / cameraScale * m_Scale;
    GetBillboard()->setDimensions(displayed, displayed);
}

float COrbellineMark::ReadClock()
{
    m_Clock.Advance();
    return m_Clock.elapsed;
}
}
