#pragma once

#include <TuningControl.h>

#include <string>

namespace Ogre
{
class SceneManager;
class SceneNode;
}

namespace Orbelline3D
{
class CObjectPicker;
class CStaticText3D;

// The minor lines of a major sky-grid kind: every 5 degrees, leaving out the
// major kind's lines, without captions, emphasised lines or pick objects.
// They share the major kind's tuning group and add only "MinorsAlpha", their
// own transparency (0, invisible, when missing); "Alpha" has no effect.
template <typename Major>
class TStarrySkyGridMinorLines : public Major
{
public:
    TStarrySkyGridMinorLines(Ogre::SceneManager* sceneManager, CStaticText3D* captionText, Ogre::SceneNode* parent)
        : Major(sceneManager, captionText, parent)
    {
        this->m_uSpecialStep = this->m_uStep;
        this->m_uStep = 5;
    }

    void UpdateAlpha() override { this->SetLineAlpha(this->m_fFadeAlpha * m_fMinorsAlpha); }

    void Init(TuningControl* tuning, const std::string& prefix) override
    {
        Major::Init(tuning, prefix);
        this->AddParameterLink(prefix + this->m_Name + ".MinorsAlpha", [this](float alpha) {
            m_fMinorsAlpha = alpha;
            UpdateAlpha();
        });
    }

    void CreateCaptions() override {}
    void AddPickObjects(CObjectPicker*) override {}
    bool IsPrimeLine(const std::string&) const override { return false; }

    float GetMinorsAlpha() const { return m_fMinorsAlpha; }

private:
    float m_fMinorsAlpha = 0.0f;
};
}
