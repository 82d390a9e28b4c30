#include <Common/AnimationScripts/CAnimationCommand.h>
#include <Common/AnimationScripts/CAnimationCommandWait.h>
#include <Common/AnimationScripts/CChanceCommand.h>
#include <Common/AnimationScripts/CObjectAnimation.h>
#include <Common/AnimationScripts/ObjectsAnimationScriptParser.h>

#include <CGlobalTimer.h>
#include <HeadlessSceneRoot.h>
#include <LogCapture.h>
#include <NodeObject.h>
#include <ObjectManager.h>
#include <RandomGenerators.h>

#include <OgreAnimation.h>
#include <OgreAnimationTrack.h>
#include <OgreKeyFrame.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <random>
#include <regex>
#include <string>
#include <vector>

namespace
{
// A scene object that records the ranges it is asked to play and plays until
// the test stops it.
class RecordingObject : public Object
{
public:
    struct Start
    {
        uint32_t startMs;
        uint32_t endMs;
        float speed;
    };

    explicit RecordingObject(Ogre::SceneManager* sceneManager)
        : Object(sceneManager)
    {
    }

    void Update() override {}
    const std::string& GetName() const override { return m_Name; }
    bool HasAnimation() const override { return true; }
    bool IsAnimationStarted(bool) const override { return playing; }
    void StartAnimation(uint32_t startMs, uint32_t endMs, float, float speed, int32_t, bool, bool) override
    {
        starts.push_back({startMs, endMs, speed});
        playing = true;
    }
    void StopAnimation() override { playing = false; }
    const Ogre::Vector3& GetWorldPosition() const override { return Ogre::Vector3::ZERO; }
    const Ogre::Vector3& GetPosition() const override { return Ogre::Vector3::ZERO; }

    std::vector<Start> starts;
    bool playing = false;

private:
    std::string m_Name = "Recording";
};

const char* const kExample = "[A] [B]\n"
                             "start:\n"
                             "  animation 0, 40, 0.5\n"
                             "  chance_select 3, wait 2, 6  1, goto start:\n"
                             "  animation 40, 80, 0.5, Lamp\n"
                             "[C]\n"
                             "  wait 0, 3\n"
                             "  animation 0, 24\n";
}

// Objects A, B and C of a scene on a stepped engine clock, with the nodes
// Lamp and Door that play a node animation of 10 s.
class AnimationScriptTest : public ::testing::Test
{
protected:
    AnimationScriptTest()
    {
        m_Clock = std::make_unique<CGlobalTimer>(Ogre::Root::getSingleton().getTimer());
        m_Clock->SetTime(100.0);
        ObjectManager::CreateInstance();
        ObjectManager::getSingleton().SetSceneManager(Scene());
        ObjectManager::getSingleton().SetClock([] { return std::optional<double>(CGlobalTimer::getSingleton().total); });
        SharedRandom().seed(7u);
        for (int i = 0; i < 3; ++i)
        {
            m_Objects.push_back(std::make_unique<RecordingObject>(Scene()));
            m_Entries.emplace_back();
        }
        for (size_t i = 0; i < m_Entries.size(); ++i)
        {
            m_Entries[i].m_Object = m_Objects[i].get();
            m_Map[std::string(1, static_cast<char>('A' + i))] = &m_Entries[i];
        }
        AddAnimatedNode("Lamp");
        AddAnimatedNode("Door");
    }
    ~AnimationScriptTest() override
    {
        m_Entries.clear();
        m_Objects.clear();
        ObjectManager::DestroyInstance();
        SharedRandom().seed(5489u);
    }

    Ogre::SceneManager* Scene() const { return m_Root.GetSceneManager(); }

    void AddAnimatedNode(const std::string& name)
    {
        Ogre::SceneNode* node = Scene()->getRootSceneNode()->createChildSceneNode(name);
        Ogre::Animation* animation = Scene()->createAnimation(name + "_anim", 10.0f);
        Ogre::NodeAnimationTrack* track = animation->createNodeTrack(0, node);
        track->createNodeKeyFrame(0.0f)->setTranslate(Ogre::Vector3::ZERO);
        track->createNodeKeyFrame(10.0f)->setTranslate(Ogre::Vector3::UNIT_X);
        node->getUserObjectBindings().setUserAny("AnimStartTime", Ogre::Any(uint32_t(0)));
        node->getUserObjectBindings().setUserAny("AnimEndTime", Ogre::Any(uint32_t(10000)));
    }

    NodeObject* NodeObjectOf(const std::string& name)
    {
        return ObjectManager::getSingleton().GetNodeObject(Scene()->getSceneNode(name));
    }

    bool Parse(const std::string& text)
    {
        ObjectsAnimationScriptParser parser(Scene());
        return parser.Parse("Anim.txt", text.data(), static_cast<int>(text.size()), m_Map);
    }

    // The start protocol of the scenes.
    void Activate()
    {
        for (CObjectAnimation& entry : m_Entries)
        {
            entry.m_Active = true;
            entry.m_CurrentIndex = 0;
            if (!entry.m_Commands.empty())
                entry.m_Commands[0]->Start(entry.m_Object);
        }
    }

    // Advances the engine clock and updates every entry.
    void Frame(double seconds = 0.1)
    {
        m_Clock->total += seconds;
        m_Clock->delta = static_cast<float>(seconds);
        ObjectManager::getSingleton().UpdateObjects();
        for (CObjectAnimation& entry : m_Entries)
            entry.Update();
    }

    std::vector<std::string> Descriptions(const CObjectAnimation& entry) const
    {
        std::vector<std::string> texts;
        for (const auto& command : entry.m_Commands)
            texts.push_back(command->ToString());
        return texts;
    }

    RecordingObject& Object(size_t i) { return *m_Objects[i]; }
    CObjectAnimation& Entry(size_t i) { return m_Entries[i]; }

    HeadlessSceneRoot m_Root;
    LogCapture m_Log;
    std::unique_ptr<CGlobalTimer> m_Clock;
    std::vector<std::unique_ptr<RecordingObject>> m_Objects;
    std::vector<CObjectAnimation> m_Entries;
    ObjectsAnimationScriptParser::ObjectMap m_Map;
};

TEST_F(AnimationScriptTest, TheExampleScriptGivesEachObjectItsCommands)
{
    ASSERT_TRUE(Parse(kExample));
    EXPECT_TRUE(m_Log.LinesStartingWith("Anim.txt").empty());

    const std::vector<std::string> shared = {"Matrix animation: 0 40 0.50",
                                             "chance_command\n3, Wait 2.0 - 6.0\n4, Goto 0\n",
                                             "Matrix animation: 40 80 0.50"};
    EXPECT_EQ(shared, Descriptions(Entry(0)));
    EXPECT_EQ(shared, Descriptions(Entry(1)));
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(Entry(0).m_Commands[i], Entry(1).m_Commands[i]) << "objects of one block share the instances";
    EXPECT_EQ((std::vector<std::string>{"Wait 0.0 - 3.0", "Matrix animation: 0 24 0.25"}), Descriptions(Entry(2)));

    // A plays its first range (frames of 1/30 s), and the list loops for ever.
    Activate();
    ASSERT_EQ(1u, Object(0).starts.size());
    EXPECT_EQ(0u, Object(0).starts[0].startMs);
    EXPECT_EQ(1333u, Object(0).starts[0].endMs);
    EXPECT_FLOAT_EQ(0.5f, Object(0).starts[0].speed);
    Object(0).playing = false;
    Object(1).playing = false;
    Frame();
    EXPECT_EQ(1, Entry(0).m_CurrentIndex);

    // The last animation also plays the node Lamp.
    Entry(0).m_CurrentIndex = 2;
    Entry(0).m_Commands[2]->Start(Entry(0).m_Object);
    EXPECT_TRUE(NodeObjectOf("Lamp")->IsAnimationStarted(true));
    EXPECT_EQ(1333u, Object(0).starts.back().startMs);
    EXPECT_EQ(2666u, Object(0).starts.back().endMs);
    Object(0).playing = false;
    Frame();
    EXPECT_EQ(0, Entry(0).m_CurrentIndex) << "after its last command the list starts again";
    EXPECT_EQ(0u, Object(0).starts.back().startMs);
}

TEST_F(AnimationScriptTest, AnAnimationPlaysAtAQuarterSpeedUnlessWrittenAndNamesASecondNodeWhenItExists)
{
    ASSERT_TRUE(Parse("[A] animation 0, 30 [B] animation 0, 30, 1, Door [C] animation 0, 30, 1, Nowhere"));
    EXPECT_EQ("Matrix animation: 0 30 0.25", Entry(0).m_Commands[0]->ToString());
    EXPECT_EQ("Matrix animation: 0 30 1.00", Entry(1).m_Commands[0]->ToString());

    Entry(0).m_Commands[0]->Start(Entry(0).m_Object);
    EXPECT_FLOAT_EQ(0.25f, Object(0).starts[0].speed);
    EXPECT_EQ(1000u, Object(0).starts[0].endMs);
    EXPECT_FALSE(NodeObjectOf("Door")->IsAnimationStarted(true));

    // Frames 0 to 30 of Door at speed 1: one second.
    Entry(1).m_Commands[0]->Start(Entry(1).m_Object);
    EXPECT_TRUE(NodeObjectOf("Door")->IsAnimationStarted(true));
    Frame(0.9);
    EXPECT_TRUE(NodeObjectOf("Door")->IsAnimationStarted(true));
    Frame(0.2);
    EXPECT_FALSE(NodeObjectOf("Door")->IsAnimationStarted(true));

    // A name without a node is ignored.
    Entry(2).m_Commands[0]->Start(Entry(2).m_Object);
    EXPECT_EQ(1u, Object(2).starts.size());
}

TEST_F(AnimationScriptTest, AnAnimationFinishesWhenItsObjectStopsPlaying)
{
    CObjectAnimation entry;
    entry.m_Object = NodeObjectOf("Door");
    m_Map["Door"] = &entry;
    ASSERT_TRUE(Parse("[Door] animation 0, 30 wait 5, 5"));
    entry.m_Active = true;
    entry.m_Commands[0]->Start(entry.m_Object);
    // 1 s of animation at a quarter of the speed: 4 s.
    for (int i = 0; i < 39; ++i)
    {
        Frame(0.1);
        entry.Update();
    }
    EXPECT_EQ(0, entry.m_CurrentIndex);
    Frame(0.2);
    entry.Update();
    EXPECT_EQ(1, entry.m_CurrentIndex);
}

TEST_F(AnimationScriptTest, AWaitLastsItsDrawnTimeOnTheEngineClock)
{
    ASSERT_TRUE(Parse("[A] wait 1, 1 animation 0, 1"));
    Activate();
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        for (int frame = 1; frame < 8; ++frame)
        {
            Frame(0.125);
            ASSERT_EQ(0, Entry(0).m_CurrentIndex) << frame;
        }
        Frame(0.125);
        EXPECT_EQ(1, Entry(0).m_CurrentIndex);
        Object(0).playing = false;
        // The list wraps; the wait starts again in that frame.
        Frame(0.0);
        EXPECT_EQ(0, Entry(0).m_CurrentIndex);
    }
}

TEST_F(AnimationScriptTest, ObjectsOfOneBlockFinishASharedWaitInTheSameFrame)
{
    ASSERT_TRUE(Parse("[A][B] wait 1, 5 animation 0, 10"));
    ASSERT_EQ(Entry(0).m_Commands[0], Entry(1).m_Commands[0]);
    Activate();
    int frameA = 0;
    int frameB = 0;
    for (int frame = 1; frame <= 100 && (frameA == 0 || frameB == 0); ++frame)
    {
        Frame(0.1);
        if (frameA == 0 && Entry(0).m_CurrentIndex == 1)
            frameA = frame;
        if (frameB == 0 && Entry(1).m_CurrentIndex == 1)
            frameB = frame;
    }
    EXPECT_NE(0, frameA);
    EXPECT_EQ(frameA, frameB);
}

TEST_F(AnimationScriptTest, GotosJumpToTheLastDefinitionOfTheirLabelInTheBlock)
{
    const struct
    {
        const char* script;
        std::vector<std::string> commands;
    } cases[] = {
        {"[A] a: wait 1, 2 goto a:", {"Wait 1.0 - 2.0", "Goto 0"}},
        {"[A] goto end: wait 1, 2 end:", {"Goto 2", "Wait 1.0 - 2.0"}},
        {"[A] a: wait 1, 1 a: wait 2, 2 goto a:", {"Wait 1.0 - 1.0", "Wait 2.0 - 2.0", "Goto 1"}},
        {"[A] wait 1, 1 goto a: a: wait 2, 2 a: wait 3, 3", {"Wait 1.0 - 1.0", "Goto 3", "Wait 2.0 - 2.0", "Wait 3.0 - 3.0"}},
        {"[A] wait 1, 1 goto nowhere:", {"Wait 1.0 - 1.0", "Goto 0"}},
        // Labels belong to their block.
        {"[A] wait 1, 1 a: [A] goto a:", {"Wait 1.0 - 1.0", "Goto 0"}},
        {"[A] wait 1, 1 chance_select 1, goto b: b: wait 2, 2", {"Wait 1.0 - 1.0", "chance_command\n1, Goto 2\n", "Wait 2.0 - 2.0"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.script);
        Entry(0).m_Commands.clear();
        ASSERT_TRUE(Parse(c.script));
        EXPECT_EQ(c.commands, Descriptions(Entry(0)));
    }
}

TEST_F(AnimationScriptTest, AGotoPastTheLastCommandStopsTheEntry)
{
    ASSERT_TRUE(Parse("[A] goto end: wait 1, 2 end:"));
    Activate();
    Frame();
    EXPECT_EQ(2, Entry(0).m_CurrentIndex);
    for (int i = 0; i < 50; ++i)
        Frame();
    EXPECT_EQ(2, Entry(0).m_CurrentIndex);

    // A goto back to its label repeats the wait.
    Entry(0).m_Commands.clear();
    ASSERT_TRUE(Parse("[A] a: wait 1, 2 goto a:"));
    Activate();
    bool jumpedBack = false;
    bool sawGoto = false;
    for (int i = 0; i < 100; ++i)
    {
        Frame();
        sawGoto = sawGoto || Entry(0).m_CurrentIndex == 1;
        jumpedBack = jumpedBack || (sawGoto && Entry(0).m_CurrentIndex == 0);
    }
    EXPECT_TRUE(jumpedBack);
}

TEST_F(AnimationScriptTest, AChanceSelectionPicksTheFirstItemWhoseCumulativeWeightReachesTheDraw)
{
    ASSERT_TRUE(Parse("[A] chance_select 1, wait 1, 1 3, wait 2, 2"));
    auto* chance = dynamic_cast<CChanceCommand*>(Entry(0).m_Commands[0].get());
    ASSERT_NE(nullptr, chance);
    ASSERT_EQ(2u, chance->GetItems().size());
    EXPECT_FLOAT_EQ(1.0f, chance->GetItems()[0].cumulativeWeight);
    EXPECT_FLOAT_EQ(4.0f, chance->GetItems()[1].cumulativeWeight);

    // r = u x 4: the first item up to u = 0.25 (r = 1 is not above 1).
    for (uint32_t seed = 1; seed <= 200; ++seed)
    {
        SharedRandom().seed(seed);
        const float u = RandomFloat(0.0f, 1.0f);
        SharedRandom().seed(seed);
        chance->Start(Entry(0).m_Object);
        EXPECT_EQ(u * 4.0f <= 1.0f ? 0 : 1, chance->GetChosenIndex()) << "u = " << u;
    }
}

TEST_F(AnimationScriptTest, AChanceDrawThatReachesNoItemCountsAsFinished)
{
    ASSERT_TRUE(Parse("[A] chance_select -3, wait 5, 5 1, goto x: wait 1, 1"));
    Activate();
    auto* chance = dynamic_cast<CChanceCommand*>(Entry(0).m_Commands[0].get());
    ASSERT_NE(nullptr, chance);
    // Cumulative weights -3 and -2: every draw r lies in (-2, 0], above both.
    EXPECT_EQ(-1, chance->GetChosenIndex());
    EXPECT_TRUE(chance->IsFinished());
    EXPECT_EQ(-1, chance->GetNextIndex());
    Frame();
    EXPECT_EQ(1, Entry(0).m_CurrentIndex);
}

TEST_F(AnimationScriptTest, ReadingStopsAtTheFirstItemThatCannotBeRead)
{
    const struct
    {
        std::string script;
        bool result;
        std::string line; // empty: nothing logged
        size_t commandsOfA;
    } cases[] = {
        {"[A]\n\twait 1, 2 xyz", false, "Anim.txt : Error: Expected command or object tag [Line: 2; Column: 15]", 1},
        {"[A] wait 1, 2\r\n[B] xyz", false, "Anim.txt : Error: Expected command or object tag [Line: 2; Column: 1]", 1},
        {"[A] wait 1, 2\r\rwait 1, 2 [B", false, "Anim.txt : Error: Expected command or object tag [Line: 3; Column: 11]", 2},
        {"[A] wait 1,2\n  \t x", false, "Anim.txt : Error: Expected command or object tag [Line: 2; Column: 6]", 1},
        {"[A] wait 1, 2 goto a", false, "Anim.txt : Error: Expected command or object tag [Line: 1; Column: 15]", 1},
        {"[A] wait 1, 2 animation 1,", false, "Anim.txt : Error: Expected command or object tag [Line: 1; Column: 15]", 1},
        {"[A] wait 1, 2 wait 1, 2147483648", false, "Anim.txt : Error: Expected command or object tag [Line: 1; Column: 15]", 1},
        {"[A] wait 1, 2 a :", false, "Anim.txt : Error: Expected command or object tag [Line: 1; Column: 15]", 1},
        {"[A] wait -2147483648, +5 ", true, "", 1},
        {"[A] wait1,2", true, "", 1},
        {"[A] ANIMATION 0, 30 Chance_Select 1, WAIT 1,1 GoTo x: x:", true, "", 3},
        {"[A] animation 0,30,.5 animation 0,30,5. animation 0,30,-1e1,Door animation 0,30,1e", false,
         "Anim.txt : Error: Expected command or object tag [Line: 1; Column: 80]", 4},
        {"[Nobody] wait 1, 2", true, "", 0},
        {"wait 1, 2", false, "", 0},
        {"", false, "", 0},
        {" \t\r\n ", false, "", 0},
        {"[A]", false, "", 0},
        {"[A] xyz", false, "", 0},
        {"[A][B", false, "", 0},
        {"[] wait 1, 2", false, "", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.script);
        Entry(0).m_Commands.clear();
        m_Log.Clear();
        EXPECT_EQ(c.result, Parse(c.script));
        const std::vector<std::string> lines = m_Log.LinesStartingWith("Anim.txt");
        if (c.line.empty())
        {
            EXPECT_TRUE(lines.empty());
        }
        else
        {
            ASSERT_EQ(1u, lines.size());
            EXPECT_EQ(c.line, lines[0]);
        }
        EXPECT_EQ(c.commandsOfA, Entry(0).m_Commands.size());
    }
}

TEST_F(AnimationScriptTest, AHeaderNamedTwiceInABlockGetsTheCommandsTwice)
{
    ASSERT_TRUE(Parse("[A] [A] wait 1, 2"));
    EXPECT_EQ(2u, Entry(0).m_Commands.size());
}

TEST_F(AnimationScriptTest, ExactlyTheGivenBytesAreRead)
{
    const std::string text = "[A] wait 1, 2 [B] wait 3, 4";
    ObjectsAnimationScriptParser parser;
    EXPECT_TRUE(parser.Parse("Anim.txt", text.data(), 13, m_Map));
    EXPECT_EQ(1u, Entry(0).m_Commands.size());
    EXPECT_TRUE(Entry(1).m_Commands.empty());
    ObjectsAnimationScriptParser other;
    EXPECT_FALSE(other.Parse("Anim.txt", nullptr, 10, m_Map));
    EXPECT_FALSE(other.Parse("Anim.txt", text.data(), -5, m_Map));
}

TEST_F(AnimationScriptTest, MutatedScriptsGiveAResultOrTheMessage)
{
    const std::regex message(R"(Anim\.txt : Error: Expected command or object tag \[Line: \d+; Column: \d+\])");
    const std::string alphabet = "[]:,.-+eE \t\r\n0123456789AaBCwaitgoanimonchce_slet";
    std::mt19937 generator(20261214u);
    const auto started = std::chrono::steady_clock::now();
    int accepted = 0;
    for (int round = 0; round < 3000; ++round)
    {
        std::string text = kExample;
        const int mutations = 1 + static_cast<int>(generator() % 6);
        for (int m = 0; m < mutations; ++m)
        {
            const size_t at = generator() % (text.size() + 1);
            switch (generator() % 4)
            {
            case 0:
                text.insert(at, 1, alphabet[generator() % alphabet.size()]);
                break;
            case 1:
                if (at < text.size())
                    text.erase(at, 1 + generator() % 8);
                break;
            case 2:
                if (at < text.size())
                    text[at] = static_cast<char>(generator() % 256);
                break;
            default:
                text.insert(at, text.substr(generator() % text.size(), generator() % 16));
                break;
            }
        }
        for (CObjectAnimation& entry : m_Entries)
            entry.m_Commands.clear();
        m_Log.Clear();
        const bool result = Parse(text);
        const std::vector<std::string> lines = m_Log.LinesStartingWith("Anim.txt");
        ASSERT_LE(lines.size(), 1u) << text;
        if (result)
        {
            ++accepted;
            EXPECT_TRUE(lines.empty()) << text;
        }
        else if (!lines.empty())
        {
            EXPECT_TRUE(std::regex_match(lines[0], message)) << lines[0];
        }
        // What was read runs.
        Activate();
        Frame();
    }
    EXPECT_GT(accepted, 0);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(60));
}
