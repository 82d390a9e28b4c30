#include "InteractionTest.h"

#include "../Common/FrameworkScene.h"

#include <fstream>

namespace
{
bool Reddish(uint32_t rgb)
{
    const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return r > 90 && r > g + 40 && r > b + 40;
}

// The last frame as a picture file in the working folder, for a person to look at.
void WritePicture(const SceneHarness& harness, const std::string& name)
{
    std::ofstream file(name, std::ios::binary);
    file << "P6\n" << harness.Width() << " " << harness.Height() << "\n255\n";
    const std::vector<uint8_t>& rgba = harness.Pixels();
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
        file.write(reinterpret_cast<const char*>(&rgba[i]), 3);
}
}

TEST_F(InteractionTest, TheSceneDrawsWhatItsInteractionsShowAndMove)
{
    StartWith(R"([
        {"name": "Reveal", "triggers": [{"type": "CameraNameTrigger", "camera": "Camera_02"}],
         "action": {"type": "ChangeVisibility", "show": ["A"]}},
        {"name": "Hop", "triggers": [{"type": "Always"}],
         "action": {"type": "SimpleAnimation", "objects": ["B"], "cycled": true}}
    ])");
    ASSERT_TRUE(m_Scene->SetCurrentCamera(Camera(2)));
    const auto cube = ScreenPixel(*m_Harness, Camera(2), Node("A")->_getDerivedPosition() + Ogre::Vector3(0, -40, 40));
    UseCamera(1);
    Frame(3);
    EXPECT_FALSE(Reddish(m_Harness->PixelAt(cube.first, cube.second)))
        << std::hex << m_Harness->PixelAt(cube.first, cube.second);
    UseCamera(2);
    Frame(60);
    EXPECT_TRUE(Reddish(m_Harness->PixelAt(cube.first, cube.second)))
        << std::hex << m_Harness->PixelAt(cube.first, cube.second);
    EXPECT_TRUE(SceneObject("B")->IsAnimationStarted(true));
    WritePicture(*m_Harness, "interaction-scene.ppm");
}
