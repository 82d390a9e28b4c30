#include "InteractionTest.h"

#include <Common/CameraInteraction/JsonValues.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>

namespace
{
std::map<int32_t, std::string> NamesById(const CameraInteractionController& controller)
{
    std::map<int32_t, std::string> names;
    for (const auto& [id, object] : controller.GetObjects())
        names[id] = object->GetName();
    return names;
}
}

using Names = std::map<int32_t, std::string>;

TEST_F(InteractionTest, ObjectMembersLoadInNameOrderAndElementsWithoutNameUseUpTheirIds)
{
    WriteText("first.json", R"({"b": {"name": "B"}, "a": {"name": "A"}, "c": {}})");
    WriteText("second.json", R"([{"name": "D"}, 5, null, {"name": "E"}])");
    Start({"first.json", "second.json"});
    EXPECT_EQ(NamesById(Controller()), (Names{{1, "A"}, {2, "B"}, {4, "D"}, {7, "E"}}));
}

TEST_F(InteractionTest, AFileThatDoesNotParseIsLoggedAndTheOthersLoadWithIdsContinuing)
{
    WriteText("one.json", R"([{"name": "One"}, {"name": "Two"}])");
    WriteText("two.json", R"([{"name": "Lost"}, )");
    WriteText("three.json", R"({"name": "Three"})");
    WriteText("four.json", R"([{"name": "Four"}])");
    Start({"one.json", "two.json", "three.json", "four.json", "missing.json"});
    EXPECT_EQ(NamesById(Controller()), (Names{{1, "One"}, {2, "Two"}, {4, "Four"}}))
        << "a lone object is one element whose members are no objects";
    const std::vector<std::string>& lines = Log().Lines();
    const auto error = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("Error while parsing JSON:") != std::string::npos;
    });
    ASSERT_NE(error, lines.end());
    ASSERT_NE(error + 1, lines.end());
    EXPECT_NE(error[1].find("parse error"), std::string::npos) << error[1];
}

TEST_F(InteractionTest, AnElementWithABadPatternOrANameThatIsNoStringIsDroppedAlone)
{
    StartWith(R"([
        {"name": "BadPattern", "triggers": [{"type": "CameraNameTrigger", "camera": "Camera_(["}]},
        {"name": 7},
        {"name": "Kept", "triggers": [{"type": "CameraNameTrigger", "camera": "Camera_0[1-3]"}]}
    ])");
    EXPECT_EQ(NamesById(Controller()), (Names{{3, "Kept"}}));
    EXPECT_EQ(Log().LinesStartingWith("Interaction file test.json: element 1 dropped").size(), 1u);
    EXPECT_EQ(Log().LinesStartingWith("Interaction file test.json: element 2 dropped").size(), 1u);
}

TEST_F(InteractionTest, ElementsTooDeepToBuildOnTheStackAreDroppedAlone)
{
    // Each would overflow the stack while it is built: a camera pattern of
    // 100000 characters, actions nested 100000 deep, and a group of ShowRandom
    // that is an array nested as deep (which holds no name, so the rest loads).
    const int depth = 100000;
    std::string nested;
    for (int i = 0; i < depth; ++i)
        nested += R"({"type": "ComplexAction", "actions": [)";
    nested += R"({"type": "ChangeCamera"})";
    for (int i = 0; i < depth; ++i)
        nested += "]}";
    const std::string deepArray = std::string(depth, '[') + std::string(depth, ']');
    StartWith(R"([{"name": "LongPattern", "triggers": [{"type": "CameraNameTrigger", "camera": ")" +
              std::string(depth, 'a') + R"("}]}, {"name": "Nested", "action": )" + nested +
              R"(}, {"name": "Groups", "action": {"type": "ShowRandom", "objects": ["A", )" + deepArray +
              R"(]}}, {"name": "Kept", "action": {"type": "ComplexAction", "actions": [{"type": "ComplexAction"}]}}])");
    EXPECT_EQ(NamesById(Controller()), (Names{{3, "Groups"}, {4, "Kept"}}));
    EXPECT_EQ(Log().LinesStartingWith("Interaction file test.json: element 1 dropped").size(), 1u);
    EXPECT_EQ(Log().LinesStartingWith("Interaction file test.json: element 2 dropped").size(), 1u);
}

TEST(InteractionValuesTest, WholeNumbersBeyondThirtyTwoBitsClampInsteadOfWrapping)
{
    constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
    constexpr int32_t kLeast = std::numeric_limits<int32_t>::min();
    const struct
    {
        const char* value;
        int32_t read;
    } cases[] = {
        {"12", 12},
        {"-7.9", -7},
        {"4294967306", kMost},
        {"-4294967306", kLeast},
        {"18446744073709551615", kMost},
        {"2.5e10", kMost},
        {"-2.5e10", kLeast},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        const nlohmann::json object = nlohmann::json::parse(std::string(R"({"start": )") + c.value + "}");
        int32_t read = 0;
        EXPECT_TRUE(CameraInteractionSystem::ReadInt(object, "start", read));
        EXPECT_EQ(read, c.read);
    }
}
