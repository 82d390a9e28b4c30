#include <Common/Skeleton/FindAttachmentBone.h>
#include <Common/Units/TUnitEntityList.h>
#include <Common/Units/UnitSpeedLinks.h>

#include <AnimationController.h>
#include <CGlobalTimer.h>
#include <CSceneLoader.h>
#include <CSkeletonManager.h>
#include <CTuningControlListener.h>
#include <CUnit.h>
#include <GLRenderRoot.h>
#include <LogCapture.h>
#include <SkinnedFigureWriter.h>
#include <TestMesh.h>
#include <TestPaths.h>

#include <OgreBone.h>
#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSkeletonInstance.h>
#include <OgreTimer.h>

#include <gtest/gtest.h>

#include <lua.hpp>

#include <memory>

class UnitHelpersTest : public ::testing::Test
{
protected:
    UnitHelpersTest()
        : m_Skeletons(std::make_unique<CSkeletonManager>())
    {
    }
    ~UnitHelpersTest() override { m_Skeletons.reset(); }

    Ogre::SceneManager* Manager() const { return m_Root.GetSceneManager(); }

    // An entity of a square mesh on a new child of parent.
    Ogre::Entity* AddEntity(const std::string& name, Ogre::SceneNode* parent)
    {
        MakeTexturedMesh(name, {Square(10.0f, "BaseWhite")});
        Ogre::Entity* entity = Manager()->createEntity(name, name);
        parent->attachObject(entity);
        return entity;
    }

    // Loads a written figure "Man" whose "Head" bone hangs below "Hips".
    void LoadFigure()
    {
        SceneFileBuilder builder;
        SkinnedFigureWriter figure(builder);
        const int hips = figure.AddBone("Hips", "");
        const int head = figure.AddBone("Head", "Hips", SceneFileBuilder::Translation(0, 1, 0));
        std::vector<WriterVertex> vertices(4);
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (size_t i = 0; i < vertices.size(); ++i)
        {
            vertices[i].position = {corners[i][0], corners[i][1], 0.0f};
            vertices[i].normal = {0.0f, 0.0f, 1.0f};
            vertices[i].textureSets = {{0.0f, 0.0f}};
            vertices[i].bones = {static_cast<uint8_t>(corners[i][1] > 0 ? head : hips), 255, 255, 255};
            vertices[i].weights = {1.0f, 0.0f, 0.0f};
        }
        figure.AddMesh("Man", "", "BaseWhite", vertices, {0, 1, 2, 0, 2, 3});
        const std::string folder = TestPaths::MakeTempDir("unithelpers");
        ASSERT_TRUE(builder.Write(folder + "/Figure.SSS"));
        m_Root.AddFolder(folder);
        CSceneLoader().Load("Figure.SSS", Manager());
    }

    GLRenderRoot m_Root;
    std::unique_ptr<CSkeletonManager> m_Skeletons;
};

TEST_F(UnitHelpersTest, AFiguresNodeLeadsToItsBoneAndEveryMissingPieceToNull)
{
    LoadFigure();
    Ogre::SceneNode* head = Manager()->getSceneNode("Head");
    Ogre::Entity* man = Manager()->getEntity("Man");
    ASSERT_TRUE(man->hasSkeleton());
    EXPECT_EQ(man->getSkeleton()->getBone("Head"), FindAttachmentBone(Manager(), head));

    AddEntity("Rock", Manager()->getRootSceneNode());
    struct Case
    {
        const char* label;
        const char* bone;
        const char* entity;
    };
    const Case cases[] = {
        {"no entity name", "Head", nullptr}, {"no bone name", nullptr, "Man"},   {"neither", nullptr, nullptr},
        {"unknown entity", "Head", "Woman"}, {"unskinned entity", "Head", "Rock"}, {"unknown bone", "Tail", "Man"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        Ogre::SceneNode* node = Manager()->getRootSceneNode()->createChildSceneNode();
        if (c.bone)
            node->getUserObjectBindings().setUserAny("BoneName", Ogre::Any(std::string(c.bone)));
        if (c.entity)
            node->getUserObjectBindings().setUserAny("EntityName", Ogre::Any(std::string(c.entity)));
        EXPECT_EQ(nullptr, FindAttachmentBone(Manager(), node));
    }

    LogCapture log;
    head->getUserObjectBindings().setUserAny("EntityName", Ogre::Any(7));
    EXPECT_EQ(nullptr, FindAttachmentBone(Manager(), head));
    EXPECT_EQ(1u, log.LinesStartingWith("FindAttachmentBone: \"EntityName\" of node Head is no text").size());
}

TEST_F(UnitHelpersTest, EntitiesAreCollectedNodeFirstAndTheListFormLeavesHiddenOnesOut)
{
    Ogre::SceneNode* dummy = Manager()->getRootSceneNode()->createChildSceneNode("Unit_dummy");
    Ogre::SceneNode* body = dummy->createChildSceneNode("Unit_body");
    AddEntity("Coat", dummy);
    AddEntity("Hat", dummy)->setVisible(false);
    Ogre::Entity* legs = AddEntity("Legs", body);
    Manager()->createLight("Lamp");
    dummy->attachObject(Manager()->getLight("Lamp"));

    TUnitEntities all;
    all.CollectEntities(dummy);
    auto names = [](const TUnitEntities& record) {
        std::vector<std::string> result;
        for (Ogre::Entity* entity : record.entities)
            result.push_back(entity->getName());
        return result;
    };
    EXPECT_EQ((std::vector<std::string>{"Coat", "Hat", "Legs"}), names(all));
    TUnitEntityList shown;
    shown.CollectEntities(dummy);
    EXPECT_EQ((std::vector<std::string>{"Coat", "Legs"}), names(shown));

    // A unit's entities are gathered from its node's parent, or its node below the root.
    CUnit unit;
    unit.SetEntity(legs);
    EXPECT_EQ(dummy, TUnitEntityList::StartNode(unit));
    unit.SetEntity(Manager()->getEntity("Coat"));
    EXPECT_EQ(dummy, TUnitEntityList::StartNode(unit));
}

TEST_F(UnitHelpersTest, AUnitsTunedSpeedReachesItsWalkAtOnceAndOnlyNamedUnitsAreLinked)
{
    Ogre::Timer timer;
    CGlobalTimer clock(&timer);
    TuningControl tuning;
    tuning.SetParameter("Units.People.Speeds.Ann", 60.0f);
    tuning.SetParameter("Units.People.OrigSpeeds.Ann", 30.0f);
    CTuningControlListener listener(&tuning);

    CUnit ann;
    CUnit nameless;
    for (CUnit* unit : {&ann, &nameless})
    {
        AnimationController::Animation walk;
        walk.Name = "Walk";
        unit->GetAnimationController().AddAnimation(walk);
    }
    lua_State* L = luaL_newstate();
    lua_pushstring(L, "OrigName");
    lua_pushstring(L, "Ann");
    ann.SetVariable(L);
    lua_close(L);
    nameless.SetSpeed(7.0f);

    LinkUnitSpeeds(listener, {&ann, &nameless});
    EXPECT_EQ(60.0f, ann.GetSpeed());
    EXPECT_FLOAT_EQ(2.0f, ann.GetAnimationController().FindAnimation("Walk")->Speed);
    tuning.SetParameter("Units.People.Speeds.Ann", 45.0f);
    EXPECT_EQ(45.0f, ann.GetSpeed());
    EXPECT_FLOAT_EQ(1.5f, ann.GetAnimationController().FindAnimation("Walk")->Speed);

    EXPECT_EQ(7.0f, nameless.GetSpeed());
    EXPECT_EQ(1.0f, nameless.GetAnimationController().FindAnimation("Walk")->Speed);
}
