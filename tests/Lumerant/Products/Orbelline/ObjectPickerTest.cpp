// The picker's registry and factories on the kit's helpers and objects
// database, and the ray tests of geometry, sphere and caption pick objects.
#include "PickFixture.h"

#include "Orbelline/Captions/CaptionBatch.h"
#include "Orbelline/Groups/OrbellineObjectsGroup.h"
#include "Orbelline/Picker/SphereObject.h"
#include "Orbelline/Picker/TextObject.h"

#include <DebugLines.h>
#include <EngineException.h>

#include <OgreEntity.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>

using Orbelline3D::CObjectPicker;
using Orbelline3D::OrbellineObject;

namespace
{
using ObjectPickerKitTest = PickFixture;

// Two triangles of the plane z = 0 (x 0..1) and z = -10 (x 0..1) that a ray
// along -z meets both.
const std::vector<Ogre::Vector3> kTwoLayers = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -10}, {1, 0, -10}, {0, 1, -10}};
}

TEST_F(ObjectPickerKitTest, HelpersBecomeGeometryOfTheirNamesWithoutDigitsAndUnknownOnesHideNamedOnce)
{
    LoadHelpers();
    const std::string lakeMesh = Scene()->getEntity("Lake12")->getMesh()->getName();
    LogCapture log;
    const CObjectPicker::ObjectList created = m_Picker->PrepareObjects("Lake[0-9]*|Island[0-9]*", Scene(), true);

    ASSERT_EQ(1u, created.size());
    EXPECT_EQ(CObjectPicker::kGeometry, created[0]->GetType());
    EXPECT_EQ((std::unordered_set<uint32_t>{100, 102}), created[0]->GetObjectIds());
    EXPECT_EQ(9u, created[0]->GetObjectTypes().at(102));
    EXPECT_EQ(created, m_Picker->GetObjects());

    // The helper went with its mesh and its emptied node; the unknown one stays, hidden.
    EXPECT_FALSE(Scene()->hasEntity("Lake12"));
    EXPECT_FALSE(Scene()->hasSceneNode("Lake12"));
    EXPECT_FALSE(Ogre::MeshManager::getSingleton().resourceExists(lakeMesh, Ogre::RGN_AUTODETECT));
    ASSERT_TRUE(Scene()->hasEntity("Island3"));
    EXPECT_FALSE(Scene()->getEntity("Island3")->getVisible());
    EXPECT_EQ(1u, log.LinesStartingWith("Orbelline3D::CObjectPicker::ObjectList").size());
    EXPECT_TRUE(log.Contains(": Island not found in DB."));
    // Asked again (a layer shown once more), the picker does not name it again.
    EXPECT_TRUE(m_Picker->PrepareObjects("Island[0-9]*", Scene(), true).empty());
    EXPECT_EQ(1u, log.LinesStartingWith("Orbelline3D::CObjectPicker::ObjectList").size());

    // The mesh's square, as it lay on the globe.
    const auto* lake = static_cast<CObjectPicker::CGeomObject*>(created[0].get());
    EXPECT_EQ(4u, lake->GetLocalVertices().size());
    EXPECT_EQ(6u, lake->GetIndices().size());
    const Ogre::Ray down(Ogre::Vector3(100, 100, 30000), Ogre::Vector3::NEGATIVE_UNIT_Z);
    const CObjectPicker::Hit hit = lake->Intersect(down, 0, 0);
    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(kGlobeRadius, hit.point.z, 0.5f);
}

TEST_F(ObjectPickerKitTest, APatternMatchingOnlyTheStartOfANameSelectsNothing)
{
    LoadHelpers();
    EXPECT_TRUE(m_Picker->PrepareObjects("Lake", Scene(), true).empty());
    EXPECT_TRUE(m_Picker->PrepareObjects("Lake1", false).empty());
    EXPECT_TRUE(Scene()->hasEntity("Lake12"));
    EXPECT_TRUE(m_Picker->PrepareObjects("Lake12", nullptr, true).empty());
}

TEST_F(ObjectPickerKitTest, AMovingHelperKeepsItsNodeAndFollowsIt)
{
    LoadHelpers();
    Ogre::SceneNode* node = Scene()->getEntity("Lake12")->getParentSceneNode();
    const CObjectPicker::ObjectList created = m_Picker->PrepareObjects("Lake12", false);
    ASSERT_EQ(1u, created.size());
    EXPECT_FALSE(Scene()->hasEntity("Lake12"));
    ASSERT_TRUE(Scene()->hasSceneNode("Lake12"));
    EXPECT_EQ(node, static_cast<CObjectPicker::CGeomObject*>(created[0].get())->GetNode());

    node->translate(0, 0, 500);
    const CObjectPicker::Hit hit =
        created[0]->Intersect(Ogre::Ray(Ogre::Vector3(0, 0, 30000), Ogre::Vector3::NEGATIVE_UNIT_Z), 0, 0);
    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(kGlobeRadius + 500, hit.point.z, 0.5f);
}

TEST_F(ObjectPickerKitTest, AKindThatLearnsItsIdsLaterTakesTheirTypesAndDropsTheOld)
{
    // As a plane does: made without ids, named by its node afterwards.
    class LateNamedGeometry : public CObjectPicker::CGeomObject
    {
    public:
        LateNamedGeometry()
            : CGeomObject(static_cast<Ogre::SceneNode*>(nullptr), {})
        {
        }
        void Name(const std::unordered_set<uint32_t>& ids)
        {
            SetObjectIds(ids);
            LoadObjectTypes();
        }
    };
    const auto plane = std::make_shared<LateNamedGeometry>();
    EXPECT_TRUE(plane->GetObjectTypes().empty());
    plane->Name({100, 102});
    EXPECT_EQ(2u, plane->GetObjectTypes().size());
    EXPECT_EQ(9u, plane->GetObjectTypes().at(102));
    m_Picker->AddObject(plane);
    EXPECT_EQ((CObjectPicker::ObjectList{plane}), m_Picker->FindObjectsByID(102));

    plane->Name({101});
    EXPECT_EQ(1u, plane->GetObjectTypes().size());
    EXPECT_EQ(0u, plane->GetObjectTypes().count(102));
    EXPECT_TRUE(m_Picker->FindObjectsByID(102).empty());
}

TEST_F(ObjectPickerKitTest, RemovingTakesTheFirstEntryAndFindingKeepsRegistryOrder)
{
    const auto a = Geometry(kTwoLayers, {0, 1, 2});
    const auto b = Geometry(kTwoLayers, {3, 4, 5});
    m_Picker->AddObject(a);
    m_Picker->AddObject(b);
    m_Picker->AddObject(a);
    EXPECT_EQ((CObjectPicker::ObjectList{a, b, a}), m_Picker->FindObjectsByID(100));
    EXPECT_TRUE(m_Picker->FindObjectsByID(101).empty());

    m_Picker->m_LastHits.push_back({a});
    m_Picker->RemoveObject(a);
    EXPECT_EQ((CObjectPicker::ObjectList{b, a}), m_Picker->GetObjects());
    EXPECT_TRUE(m_Picker->m_LastHits.empty());

    m_Picker->m_LastHits.push_back({b});
    m_Picker->RemoveObject(Geometry(kTwoLayers, {0, 1, 2}));
    EXPECT_EQ((CObjectPicker::ObjectList{b, a}), m_Picker->GetObjects());
    EXPECT_TRUE(m_Picker->m_LastHits.empty());
}

TEST_F(ObjectPickerKitTest, SpheresComeOnceForRecordsWithoutPickObjects)
{
    Orbelline3D::COrbellineObjectsGroup group;
    OrbellineObject covered;
    covered.objectID = 100;
    covered.position = Ogre::Vector3(0, 0, kGlobeRadius);
    OrbellineObject pointOverGeometry = covered;
    pointOverGeometry.objectID = 102;
    OrbellineObject alone = covered;
    alone.objectID = 101;
    for (OrbellineObject* record : {&covered, &pointOverGeometry, &alone})
        group.AddObject(*record);
    group.GetRecords()[1].hasPoint = true;
    m_Picker->AddObject(std::make_shared<CObjectPicker::CGeomObject>(static_cast<Ogre::SceneNode*>(nullptr),
                                                                     std::unordered_set<uint32_t>{100, 102}));

    const CObjectPicker::ObjectList spheres = m_Picker->PrepareSphereObjects(group);
    ASSERT_EQ(2u, spheres.size());
    EXPECT_EQ((std::unordered_set<uint32_t>{102}), spheres[0]->GetObjectIds());
    EXPECT_EQ((std::unordered_set<uint32_t>{101}), spheres[1]->GetObjectIds());
    EXPECT_EQ(CObjectPicker::kSphere, spheres[0]->GetType());
    EXPECT_EQ(3u, m_Picker->GetObjects().size());
    EXPECT_TRUE(m_Picker->PrepareSphereObjects(group).empty());
    EXPECT_EQ(3u, m_Picker->GetObjects().size());

    // Pickable while its caption shows or it is a caption alone; a hit reports the centre.
    const auto& sphere = static_cast<const CObjectPicker::CSphereObject&>(*spheres[1]);
    EXPECT_FLOAT_EQ(200.0f, sphere.GetSphere().getRadius());
    const Ogre::Ray down(Ogre::Vector3(50, 0, 30000), Ogre::Vector3::NEGATIVE_UNIT_Z);
    EXPECT_FALSE(sphere.IntersectsBounds(down, 0, 0));
    group.GetRecords()[2].captionOnly = true;
    EXPECT_TRUE(sphere.IntersectsBounds(down, 0, 0));
    const CObjectPicker::Hit hit = sphere.Intersect(down, 0, 0);
    EXPECT_TRUE(hit.hit);
    EXPECT_EQ(Ogre::Vector3(0, 0, kGlobeRadius), hit.point);
    EXPECT_FALSE(sphere.Intersect(Ogre::Ray(Ogre::Vector3(0, 0, 30000), Ogre::Vector3::UNIT_Z), 0, 0).hit);
}

TEST_F(ObjectPickerKitTest, ACaptionObjectHitsTheGlobeOnlyInsideItsRectangle)
{
    Orbelline3D::CCaptionBatch batch(Scene(), m_Font.get(), "", "OrbellineText");
    const Orbelline3D::CaptionHandle handle = batch.AddCaption(L"AB", Ogre::ColourValue::Green, 0, false);
    batch.Build();
    const float position[2] = {40, 60};
    batch.SetCaptionParameters(handle, position, 20, 1, 1);
    batch.Update();
    const Orbelline3D::CCaptionBatch::Rect rect = batch.GetCaptionRect(handle);
    ASSERT_GT(rect.width, 0.0f);

    OrbellineObject record;
    record.objectID = 100;
    record.position = Ogre::Vector3(0, 0, kGlobeRadius);
    record.captionBatch = handle.batch;
    record.captionIndex = handle.index;
    EXPECT_EQ(nullptr, m_Picker->CreateTextObject(nullptr, &batch));
    const CObjectPicker::ObjectPtr caption = m_Picker->CreateTextObject(&record, &batch);
    ASSERT_EQ((CObjectPicker::ObjectList{caption}), m_Picker->GetObjects());
    EXPECT_EQ(CObjectPicker::kCaption, caption->GetType());
    EXPECT_EQ(record.position, caption->GetPosition());

    const Ogre::Ray toGlobe(Ogre::Vector3(1000, 2000, 60000), Ogre::Vector3::NEGATIVE_UNIT_Z);
    const float insideX = rect.x + rect.width / 2;
    const float insideY = rect.y + rect.height / 2;
    EXPECT_FALSE(caption->Intersect(toGlobe, rect.x - 1, insideY).hit);
    EXPECT_FALSE(caption->Intersect(toGlobe, insideX, rect.y + rect.height + 1).hit);
    const CObjectPicker::Hit hit = caption->Intersect(toGlobe, insideX, insideY);
    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(kGlobeRadius, hit.point.length(), 0.5f);
    EXPECT_GT(hit.point.z, 0.0f);

    // A caption of a batch or index that does not exist is never hit.
    record.captionIndex = 5;
    EXPECT_FALSE(caption->Intersect(toGlobe, insideX, insideY).hit);

    // A frame that no longer shows the caption takes it out of picking: not
    // at its old place, nor at the screen corner its empty rectangle lies on.
    record.captionIndex = handle.index;
    batch.Update();
    EXPECT_FALSE(caption->Intersect(toGlobe, insideX, insideY).hit);
    EXPECT_FALSE(caption->Intersect(toGlobe, 0, 0).hit);
    batch.SetCaptionParameters(handle, position, 20, 1, 1);
    batch.Update();
    EXPECT_TRUE(caption->Intersect(toGlobe, insideX, insideY).hit) << "shown again";
}

TEST_F(ObjectPickerKitTest, ARayThroughTwoTrianglesReportsTheFirstByIndex)
{
    // The farther triangle comes first.
    const auto geometry = Geometry(kTwoLayers, {3, 4, 5, 0, 1, 2});
    const CObjectPicker::Hit hit =
        geometry->Intersect(Ogre::Ray(Ogre::Vector3(0.2f, 0.2f, 5), Ogre::Vector3::NEGATIVE_UNIT_Z), 0, 0);
    EXPECT_TRUE(hit.hit);
    EXPECT_FLOAT_EQ(-10.0f, hit.point.z);

    const Ogre::Ray aside(Ogre::Vector3(5, 5, 5), Ogre::Vector3::NEGATIVE_UNIT_Z);
    const CObjectPicker::Hit miss = geometry->Intersect(aside, 0, 0);
    EXPECT_FALSE(miss.hit);
    EXPECT_EQ(aside.getOrigin(), miss.point);

    DebugLines::Shared().Clear();
    geometry->DebugDraw();
    EXPECT_EQ(6u, DebugLines::Shared().GetSegments().size());
    DebugLines::Shared().Clear();
}

TEST_F(ObjectPickerKitTest, HeightScaleMovesVerticesAlongTheirDirection)
{
    // A triangle whose first corner lies 110 from the centre, reached by a position of 10 from the surface.
    const auto geometry = Geometry({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2}, Ogre::Vector3(0, 0, 110));
    geometry->SetScale(100.0f, 2.0f);
    std::vector<Ogre::Vector3> vertices;
    std::vector<uint16_t> indices;
    geometry->GetWorldGeometry(vertices, indices, false);
    EXPECT_NEAR(120.0f, vertices[0].z, 1e-3f);
    EXPECT_NEAR(0.0f, vertices[0].x, 1e-6f);
    EXPECT_NEAR(120.0f, geometry->GetPosition().z, 1e-3f);
    geometry->GetWorldGeometry(vertices, indices, true);
    EXPECT_NEAR(110.0f, vertices[0].z, 1e-3f);

    const CObjectPicker::Hit hit =
        geometry->Intersect(Ogre::Ray(Ogre::Vector3(0.1f, 0.1f, 500), Ogre::Vector3::NEGATIVE_UNIT_Z), 0, 0);
    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(120.0f, hit.point.z, 0.01f);
}

TEST_F(ObjectPickerKitTest, TheBoxTestIsLocalAtScaleOneAndOnScaledGeometryOtherwise)
{
    // A unit square turned a quarter about z and put at (100, 0, 0): it covers x 99..100, y 0..1.
    const auto geometry = Geometry({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {0, 1, 2, 0, 2, 3},
                                   Ogre::Vector3(100, 0, 0),
                                   Ogre::Quaternion(Ogre::Degree(90), Ogre::Vector3::UNIT_Z));
    const auto down = [](float x, float y) { return Ogre::Ray(Ogre::Vector3(x, y, 50), Ogre::Vector3::NEGATIVE_UNIT_Z); };
    EXPECT_TRUE(geometry->IntersectsBounds(down(99.5f, 0.5f), 0, 0));
    EXPECT_FALSE(geometry->IntersectsBounds(down(100.5f, 0.5f), 0, 0));
    EXPECT_FALSE(geometry->IntersectsBounds(down(0.5f, 0.5f), 0, 0));

    // Scaled by 2 above a radius of 50 the square lies at x 148..150.
    geometry->SetScale(50.0f, 2.0f);
    EXPECT_FALSE(geometry->IntersectsBounds(down(99.5f, 0.5f), 0, 0));
    EXPECT_TRUE(geometry->IntersectsBounds(down(149.0f, 1.0f), 0, 0));
}

TEST_F(ObjectPickerKitTest, ABodyCutShortRaisesAndRegistersNothing)
{
    const std::vector<uint8_t> whole = Body(Ogre::Vector3(1, 2, 3), kTwoLayers, {0, 1, 2});
    for (size_t cut : {size_t(10), size_t(40), whole.size() - 4, whole.size() - 1})
    {
        BlobCursor cursor(whole.data(), cut, "body");
        EXPECT_THROW(CObjectPicker::CGeomObject(cursor, {100}, Ogre::Vector3::ZERO, Ogre::Quaternion::IDENTITY,
                                                Ogre::Vector3::UNIT_SCALE),
                     Ogre::Exception)
            << cut;
    }
    // A vertex count past the data is refused before anything is read.
    std::vector<uint8_t> huge = whole;
    huge[36] = 0xFF;
    huge[39] = 0x7F;
    BlobCursor hugeCursor(huge.data(), huge.size(), "body");
    EXPECT_THROW(CObjectPicker::CGeomObject(hugeCursor, {100}, Ogre::Vector3::ZERO, Ogre::Quaternion::IDENTITY,
                                            Ogre::Vector3::UNIT_SCALE),
                 Ogre::Exception);
    EXPECT_TRUE(m_Picker->GetObjects().empty());

    // The whole body moves the cursor past it and takes its own position.
    std::vector<uint8_t> two = whole;
    two.insert(two.end(), whole.begin(), whole.end());
    BlobCursor cursor(two.data(), two.size(), "body");
    CObjectPicker::CGeomObject first(cursor, {100}, Ogre::Vector3(9, 9, 9), Ogre::Quaternion::IDENTITY,
                                     Ogre::Vector3::UNIT_SCALE);
    EXPECT_EQ(whole.size(), cursor.GetOffset());
    EXPECT_EQ(Ogre::Vector3(1, 2, 3), first.GetPosition());
}

TEST_F(ObjectPickerKitTest, ThePickerReadsItsRadiiAndTheTypeWeights)
{
    EXPECT_FLOAT_EQ(200.0f, m_Picker->GetRadius());
    EXPECT_FLOAT_EQ(kGlobeRadius, m_Picker->GetGlobeRadius());
    m_Tuning.SetParameter("ObjectPicker.Radius_MaxZoom", 40.0f);
    EXPECT_FLOAT_EQ(40.0f, m_Picker->GetRadiusMaxZoom());
    EXPECT_EQ(3, m_Picker->m_TypeWeights.at(1).splineDelta);
    EXPECT_EQ(0, m_Picker->m_TypeWeights.at(2).splineDelta);
    EXPECT_EQ(Scene(), m_Picker->GetSceneManager());
}

// An object is scaled to the globe as the scene holds its radius when the
// object comes, not as some earlier scene of the process had it.
TEST_F(ObjectPickerKitTest, AddedObjectsTakeTheGlobeRadiusTheTuningHoldsNow)
{
    struct ScaledObject : CObjectPicker::CObject
    {
        ScaledObject()
            : CObject(1u, [](uint32_t) { return 0u; })
        {
        }
        bool IntersectsBounds(const Ogre::Ray&, float, float) const override { return false; }
        CObjectPicker::Hit Intersect(const Ogre::Ray&, float, float) const override { return {}; }
        Ogre::Vector3 GetPosition() const override { return Ogre::Vector3::ZERO; }
        void SetScale(float globeRadius, float) override { radius = globeRadius; }
        float radius = -1.0f;
    };
    for (const float radius : {kGlobeRadius, 2.0f * kGlobeRadius, 0.5f * kGlobeRadius})
    {
        m_Tuning.SetParameter("OrbellineRadius", radius);
        auto object = std::make_shared<ScaledObject>();
        m_Picker->AddObject(object);
        EXPECT_FLOAT_EQ(radius, object->radius);
    }
}
