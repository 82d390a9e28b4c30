#pragma once

#include "BlurTaps.h"

#include <OgreCommon.h>
#include <OgreFrameListener.h>
#include <OgrePrerequisites.h>
#include <OgreSharedPtr.h>
#include <OgreVector.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Ogre
{
class Rectangle2D;
}

// Blurs a texture by averaging copies of it shifted by random offsets, over
// several ping-pong passes. The offsets come from one process-wide table of
// normally distributed pairs that every construction refills, so blurs are
// made only while none renders. Owns two render textures of its own, a scene
// node "BlurNode<n>" and the quad on it. Render thread, or the load thread
// inside the engine's gate.
class CRandomBlur : public Ogre::FrameListener
{
public:
    // Shared limits, set by every construction.
    static int32_t MaxIterations;
    static int32_t MaxSamples;
    static float DisplacementStep;
    static int32_t Threshold;

    // The shared offset table (x, y).
    static const std::vector<std::pair<float, float>>& GetOffsetTable();

    // sceneManager: the scene the blur belongs to (an engine exception when
    // null); its first camera (by name) must exist. size: the side of the
    // square blur textures as asked, cut to what the largest window's picture
    // can show (ServedViewSize::FitSide), or 0 for the source's size. The
    // textures are made again at the start of a frame (before any render
    // target is drawn) when the window's picture or the source has grown or
    // shrunk since. keepResult: render once and again only after a change.
    // The last flag is not used.
    CRandomBlur(Ogre::SceneManager* sceneManager, const Ogre::TexturePtr& source, int32_t size, bool keepResult,
                bool unused = false);
    ~CRandomBlur() override;

    CRandomBlur(const CRandomBlur&) = delete;
    CRandomBlur& operator=(const CRandomBlur&) = delete;

    // Maps one amount onto iterations, samples and displacement: up to 4 a
    // practically invisible blur, 5 and above a displacement growing by
    // DisplacementStep per unit.
    void SetTotalBlur(int32_t amount);
    // Sets the settings directly (negative counts as 0); a change clears rendered.
    void SetSettings(int32_t newIterations, int32_t newSamples, float newDisplacement);

    // The blurred picture: one of the two blur textures, or the source itself
    // when there is nothing to blur or every iteration would draw it again as
    // it was. Iterations that the draw before can take on are folded into it
    // (BlurTaps). Valid until the next rendering.
    Ogre::TexturePtr Render();

    // Fits the textures (see the constructor).
    bool frameStarted(const Ogre::FrameEvent& event) override;

    // From the next fitting on, no texture side larger than the source's: for
    // a source already fitted to the window's picture and looked up in its
    // space (a mirror), where more texels would add nothing but cost.
    void KeepWithinTheSource()
    {
        m_WithinTheSource = true;
        FitTextures();
    }

    // Only the part of the blurred picture within area is read (texture
    // coordinates, rows from the top; the whole picture until set): the draws
    // keep to SourceArea and leave the rest of the textures as it was. A
    // change of the area makes a kept result render again.
    void SetReadArea(const Ogre::FloatRect& area);
    // The read area widened by how far the blurred picture reaches into its
    // source (every iteration's farthest sample and the texels a filtered
    // look-up blends in), cut to the picture: the part of the source that the
    // read area depends on.
    Ogre::FloatRect SourceArea() const;
    // The source is black outside area (texture coordinates, rows from the
    // top; the whole picture until set; an empty area for a black source), so
    // the blurred picture is black beyond the blur's reach around it: the
    // draws keep to that reach and the textures are black elsewhere. A change
    // of the area makes a kept result render again.
    void SetContentArea(const Ogre::FloatRect& area);
    // What the draws keep to: the source area, within the reach around the
    // content area.
    Ogre::FloatRect DrawnArea() const;

    // The source changed only within area (texture coordinates, rows from
    // the top; the areas of calls between two renderings add up) since the
    // last rendering: the next one draws again only the pixels whose value
    // depends on that part, each draw within the area widened by the reach
    // of the draws up to it. The rest of the textures still holds the last
    // rendering there, as long as it had the same draws and drawn area, no
    // texture holds the pictures of two of its draws (no more draws than
    // textures) and no draw adds groups of samples over a cleared picture;
    // otherwise, or after sourceChanged, everything is drawn again.
    void SourceChangedWithin(const Ogre::FloatRect& area);

    // A new source; sourceChanged makes a kept result render again.
    void SetSource(const Ogre::TexturePtr& source)
    {
        m_Source = source;
        sourceChanged = true;
    }
    const Ogre::TexturePtr& GetSource() const { return m_Source; }
    const Ogre::TexturePtr& GetTexture(int index) const { return m_Textures[index]; }
    const Ogre::MaterialPtr& GetMaterial() const { return m_Material; }

    // Public settings; an owner that changes them clears rendered.
    int32_t iterations = 1;
    int32_t samples = 1;
    float displacement = 0.0f;
    bool rendered = false;
    float factor = 1.0f;
    bool advanced = false;
    bool sourceChanged = false;

private:
    // The samples of one iteration, reading a picture of fromWidth x fromHeight.
    BlurTaps IterationTaps(int iteration, unsigned fromWidth, unsigned fromHeight) const;
    // The draws of a rendering, the first reading the source and each next
    // one the picture of the draw before: an iteration that draws its
    // picture again is left out, and one that the draw before can take on
    // is folded into it.
    std::vector<BlurTaps> PlanDraws() const;
    // Whether the rendering of these draws may keep to what depends on the
    // changed area (see SourceChangedWithin).
    bool CanDrawTheChangeOnly(const std::vector<BlurTaps>& draws, const Ogre::FloatRect& drawnArea) const;
    // One pass into to, changing only the pixels of area (after clearing the
    // whole picture to black when clearFirst): a draw, or draws of up to
    // eight taps each added up.
    void DrawTaps(const BlurTaps& taps, const Ogre::TexturePtr& from, const Ogre::TexturePtr& to,
                  const Ogre::FloatRect& area, bool clearFirst);
    void DrawQuad(Ogre::Pass* pass, Ogre::Viewport* viewport);
    // How far, in texture coordinates across and up, the blurred picture
    // reaches into its source: every iteration's farthest sample and the
    // texels a filtered look-up blends in.
    Ogre::Vector2 Reach() const;
    // Until the scissor test is switched off, what is drawn into the viewport
    // changes only the pixels of area.
    static void KeepToTheArea(Ogre::Viewport* viewport, const Ogre::FloatRect& area);
    // The two textures at the size the window or the source calls for now.
    void FitTextures();
    Ogre::TexturePtr MakeTexture(unsigned width, unsigned height) const;
    void RemoveTextures();

    Ogre::TexturePtr m_Source;
    std::array<Ogre::TexturePtr, 2> m_Textures;
    // The picture of the last rendering.
    Ogre::TexturePtr m_Result;
    Ogre::SceneManager* m_SceneManager;
    Ogre::SceneNode* m_Node = nullptr;
    std::unique_ptr<Ogre::Rectangle2D> m_Quad;
    Ogre::MaterialPtr m_Material;
    int32_t m_TotalBlur = 0;
    bool m_KeepResult;
    // The side asked at construction.
    int32_t m_AskedSize;
    bool m_WithinTheSource = false;
    Ogre::FloatRect m_ReadArea{0.0f, 0.0f, 1.0f, 1.0f};
    Ogre::FloatRect m_ContentArea{0.0f, 0.0f, 1.0f, 1.0f};
    // Where the source changed since the last rendering, when only there.
    std::optional<Ogre::FloatRect> m_ChangedArea;
    // The draws and drawn area of the last rendering.
    std::vector<BlurTaps> m_DrawnTaps;
    Ogre::FloatRect m_DrawnArea{0.0f, 0.0f, 0.0f, 0.0f};
};
