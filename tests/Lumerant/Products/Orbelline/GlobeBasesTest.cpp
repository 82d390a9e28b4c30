// The bases the globe's layers build on: pick objects, multi-caption
// layers and the sun.
#include "Orbelline/Captions/MulticaptionObject.h"
#include "Orbelline/Picker/ObjectPicker.h"
#include "Orbelline/StarrySky/Sun.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace Orbelline3D;

namespace
{
// A pick object that keeps the base's scale and debug drawing.
class PointObject : public CObjectPicker::CObject
{
public:
    using CObject::CObject;

    bool IntersectsBounds(const Ogre::Ray&, float, float) const override { return true; }
    CObjectPicker::Hit Intersect(const Ogre::Ray& ray, float, float) const override
    {
        return {true, ray.getOrigin()};
    }
    Ogre::Vector3 GetPosition() const override { return Ogre::Vector3(1, 2, 3); }
};

// A layer with two captions of object 7 that tells when it is destroyed.
class TwoCaptionLayer : public CMulticaptionObject
{
public:
    explicit TwoCaptionLayer(bool& destroyed)
        : m_Destroyed(destroyed)
    {
    }
    ~TwoCaptionLayer() override { m_Destroyed = true; }

    std::vector<Ogre::Vector3> GetCaptionPoints(int32_t objectId) const override
    {
        if (objectId != 7)
            return {};
        return {Ogre::Vector3(0, 0, 1000), Ogre::Vector3(0, 1000, 0)};
    }

private:
    bool& m_Destroyed;
};
}

TEST(ObjectPickerTest, APickObjectAsksTheTypeOfEachOfItsObjectsOnce)
{
    const std::map<uint32_t, uint32_t> types = {{3, 7}, {5, 9}};
    int asked = 0;
    const auto lookup = [&](uint32_t id) {
        ++asked;
        return types.at(id);
    };
    const std::shared_ptr<CObjectPicker::CObject> object =
        std::make_shared<PointObject>(std::unordered_set<uint32_t>{3, 5}, lookup);

    EXPECT_EQ(types, object->GetObjectTypes());
    EXPECT_EQ((std::unordered_set<uint32_t>{3, 5}), object->GetObjectIds());
    EXPECT_EQ(2, asked);
    EXPECT_EQ(CObjectPicker::kGeneric, object->GetType());

    const PointObject single(5, lookup);
    EXPECT_EQ((std::map<uint32_t, uint32_t>{{5, 9}}), single.GetObjectTypes());
}

TEST(ObjectPickerTest, TheBaseScaleAndDebugDrawingLeaveTheObjectAsItWas)
{
    PointObject object(3, [](uint32_t) { return 7u; });
    object.SetScale(6371.0f, 20.0f);
    object.DebugDraw();
    EXPECT_EQ(Ogre::Vector3(1, 2, 3), object.GetPosition());
    EXPECT_EQ((std::map<uint32_t, uint32_t>{{3, 7}}), object.GetObjectTypes());
}

TEST(MulticaptionObjectTest, ALayerAnswersItsObjectsCaptionsAndDiesThroughTheBase)
{
    bool destroyed = false;
    std::unique_ptr<CMulticaptionObject> layer = std::make_unique<TwoCaptionLayer>(destroyed);

    const std::vector<Ogre::Vector3> points = layer->GetCaptionPoints(7);
    ASSERT_EQ(2u, points.size());
    EXPECT_EQ(Ogre::Vector3(0, 0, 1000), points[0]);
    EXPECT_EQ(Ogre::Vector3(0, 1000, 0), points[1]);
    EXPECT_TRUE(layer->GetCaptionPoints(8).empty());

    layer.reset();
    EXPECT_TRUE(destroyed);
}

TEST(SunTest, ANewSunHasNeitherNodeNorFlares)
{
    const CSun sun;
    EXPECT_EQ(nullptr, sun.GetNode());
    EXPECT_EQ(nullptr, sun.GetLensFlares());
}
