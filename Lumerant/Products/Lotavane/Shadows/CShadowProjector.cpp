#include "Lotavane/Shadows/CShadowProjector.h"

#include "Lotavane/Shadows/CCaster.h"
#include "Lotavane/Shadows/CDummyCaster.h"

#include <BoxInView.h>
#include <GlowVisibilityMask.h>

namespace Lotavane3D
{
CShadowProjector::CShadowProjector(Ogre::SceneManager* sceneManager, const std::vector<EntityGroup>& groups,
                                   const std::vector<std::pair<int, int>>& sizes, Ogre::Camera* camera,
                                   const std::vector<bool>& staticFlags)
    : m_sceneManager(sceneManager)
    , m_camera(camera)
{
    for (size_t i = 0; i + 1 < groups.size(); ++i)
    {
        if (groups[i + 1].empty())
            continue;
        const bool isStatic = i < staticFlags.size() && staticFlags[i];
        if (groups[i].empty())
        {
            m_casters.push_back(std::make_unique<CDummyCaster>());
            m_blurs.emplace_back();
        }
        else
        {
            const std::pair<int, int> size = i < sizes.size() ? sizes[i] : std::make_pair(0, 0);
            auto caster = std::make_unique<CCaster>(groups[i], size, camera, isStatic, sceneManager,
                                                    TakeGlowVisibilityFlag());
            // A caster without a picture has nothing to blur; it stops the projector.
            if (caster->IsValid())
                // Blurred again only when the caster drew (or the blur was retuned).
                m_blurs.push_back(std::make_unique<CRandomBlur>(sceneManager, caster->GetTexture(), 0, true, isStatic));
            else
                m_blurs.emplace_back();
            m_casters.push_back(std::move(caster));
        }
        m_receivers.push_back(std::make_unique<CShadowReceiver>(groups[i + 1], camera));
    }
}

CShadowProjector::~CShadowProjector()
{
    m_blurs.clear();
    m_receivers.clear();
    m_casters.clear();
}

bool CShadowProjector::AllValid() const
{
    for (size_t k = 0; k < m_casters.size(); ++k)
        if (!m_casters[k]->IsValid() || !m_receivers[k]->IsValid())
            return false;
    return true;
}

void CShadowProjector::Update()
{
    if (!m_enabled)
        return;
    if (!AllValid())
    {
        m_enabled = false;
        return;
    }
    if (!BoxInSomeWindowView(CameraViewBox(*m_camera)))
        return;
    // The casters from the last to the first.
    for (size_t k = m_casters.size(); k-- > 0;)
    {
        if (m_casters[k]->Render() && m_blurs[k])
            m_blurs[k]->sourceChanged = true;
    }
    for (size_t k = 0; k < m_casters.size(); ++k)
    {
        Ogre::TexturePtr texture = m_casters[k]->GetTexture();
        if (CRandomBlur* blur = m_blurs[k].get())
        {
            if (blur->GetSource() != texture)
                blur->SetSource(texture);
            texture = blur->Render();
        }
        m_receivers[k]->SetTexture(texture);
    }
}

void CShadowProjector::Invalidate()
{
    for (auto& caster : m_casters)
        caster->Invalidate();
    for (auto& blur : m_blurs)
        if (blur)
            blur->rendered = false;
}
}
