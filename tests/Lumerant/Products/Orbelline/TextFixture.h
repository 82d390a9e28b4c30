#pragma once

#include "ShadingConstants.h"
#include "TextMaterials.h"

#include <FontBytes.h>
#include <ImageFiles.h>
#include <GLRenderRoot.h>
#include <TestPaths.h>

#include <TextureFont.h>

#include <OgreEntity.h>
#include <OgrePass.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>
#include <OgreMesh.h>
#include <OgreHardwareBuffer.h>
#include <OgreSubMesh.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The text materials of the kit on the GL renderer, and a font whose glyphs
// (letters, " ", "." and "'") are solid blocks 10 units wide and 20 high (its
// line height) that advance by 10; "?" has no glyph and "A" followed by "V"
// is kerned by -4.
class TextFixture : public ::testing::Test
{
protected:
    static constexpr unsigned kSize = 128;

    TextFixture()
        : m_Render(GLRenderRoot::Shown(kSize, kSize))
    {
        AddTextMaterials(m_Render);
        FontBytes bytes = BlockFont(u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz. '");
        bytes.Kerning('A', 'V', -4);
        const std::vector<uint8_t> data = bytes.Build();
        m_Font = std::make_unique<TextureFont>();
        EXPECT_TRUE(m_Font->Load(data.data(), data.size()));
        m_Font->SetTexelOffset(Ogre::Vector2::ZERO);
    }

    Ogre::SceneManager* Scene() const { return m_Render.GetSceneManager(); }

    // The block font with only the top half of each glyph drawn: a glyph laid
    // upside down shows its lower half.
    static std::unique_ptr<TextureFont> TopHalfFont()
    {
        FontBytes bytes = BlockFont(u"ABC");
        bytes.OpaqueRows(10);
        const std::vector<uint8_t> data = bytes.Build();
        auto font = std::make_unique<TextureFont>();
        EXPECT_TRUE(font->Load(data.data(), data.size()));
        font->SetTexelOffset(Ogre::Vector2::ZERO);
        return font;
    }

    // The colour at a pixel of the last frame, red, green and blue bytes.
    std::vector<uint8_t> PixelAt(unsigned x, unsigned y)
    {
        const std::vector<uint8_t> pixels = m_Render.ReadPixels();
        const size_t at = (static_cast<size_t>(y) * kSize + x) * 4;
        return {pixels[at], pixels[at + 1], pixels[at + 2]};
    }

    // With ORBELLINE_SHOT_DIR set, the last frame as a picture in that folder.
    void SaveShot(const std::string& name)
    {
        if (const char* folder = std::getenv("ORBELLINE_SHOT_DIR"))
        {
            RgbaImage image{static_cast<int>(kSize), static_cast<int>(kSize), m_Render.ReadPixels()};
            EXPECT_TRUE(WritePng(std::string(folder) + "/" + name, image));
        }
    }

    GLRenderRoot m_Render;
    std::unique_ptr<TextureFont> m_Font;
};

// What an entity's mesh holds: its vertices as floats (stride in floats) and
// the count of indices drawn.
struct MeshContents
{
    std::vector<float> vertices;
    size_t stride = 0;
    size_t indexCount = 0;

    size_t Quads() const { return indexCount / 6; }
    float At(size_t vertex, size_t component) const { return vertices[vertex * stride + component]; }
};

inline MeshContents ReadMesh(Ogre::Entity* entity)
{
    Ogre::SubMesh* subMesh = entity->getMesh()->getSubMesh(0);
    const Ogre::HardwareVertexBufferSharedPtr& buffer = subMesh->vertexData->vertexBufferBinding->getBuffer(0);
    MeshContents contents;
    contents.stride = buffer->getVertexSize() / 4;
    contents.vertices.resize(buffer->getSizeInBytes() / 4);
    const void* data = buffer->lock(Ogre::HardwareBuffer::HBL_READ_ONLY);
    std::memcpy(contents.vertices.data(), data, buffer->getSizeInBytes());
    buffer->unlock();
    contents.indexCount = subMesh->indexData->indexCount;
    return contents;
}

// The names of the technique's passes, in drawing order.
inline std::vector<std::string> PassNames(const Ogre::Technique* technique)
{
    std::vector<std::string> names;
    for (const Ogre::Pass* pass : technique->getPasses())
        names.push_back(pass->getName());
    return names;
}

// A text technique's shadow through a colour of alpha 0 and back: the shadow
// pass goes (a second transparent colour changes nothing), then a colour of
// some alpha brings it back in front of the text's pass, with its outline
// texture and in that colour.
inline void ExpectShadowPassComesBack(const Ogre::Technique* technique,
                                      const std::function<void(const Ogre::ColourValue&)>& setShadowColour)
{
    const std::vector<std::string> both = {"Shadow", "Main"};
    ASSERT_EQ(both, PassNames(technique));
    const std::string outline = technique->getPass(0)->getTextureUnitState(0)->getTextureName();
    setShadowColour(Ogre::ColourValue(0, 0, 0, 0));
    setShadowColour(Ogre::ColourValue(0, 0, 0, 0));
    EXPECT_EQ(std::vector<std::string>{"Main"}, PassNames(technique));

    setShadowColour(Ogre::ColourValue(1, 0, 0, 1));
    ASSERT_EQ(both, PassNames(technique));
    Ogre::Pass* shadow = technique->getPass(0);
    EXPECT_EQ(technique, shadow->getParent());
    EXPECT_EQ(outline, shadow->getTextureUnitState(0)->getTextureName());
    ASSERT_TRUE(shadow->hasFragmentProgram());
    EXPECT_EQ((std::vector<float>{1, 0, 0, 1}), ConstantOf(shadow->getFragmentProgramParameters(), "shadowColor"));
    setShadowColour(Ogre::ColourValue(0, 0, 1, 1));
    EXPECT_EQ(both, PassNames(technique)) << "a shadow shown stays once";
}
