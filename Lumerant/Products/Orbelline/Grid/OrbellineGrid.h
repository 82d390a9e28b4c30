#pragma once

#include "Orbelline/Grid/HeightMap.h"

#include <CPowerManagerObject.h>

#include <list>
#include <memory>
#include <string>

class TextureFont;
class TuningControl;

namespace Ogre
{
class Camera;
class SceneManager;
}

namespace Orbelline3D
{
class CObjectPicker;
class COrbellineGridPart;
class CStaticText3D;

// The globe's coordinate grid: the meridians, the parallels, the polar
// circles, the tropics, the date line and the terminator, their degree
// numbers in one shared text, and the height map that lifts the captions
// onto the land. The lines come from the scene pack "grid.SSS"; the height
// map from "GridHeightMap.bin" (the resources, else the cache folder), or
// computed from the globe's continent meshes and saved to the cache folder.
//
// The scene makes it, calls Init once, Update every frame, and afterwards
// shows or hides it and sets its names and line widths.
class COrbellineGrid : public CPowerManagerObject
{
public:
    static constexpr const char* kHeightMapFile = "GridHeightMap.bin";

    COrbellineGrid(Ogre::SceneManager* sceneManager, TextureFont* font);
    ~COrbellineGrid() override;

    COrbellineGrid(const COrbellineGrid&) = delete;
    COrbellineGrid& operator=(const COrbellineGrid&) = delete;

    // Appends the part unless the grid is initialised or holds it already.
    void AddPart(COrbellineGridPart* part);
    void Init(TuningControl* tuning, const std::string& prefix, CObjectPicker* picker);
    // The parts' frame work, then the degree numbers' alphas.
    void Update(const Ogre::Camera* camera);
    void SetVisible(bool visible, bool animate);
    // Shows or hides the line names; the degree numbers follow the grid.
    void SetTextVisible(bool visible);
    void SetLineWidthFactor(float factor);
    void SetRelativeScale(float scale);
    void SetObjectPicker(CObjectPicker* picker);

    bool IsAnimating() override;
    bool HasMovingObjects() override { return false; }

    // Where the computed height map is kept; the program's cache folder unless set.
    void SetCacheFolder(const std::string& folder) { m_CacheFolder = folder; }

    const std::list<std::unique_ptr<COrbellineGridPart>>& GetParts() const { return m_Parts; }
    // The first part that answers true to IsPrimeLine for the name, or null.
    COrbellineGridPart* FindPrimeLinePart(const std::string& name) const;
    CStaticText3D* GetSharedText() const { return m_SharedText.get(); }
    const CHeightMap& GetHeightMap() const { return m_HeightMap; }
    bool IsVisible() const { return m_bVisible; }

private:
    void LoadHeightMap();
    void LoadGridParts(TuningControl* tuning, const std::string& prefix);

    Ogre::SceneManager* m_SceneManager;
    TextureFont* m_Font;
    std::unique_ptr<CStaticText3D> m_SharedText;
    CObjectPicker* m_Picker = nullptr;
    std::list<std::unique_ptr<COrbellineGridPart>> m_Parts;
    bool m_bInitialised = false;
    bool m_bVisible = true;
    CHeightMap m_HeightMap;
    std::string m_CacheFolder;
};
}
