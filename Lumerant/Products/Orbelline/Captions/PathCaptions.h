#pragma once

#include "Orbelline/Captions/MulticaptionObject.h"
#include "Orbelline/Captions/StaticText3D.h"
#include "Orbelline/Picker/ObjectPicker.h"

#include <CTuningControlListener.h>
#include <TuningControl.h>

#include <OgreColourValue.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TextureFont;

namespace Orbelline3D
{
// The names of one group of features that follow curves on the globe
// (currents, lakes, ranges), each laid as a text along the curve that the
// marker nodes "Dummy_<name><nn>_<k>" of the group's scene file trace. Where a
// caption sits on its curve, its size, letter spacing, offset and colour are
// tuning values per caption and per language, so each can be fitted by hand;
// the end of a text follows from its measured width.
class CPathCaptions : public CMulticaptionObject, public CTuningControlListener
{
public:
    struct PathCaptionRecord
    {
        CStaticText3D* textSet = nullptr;
        CStaticText3D::TextHandle handle;
        CSpline path{10};
        // The label's width, scaled as the text set measures it.
        float width = 0.0f;
        size_t length = 0;
        bool individualColour = false;
        int32_t customProperty = 0;
        // Filled only when pick objects are made.
        std::string databaseName;
        int32_t objectId = 0;
    };

    // Builds every caption with its links. The objects database must exist.
    CPathCaptions(const std::string& name, const std::string& prefix, const std::string& sceneFileName,
                  TuningControl* tuning, TextureFont* font, bool createPickObjects);
    ~CPathCaptions() override;

    std::vector<Ogre::Vector3> GetCaptionPoints(int32_t objectId) const override;

    const std::map<std::string, PathCaptionRecord>& GetCaptions() const { return m_Captions; }
    CStaticText3D* GetMainText() const { return m_MainText.get(); }
    // Null while no caption asks for the alternative shade.
    CStaticText3D* GetAlternativeText() const { return m_AlternativeText.get(); }
    const std::vector<CObjectPicker::ObjectPtr>& GetPickObjects() const { return m_PickObjects; }
    // Adds the pick objects to the picker, which must outlive the captions;
    // they leave it with the captions.
    void RegisterPickObjects(CObjectPicker& picker);

    bool m_bEnabled = true;
    bool m_bShowCustomCaptions = true;
    float m_fScale = 0.0f;
    float m_fScaleLimitMin = 0.0f;
    float m_fScaleLimitMax = 0.0f;
    float m_fMinAlpha = 0.0f;
    float m_fMaxAlpha = 0.0f;
    Ogre::ColourValue m_TextColor = Ogre::ColourValue::White;

private:
    void LoadPathDummies(const std::string& sceneFileName);
    void InitCaptions();
    // Lays one caption's dummies into its text, or skips the caption.
    void InitCaption(TuningControl::CBranch& branch, const std::string& key, const std::vector<std::string>& dummies,
                     bool english, float groupSize, float groupSpacing);
    void LinkCaption(const std::string& key, PathCaptionRecord& caption, bool english);
    void CreateAlternativeText();
    void ApplyCaptionLayout(PathCaptionRecord& caption, const std::string& languagePrefix, bool english,
                            float start, float size, float spacing);
    void LinkGroupParameters();
    std::unique_ptr<CStaticText3D> MakeTextSet(TextureFont* font) const;

    std::map<std::string, std::vector<std::string>> m_Dummies;
    std::map<std::string, PathCaptionRecord> m_Captions;
    std::unique_ptr<CStaticText3D> m_MainText;
    std::unique_ptr<CStaticText3D> m_AlternativeText;
    std::string m_Name;
    std::string m_Prefix;
    bool m_bInitialised = false;
    bool m_bUppercase = false;
    // Cleared by ".HasShadow" below 0.5: a later shadow colour then leaves the
    // texts without shadow.
    bool m_bHasShadow = true;
    bool m_bCreatePickObjects;
    std::vector<CObjectPicker::ObjectPtr> m_PickObjects;
    CObjectPicker* m_Picker = nullptr;
    Ogre::SceneManager* m_SceneManager;
};
}
