#pragma once

#include "Orbelline/TimeZones/TimeZone.h"

#include <CTimedModifier.h>
#include <CTuningControlListener.h>

#include <OgreColourValue.h>
#include <OgreMaterial.h>
#include <OgreVector.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Ogre
{
class SceneManager;
class SceneNode;
}

namespace Orbelline3D
{
class CLineRenderable;

// The globe's time-zone layer: every zone border as two batches of wide
// lines, a highlight around all zones that have the selected zone's UTC
// offset now, picking a zone along a direction, a fade with the zoom, and a
// clock that runs from the previous zone's local time to the selected one's.
// The globe scene loads it, writes its zoom, drives it each frame on the
// render thread and reads the clock.
class CTimeZonesSystem : public CTuningControlListener
{
public:
    using ZoneMap = std::map<std::string, std::unique_ptr<CTimeZone>>;

    // The clock the scene shows: the selected zone's local time (hours and
    // minutes with their fractions) while the clock has arrived there.
    struct Clock
    {
        float hours = 0.0f;
        float minutes = 0.0f;
        float seconds = 0.0f;
        float selectedOffset = 0.0f;
    };

    // Raises when the operating system's zone cannot be read.
    CTimeZonesSystem(TuningControl* tuning, Ogre::SceneManager* sceneManager);
    ~CTimeZonesSystem() override;

    CTimeZonesSystem(const CTimeZonesSystem&) = delete;
    CTimeZonesSystem& operator=(const CTimeZonesSystem&) = delete;

    // Loads the precomputed file; false, keeping nothing of it and logging
    // why, when it is missing or not well formed.
    bool LoadBinary(const std::string& fileName);
    // The fallback: the zones from the entities of a scene file. BuildGeometry follows.
    void LoadSSS(const std::string& fileName);
    // Turns the scene file's polylines into the border batches and the outlines.
    void BuildGeometry();
    // Fills the line of the slot (the highlight, or border batch 0 or 1) with
    // the points, making it when missing. A list longer than the line takes
    // is refused with a log line and leaves the line empty; so is a batch
    // past the two.
    CLineRenderable* CreateLines(const std::vector<Ogre::Vector3>& points, bool highlight, int batch);

    // Each frame: the fade, the highlight's animation and the clock.
    void Update();
    // Advances the fade and writes the alpha; also after a zoom change.
    void UpdateFade();
    void UpdateShadeColor();
    void SetLineWidth(float factor);
    void SetDefaultColor(const Ogre::ColourValue& colour);
    void SetActiveColor(const Ogre::ColourValue& colour);
    // Gives the existing lines and every later one the render-queue group.
    void SetRenderQueueGroup(int32_t group);
    int32_t GetRenderQueueGroup() const { return m_RenderQueueGroup; }

    // Selects a zone by its name or its scene object's ("TZ_" name and two
    // characters); a name no zone has clears the selection.
    void SetActiveZone(const std::string& name, bool animate);
    // Selects the smallest zone the ray from the globe's centre along the
    // direction meets; a direction inside the unit sphere clears the selection.
    void SelectZoneAt(const Ogre::Vector3& direction, bool animate);

    // Shows the layer: the lines fade from their present level to full in
    // "TimeZones.AnimationDuration" seconds (at once without animation).
    void Show(bool animate);

    const ZoneMap& GetZones() const { return m_Zones; }
    // The selected zone; null when none is.
    const CTimeZone* GetSelectedZone() const;
    const CTimeZone* GetPreviousZone() const;
    const Clock& GetClock() const { return m_Clock; }
    CLineRenderable* GetBorderLine(int batch) const { return m_BorderLines[batch]; }
    CLineRenderable* GetHighlightLine() const { return m_HighlightLine; }
    Ogre::SceneNode* GetSceneNode() const { return m_Node; }
    const Ogre::MaterialPtr& GetHighlightMaterial() const { return m_HighlightMaterial; }
    const Ogre::MaterialPtr& GetBorderMaterial() const { return m_BorderMaterial; }
    float GetAlpha() const { return m_fAlpha; }
    float GetAnimationRate() const { return m_fAnimationRate; }
    float GetClockProgress() const { return m_fClockProgress; }
    int32_t GetOwnOffset() const { return m_OwnOffset; }
    float GetUpdateDelay() const { return m_fUpdateDelay; }

    // Written by the scene: its zoom scale each frame, and its hide routine's
    // values (shown flag, levels, fade, highlight status, selection state).
    float zoom = 1.0f;
    bool shown = false;
    std::array<float, 2> alphaLevels = {0.0f, 0.0f};
    float fade = 0.0f;
    float highlightStatus = 0.0f;
    bool selectionPending = true;
    CTimedModifier selectionTimer;

private:
    void LinkParameters();
    void LinkGlobeParameters();
    void ScalePickObjects(CTimeZone& zone) const;
    // The lines that exist: border 0, border 1, the highlight.
    std::vector<CLineRenderable*> ExistingLines() const;
    void ApplyWidth(CLineRenderable& line) const;
    void SetColourConstant(const char* name, const Ogre::ColourValue& colour);
    void DestroyLine(CLineRenderable*& line);
    void RebuildHighlight();
    void UpdateClock(float frameTime);
    // Writes the alpha of the present fade, levels and zoom into the lines.
    void ApplyAlpha();
    // Inserts the zone under its name unless one has it; answers the zone kept.
    CTimeZone& Insert(std::unique_ptr<CTimeZone> zone);

    Ogre::SceneManager* m_SceneManager;
    Ogre::SceneNode* m_Node = nullptr;
    Ogre::MaterialPtr m_HighlightMaterial;
    Ogre::MaterialPtr m_BorderMaterial;
    ZoneMap m_Zones;
    std::array<CLineRenderable*, 2> m_BorderLines = {nullptr, nullptr};
    CLineRenderable* m_HighlightLine = nullptr;
    std::vector<Ogre::Vector3> m_Points;
    // The nodes that stand for the scene file's zones ("TZ_" and the entity's node).
    std::vector<Ogre::SceneNode*> m_ZoneNodes;
    float m_fLineWidth = 2.5f;
    float m_fLineWidthFactor = 1.0f;
    float m_fWidthMultiplier = 1.0f;
    Ogre::ColourValue m_DefaultColour = Ogre::ColourValue::Green;
    Ogre::ColourValue m_ActiveColour = Ogre::ColourValue::Red;
    Ogre::Vector4 m_Shade = Ogre::Vector4(0.0f, 1.0f, 0.7f, 0.5f);
    float m_fMinAlpha = 0.0f;
    float m_fMaxAlpha = 1.0f;
    float m_fAlphaPower = 2.0f;
    float m_fAlphaDecrement = 0.15f;
    float m_fAlpha = 0.0f;
    ZoneMap::const_iterator m_Selected;
    ZoneMap::const_iterator m_Previous;
    float m_fClockSpeedMin = 0.0f;
    float m_fClockSpeedMax = 3.0f;
    float m_fClockDuration = 0.2f;
    float m_fClockProgress = 0.0f;
    float m_fAnimationRate = 1.0f / 0.3f;
    int32_t m_OwnOffset = 0;
    int32_t m_RenderQueueGroup = 49;
    float m_fGlobeRadius = 0.0f;
    float m_fHeightFactor = 1.0f;
    Clock m_Clock;
    float m_fUpdateDelay = 1.0f;
};
}
