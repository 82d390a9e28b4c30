#include "Orbelline/Grid/OrbellineGridTropic.h"

#include <TuningControl.h>

#include <OgreGpuProgramParams.h>
#include <OgrePass.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

namespace Orbelline3D
{
void COrbellineGridTropic::Init(TuningControl* tuning, const std::string& prefix)
{
    COrbellineGridPolarCircle::Init(tuning, prefix);
    const std::string p = prefix + m_PartName + ".";
    tuning->GetParameter(p + "DashLength", 5.0f);
    AddParameterLink(p + "DashLength", [this](float length) {
        m_fDashLength = length;
        ApplyDash();
    });
}

void COrbellineGridTropic::CreateRenderables()
{
    COrbellineGridPolarCircle::CreateRenderables();
    ApplyDash();
}

void COrbellineGridTropic::ApplyDash()
{
    for (auto& [name, group] : m_LineGroups)
    {
        if (!group.material)
            continue;
        Ogre::Pass* pass = group.material->getTechnique(0)->getPass(0);
        Ogre::TextureUnitState* unit =
            pass->getNumTextureUnitStates() > 0 ? pass->getTextureUnitState(0) : pass->createTextureUnitState();
        unit->setTextureName("Dash.png");
        unit->setTextureFiltering(Ogre::TFO_NONE);
        unit->setTextureAddressingMode(Ogre::TextureUnitState::TAM_WRAP);
        unit->setColourOperationEx(Ogre::LBX_SOURCE1, Ogre::LBS_DIFFUSE, Ogre::LBS_TEXTURE);
        unit->setAlphaOperation(Ogre::LBX_MODULATE, Ogre::LBS_TEXTURE, Ogre::LBS_CURRENT);
        if (pass->hasVertexProgram())
        {
            const Ogre::GpuProgramParametersSharedPtr parameters = pass->getVertexProgramParameters();
            if (parameters->_findNamedConstantDefinition("tc_scale") != nullptr)
                parameters->setNamedConstant("tc_scale", m_fDashLength);
        }
    }
}
}
