// The stargazing scene as a user sees it, read back from the window: the
// stars and the planets are discs of several pixels.
#include "AstrolindRun.h"

#include "Orbelline/Camera/StarrySkyAutoviewCamera.h"
#include "Orbelline/Navigation/OrbellineCameraManager.h"
#include "Orbelline/Captions/StaticText3D.h"
#include "Orbelline/Groups/OrbellineObjectsGroup.h"
#include "Orbelline/StarrySky/Constellation.h"
#include "Orbelline/StarrySky/Planets.h"
#include "Orbelline/StarrySky/StarrySkyGrid.h"
#include "Orbelline/StarrySky/StarrySkyGridPart.h"
#include "Orbelline/StarrySky/StarrySkyOrbelline.h"

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreRenderQueueListener.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreStringConverter.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

using namespace Orbelline3D;

namespace
{

// Draws one render-queue group of the scene alone.
class OnlyGroup : public Ogre::RenderQueueListener
{
public:
    explicit OnlyGroup(Ogre::uint8 group) : m_Group(group) {}
    void renderQueueStarted(Ogre::uint8 group, const Ogre::String&, bool& skip) override
    {
        skip = group != m_Group;
    }

private:
    Ogre::uint8 m_Group;
};

// The sizes of the groups of touching pixels (eight neighbours) of which
// some channel reaches the threshold, largest first.
std::vector<size_t> BrightSpots(const std::vector<uint8_t>& rgba, unsigned width, unsigned height, uint8_t threshold)
{
    std::vector<bool> bright(size_t{width} * height);
    for (size_t i = 0; i < bright.size(); ++i)
        bright[i] = std::max({rgba[4 * i], rgba[4 * i + 1], rgba[4 * i + 2]}) >= threshold;
    std::vector<size_t> sizes;
    std::vector<size_t> stack;
    for (size_t start = 0; start < bright.size(); ++start)
    {
        if (!bright[start])
            continue;
        size_t size = 0;
        bright[start] = false;
        stack.push_back(start);
        while (!stack.empty())
        {
            const size_t i = stack.back();
            stack.pop_back();
            ++size;
            const int x = static_cast<int>(i % width);
            const int y = static_cast<int>(i / width);
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= static_cast<int>(width) || ny >= static_cast<int>(height))
                        continue;
                    const size_t n = static_cast<size_t>(ny) * width + static_cast<size_t>(nx);
                    if (bright[n])
                    {
                        bright[n] = false;
                        stack.push_back(n);
                    }
                }
        }
        sizes.push_back(size);
    }
    std::sort(sizes.rbegin(), sizes.rend());
    return sizes;
}

// The centre, weighted by brightness, of the lit spot nearest to expected
// (window pixel coordinates, rows from the top): the brightest pixel within
// two pixels of it and the pixels around that, within radius, that join it
// at half its brightness or more, so that the glow of a star close by
// neither takes its place nor pulls the centre. False when no pixel there
// reaches the threshold.
bool SpotCentre(const std::vector<uint8_t>& rgba, unsigned width, unsigned height, const Ogre::Vector2& expected,
                int radius, uint8_t threshold, Ogre::Vector2& centre)
{
    const auto level = [&rgba, width](int x, int y) {
        const size_t i = 4 * (static_cast<size_t>(y) * width + static_cast<size_t>(x));
        return std::max({rgba[i], rgba[i + 1], rgba[i + 2]});
    };
    const int cx = static_cast<int>(std::lround(expected.x));
    const int cy = static_cast<int>(std::lround(expected.y));
    int bestX = -1;
    int bestY = -1;
    const int search = 2;
    for (int y = std::max(0, cy - search); y <= std::min(static_cast<int>(height) - 1, cy + search); ++y)
        for (int x = std::max(0, cx - search); x <= std::min(static_cast<int>(width) - 1, cx + search); ++x)
            if (level(x, y) >= threshold && (bestX < 0 || level(x, y) > level(bestX, bestY)))
            {
                bestX = x;
                bestY = y;
            }
    if (bestX < 0)
        return false;
    const int half = level(bestX, bestY) / 2;
    const int side = 2 * radius + 1;
    std::vector<bool> seen(static_cast<size_t>(side) * side);
    std::vector<std::pair<int, int>> stack{{bestX, bestY}};
    seen[static_cast<size_t>(radius) * side + radius] = true;
    double sum = 0.0;
    double sx = 0.0;
    double sy = 0.0;
    while (!stack.empty())
    {
        const auto [x, y] = stack.back();
        stack.pop_back();
        const double weight = level(x, y);
        sum += weight;
        sx += weight * x;
        sy += weight * y;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
            {
                const int nx = x + dx;
                const int ny = y + dy;
                if (std::abs(nx - bestX) > radius || std::abs(ny - bestY) > radius || nx < 0 || ny < 0 ||
                    nx >= static_cast<int>(width) || ny >= static_cast<int>(height))
                    continue;
                const size_t cell = static_cast<size_t>(ny - bestY + radius) * side + (nx - bestX + radius);
                if (seen[cell] || level(nx, ny) < half)
                    continue;
                seen[cell] = true;
                stack.emplace_back(nx, ny);
            }
    }
    centre = Ogre::Vector2(static_cast<float>(sx / sum), static_cast<float>(sy / sum));
    return true;
}

// The scene with the sky tour standing still.
struct StillSky
{
    StillSky(unsigned width, unsigned height) : run({}, "en", width, height)
    {
        if (!run.loaded)
            return;
        run.app->rotationSpeed = 0.0f;
        static_cast<CStarrySkyAutoviewCamera*>(run.app->cameraManager->GetCurrentCamera())->SetSpeed(0.0f);
        run.harness->Frame();
    }

    // Renders a frame of the one group with the view turned to the target.
    std::vector<size_t> Spots(Ogre::uint8 group, const Ogre::Vector3* target, uint8_t threshold)
    {
        OnlyGroup only(group);
        run.app->sceneManager->addRenderQueueListener(&only);
        if (target != nullptr)
        {
            Ogre::SceneNode* view = run.app->camera->getParentSceneNode();
            view->lookAt(*target, Ogre::Node::TS_WORLD);
            view->_update(true, true);
        }
        run.harness->Frame();
        run.app->sceneManager->removeRenderQueueListener(&only);
        return BrightSpots(run.harness->Pixels(), run.harness->Width(), run.harness->Height(), threshold);
    }

    AstrolindRun run;
};
}

// The sky-map stars alone (render-queue group 45, without the figure
// stars): the bright ones are discs several pixels across, the faint ones
// smaller.
TEST(AstrolindPixelsTest, StarsAreDiscsOfSeveralPixels)
{
    StillSky sky(640, 360);
    ASSERT_TRUE(sky.run.loaded);
    ASSERT_FALSE(sky.run.app->starrySky->GetSkyMapStarEntities().empty());
    if (Ogre::Entity* figureStars = sky.run.app->starrySky->GetConstellationStarsEntity())
        figureStars->setVisible(false);
    const std::vector<size_t> spots = sky.Spots(45, nullptr, 64);
    ASSERT_GE(spots.size(), 10u) << "stars in view";
    EXPECT_GE(spots[0], 9u) << "the brightest star's disc";
    EXPECT_GE(spots[9], 4u) << "the tenth brightest";
}

// Stars everyone knows, drawn at their J2000 places for the scene's date:
// Orion's belt and sigma Orionis beside it, the Big Dipper, and Polaris
// with delta Ursae Minoris. A star at right ascension a and declination d
// stands in the scene's frame (fixed to the Earth, +Z north) where the
// Greenwich sidereal time of the date puts it; its lit spot on the screen
// lies within a pixel and a half of that place seen through the camera.
TEST(AstrolindPixelsTest, KnownStarsStandWhereTheSkyStandsAtTheDate)
{
    StillSky sky(1280, 720);
    ASSERT_TRUE(sky.run.loaded);
    if (Ogre::Entity* figureStars = sky.run.app->starrySky->GetConstellationStarsEntity())
        figureStars->setVisible(false);
    const double days =
        std::chrono::duration<double>(sky.run.harness->Date().time_since_epoch()).count() / 86400.0 + 2440587.5 -
        2451545.0;
    const double sidereal = 280.46061837 + 360.98564736629 * days;
    const auto place = [sidereal](double rightAscension, double declination) {
        const double beta = Ogre::Math::DegreesToRadians(static_cast<float>(std::fmod(rightAscension - sidereal, 360.0)));
        const double delta = Ogre::Math::DegreesToRadians(static_cast<float>(declination));
        return Ogre::Vector3(static_cast<float>(std::cos(delta) * std::sin(beta)),
                             static_cast<float>(-std::cos(delta) * std::cos(beta)),
                             static_cast<float>(std::sin(delta))) *
               3e8f;
    };
    const struct Star
    {
        const char* name;
        double rightAscension, declination;
    } orion[] = {{"Alnitak", 85.1897, -1.9426}, {"Alnilam", 84.0534, -1.2019}, {"Mintaka", 83.0017, -0.2991},
                 {"sigma Orionis", 84.6865, -2.6000}},
      dipper[] = {{"Dubhe", 165.9320, 61.7510},  {"Merak", 165.4603, 56.3824},  {"Phecda", 178.4577, 53.6948},
                  {"Megrez", 183.8565, 57.0326}, {"Alioth", 193.5073, 55.9598}, {"Mizar", 200.9814, 54.9254},
                  {"Alkaid", 206.8856, 49.3133}},
      pole[] = {{"Polaris", 37.9546, 89.2641}, {"delta Ursae Minoris", 263.0542, 86.5865}};
    const struct
    {
        const Star* begin;
        const Star* end;
    } groups[] = {{std::begin(orion), std::end(orion)},
                  {std::begin(dipper), std::end(dipper)},
                  {std::begin(pole), std::end(pole)}};
    Ogre::Camera* camera = sky.run.app->camera;
    const unsigned width = sky.run.harness->Width();
    const unsigned height = sky.run.harness->Height();
    for (const auto& group : groups)
    {
        Ogre::Vector3 middle = Ogre::Vector3::ZERO;
        for (const Star* star = group.begin; star != group.end; ++star)
            middle += place(star->rightAscension, star->declination);
        middle /= static_cast<float>(group.end - group.begin);
        sky.Spots(45, &middle, 40);
        const Ogre::Matrix4 toClip = camera->getProjectionMatrix() * camera->getViewMatrix();
        for (const Star* star = group.begin; star != group.end; ++star)
        {
            SCOPED_TRACE(star->name);
            const Ogre::Vector3 world = place(star->rightAscension, star->declination);
            const Ogre::Vector4 clip = toClip * Ogre::Vector4(world.x, world.y, world.z, 1.0f);
            ASSERT_GT(clip.w, 0.0f) << "in front of the camera";
            const Ogre::Vector2 expected((clip.x / clip.w + 1.0f) * 0.5f * width - 0.5f,
                                         (1.0f - clip.y / clip.w) * 0.5f * height - 0.5f);
            ASSERT_TRUE(expected.x > 0.0f && expected.x < width && expected.y > 0.0f && expected.y < height)
                << "on the screen at " << expected.x << ", " << expected.y;
            Ogre::Vector2 centre;
            ASSERT_TRUE(SpotCentre(sky.run.harness->Pixels(), width, height, expected, 4, 40, centre))
                << "no star drawn at " << expected.x << ", " << expected.y;
            EXPECT_LT(centre.distance(expected), 1.5f)
                << "drawn at " << centre.x << ", " << centre.y << " for " << expected.x << ", " << expected.y;
        }
    }
}

// Each planet at full size, looked at alone (render-queue group 46), is a
// disc several pixels across on a screen 720 pixels high.
TEST(AstrolindPixelsTest, PlanetsAreDiscsOfSeveralPixels)
{
    StillSky sky(1280, 720);
    ASSERT_TRUE(sky.run.loaded);
    sky.run.app->SetPlanetsSize(1.0f, false);
    for (CPlanet* planet : sky.run.app->starrySky->GetSolarSystem().GetRenderOrder())
    {
        SCOPED_TRACE(planet->GetName());
        sky.run.harness->Frame();
        const Ogre::Vector3 target = planet->node->_getDerivedPosition();
        const std::vector<size_t> spots = sky.Spots(46, &target, 40);
        ASSERT_FALSE(spots.empty());
        EXPECT_GE(spots[0], 9u) << "a disc of three pixels across at the least";
    }
}

// The grid's captions read left to right in the view they were laid for,
// however the sky tour has rolled it: no caption near the middle of the
// view runs to the left on the screen, the ecliptic's and the equator's
// names among them.
TEST(AstrolindPixelsTest, GridCaptionsReadFromLeftToRight)
{
    StillSky sky(640, 360);
    ASSERT_TRUE(sky.run.loaded);
    Astrolind& scene = *sky.run.app;
    Ogre::SceneNode* view = scene.camera->getParentSceneNode();
    for (const float roll : {0.0f, 90.0f, 180.0f, 270.0f})
    {
        SCOPED_TRACE(roll);
        view->roll(Ogre::Degree(roll));
        view->_update(true, true);
        CStarrySkyGrid grid(scene.sceneManager, scene.starrySky->GetCaptionFont(), scene.starrySky->GetSkyNode());
        grid.Init(&scene.tuning, scene.camera);
        const Ogre::Matrix4 toScreen = scene.camera->getProjectionMatrix() * scene.camera->getViewMatrix() *
                                       scene.starrySky->GetSkyNode()->_getFullTransform();
        const auto onScreen = [&toScreen](const Ogre::Vector3& point, Ogre::Vector2& at) {
            const Ogre::Vector4 clip = toScreen * Ogre::Vector4(point.x, point.y, point.z, 1.0f);
            at = Ogre::Vector2(clip.x, clip.y) / clip.w;
            return clip.w > 0.0f && std::abs(at.x) < 0.6f && std::abs(at.y) < 0.6f;
        };
        size_t seen = 0;
        for (const auto& part : grid.GetParts())
            for (const SkyGridCaption& caption : part->GetCaptions())
            {
                CStaticText3D::TextRecord* text = grid.GetCaptionText()->FindText(caption.handle);
                if (text == nullptr || part->GetParentNode() != scene.starrySky->GetSkyNode())
                    continue;
                const auto& keys = text->path.GetKeys();
                Ogre::Vector2 first;
                Ogre::Vector2 last;
                if (!onScreen(keys[1].point, first) || !onScreen(keys[keys.size() - 2].point, last))
                    continue;
                ++seen;
                // Upright within about 100 degrees: a caption that stands
                // on end may lean either way, one upside down runs left.
                const Ogre::Vector2 reading = last - first;
                EXPECT_GT(reading.x, -0.2f * reading.length())
                    << part->GetName() << " " << Ogre::StringConverter::toString(caption.anchor);
            }
        EXPECT_GE(seen, 3u);
        view->roll(Ogre::Degree(-roll));
    }
}

// The constellations carry their names as the scene loads: every record of
// the constellation group has its caption, label and size, and Orion's,
// looked at, is drawn in the names' gold (render-queue group 98 alone; the
// star names are light blue, the bodies' white) inside the rectangle the
// group placed it in.
TEST(AstrolindPixelsTest, ConstellationNamesAreDrawn)
{
    StillSky sky(640, 360);
    ASSERT_TRUE(sky.run.loaded);
    CStarrySky& starrySky = *sky.run.app->starrySky;
    COrbellineObjectsGroup* names = starrySky.GetConstellationCaptions();
    ASSERT_NE(nullptr, names);
    EXPECT_EQ(starrySky.GetConstellations().size(), names->GetRecords().size());
    std::string unnamed;
    for (const OrbellineObject& record : names->GetRecords())
        if (!record.hasCaption || record.label.empty())
            unnamed += " " + record.name;
    EXPECT_EQ("", unnamed) << "constellations without a caption";
    const OrbellineObject* orion = names->FindObject("CON_Orion");
    ASSERT_NE(nullptr, orion);
    EXPECT_TRUE(orion->label == L"ORION");
    // A name is the larger the larger its constellation: Hydra's the
    // largest, the Southern Cross's (68 square degrees of 1303) the
    // square root of its share.
    const OrbellineObject* hydra = names->FindObject("CON_Hydra");
    const OrbellineObject* crux = names->FindObject("CON_Crux");
    ASSERT_TRUE(hydra && crux);
    EXPECT_FLOAT_EQ(1.0f, hydra->relativeSize);
    EXPECT_NEAR(0.23f, crux->relativeSize, 0.01f);

    const Ogre::Vector3 centre = starrySky.GetSkyNode()->_getDerivedOrientation() *
                                 starrySky.GetConstellations().at("CON_Orion")->GetCentrePoint();
    sky.Spots(98, &centre, 255);
    sky.Spots(98, nullptr, 255);
    ASSERT_TRUE(orion->placed) << "alpha " << orion->alpha;
    const unsigned width = sky.run.harness->Width();
    const unsigned height = sky.run.harness->Height();
    const int left = std::max(0, static_cast<int>(orion->screenX));
    const int top = std::max(0, static_cast<int>(orion->screenY));
    const int right = std::min(static_cast<int>(width), static_cast<int>(orion->screenX + orion->screenWidth));
    const int bottom = std::min(static_cast<int>(height), static_cast<int>(orion->screenY + orion->screenHeight));
    ASSERT_TRUE(left < right && top < bottom) << "on the screen";
    const std::vector<uint8_t>& rgba = sky.run.harness->Pixels();
    size_t gold = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
        {
            const size_t i = 4 * (static_cast<size_t>(y) * width + static_cast<size_t>(x));
            gold += rgba[i] >= 120 && rgba[i] >= rgba[i + 2] + 50;
        }
    EXPECT_GE(gold, 20u) << "the name's letters in " << right - left << " by " << bottom - top << " pixels";
}
