#pragma once

#include "GaussianBlurBase.h"

#include <OgrePrerequisites.h>

#include <memory>

class TextureTransform;

// A separable Gaussian blur of a texture: a horizontal pass ("GaussianBlurH")
// at the source's size, then a vertical one ("GaussianBlurV") over its result.
// The owner updates the horizontal pass's render target, then the vertical
// one's; the vertical output is the blurred picture. Render thread, or the
// load thread inside the engine's gate.
class GaussianBlur : public GaussianBlurBase
{
public:
    // Starts with sigma 10 (40 entries).
    GaussianBlur(Ogre::SceneManager* sceneManager, const Ogre::TexturePtr& source);
    ~GaussianBlur() override;

    GaussianBlur(const GaussianBlur&) = delete;
    GaussianBlur& operator=(const GaussianBlur&) = delete;

    // Also hands the kernel to both passes' programs.
    void UpdateKernel() override;

    TextureTransform& GetHorizontalPass() { return *m_Horizontal; }
    TextureTransform& GetVerticalPass() { return *m_Vertical; }

private:
    void UpdateParameters(TextureTransform& pass);

    std::unique_ptr<TextureTransform> m_Vertical;
    std::unique_ptr<TextureTransform> m_Horizontal;
};
