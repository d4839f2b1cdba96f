/*
 * Checks the Tools helpers that search a transform tree, wrap a texture as a sprite, parse
 * optional text and turn world positions into angles or UI coordinates. Where objects are needed,
 * the test builds them in the fixture's world and passes their transforms in. The error log is
 * part of what is checked: a fallback such as 0 or null can be silent or logged, and only the log
 * tells the two apart.
 */
#include "framework/tools.h"

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/camera.h"
#include "platform/canvas.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;

// Has no behaviour of its own; it exists to be looked up by type.
class Marker : public engine::Cloneable<Marker> {};

class ToolsTest : public testing_support::EngineFixture {};

TEST_F(ToolsTest, FindRecursivelySearchesDepthFirstInChildOrder) {
    GameObject* root = World().CreateObject("Root");
    GameObject* first = root->AddChild("A");
    GameObject* deep = first->AddChild("B")->AddChild("Target");
    root->AddChild("Target");  // shallower, but in a later subtree
    first->AddChild("Target");
    // Three nodes are called Target. The search goes through A into B before it reaches A's second
    // child or Root's, so the deepest one wins; a breadth-first search would return the shallow
    // one.
    EXPECT_EQ(Tools::FindRecursively(root->GetTransform(), "Target"), deep->GetTransform());
    // The starting node is itself a candidate.
    EXPECT_EQ(Tools::FindRecursively(root->GetTransform(), "Root"), root->GetTransform());
    // Names are compared with case.
    EXPECT_EQ(Tools::FindRecursively(root->GetTransform(), "target"), nullptr);
    EXPECT_EQ(Tools::FindRecursively(nullptr, "Root"), nullptr);
}

TEST_F(ToolsTest, FindBehaviourComplainsOnlyAboutAFoundNodeWithoutIt) {
    GameObject* root = World().CreateObject("Root");
    Marker* marker = root->AddChild("Has")->AddComponent<Marker>();
    root->AddChild("Lacks");
    EXPECT_EQ(Tools::FindBehaviour<Marker>(root->GetTransform(), "Has"), marker);
    EXPECT_EQ(Tools::FindBehaviour<Marker>(root->GetTransform(), "Missing"), nullptr);
    // A missing node gives a silent null. This has to be checked before the Lacks lookup adds its
    // line.
    EXPECT_TRUE(Engine().LogLines().Errors().empty());
    EXPECT_EQ(Tools::FindBehaviour<Marker>(root->GetTransform(), "Lacks"), nullptr);
    EXPECT_EQ(Engine().LogLines().Errors(), (std::vector<std::string>{"Lacks is not has component "}));
}

TEST_F(ToolsTest, ToSpriteCoversTheWholeTexture) {
    auto texture = std::make_shared<engine::Texture>();
    texture->width = 64;
    texture->height = 32;
    const auto sprite = Tools::ToSprite(texture);
    EXPECT_EQ(sprite->texture, texture);
    // The rect is in pixels, but the pivot is a fraction of it: 0.5, 0.5 stands for the centre at
    // 32, 16.
    EXPECT_EQ(sprite->rect, glm::vec4(0, 0, 64, 32));
    EXPECT_EQ(sprite->pivot, glm::vec2(0.5f, 0.5f));
}

TEST_F(ToolsTest, TextConversionsAreLenient) {
    struct IntCase {
        std::optional<std::string_view> text;
        int expected;
    };
    // Plain digits are accepted, with leading zeros or a trailing newline. A sign, a point or a
    // leading blank turns the whole text into 0, with no partial result such as 4 for "4.2".
    // 2147483647 is the largest 32-bit int and still fits.
    const std::vector<IntCase> ints = {{"0042", 42},
                                       {"-5", 0},
                                       {"4.2", 0},
                                       {"", 0},
                                       {std::nullopt, 0},
                                       {" 7", 0},
                                       {"2147483647", 2147483647},
                                       {"7\n", 7}};
    for (const IntCase& c : ints)
        EXPECT_EQ(Tools::Str2Int(c.text), c.expected) << c.text.value_or("<absent>");
    // Malformed text is silent, unlike the overflow tried next, so the order of these checks
    // matters.
    EXPECT_TRUE(Engine().LogLines().Errors().empty());
    EXPECT_EQ(Tools::Str2Int("2147483648"), 0);  // out of range: a failure, logged
    EXPECT_EQ(Engine().LogLines().Errors().size(), 1u);

    EXPECT_TRUE(Tools::IsNumber("123"));
    EXPECT_FALSE(Tools::IsNumber(""));
    EXPECT_FALSE(Tools::IsNumber("12a"));

    EXPECT_FLOAT_EQ(Tools::Str2Float("4.25"), 4.25f);
    // Unlike Str2Int, the float conversion takes a sign and an exponent.
    EXPECT_FLOAT_EQ(Tools::Str2Float("-1e3"), -1000.0f);
    EXPECT_FLOAT_EQ(Tools::Str2Float(""), 0.0f);
    EXPECT_FLOAT_EQ(Tools::Str2Float(std::nullopt), 0.0f);
    // The overflow line from above is still in the log; clearing it lets the count below cover
    // "abc" alone.
    Engine().LogLines().Clear();
    EXPECT_FLOAT_EQ(Tools::Str2Float("abc"), 0.0f);
    EXPECT_EQ(Engine().LogLines().Errors().size(), 1u);

    // 1, yes and true are accepted in any letter case. The text has to match whole and is not
    // trimmed, so "truth" and " true" are false.
    for (const char* yes : {"1", "YES", "True", "true", "yEs"})
        EXPECT_TRUE(Tools::Str2Boolean(yes)) << yes;
    for (const char* no : {"0", "no", "", "truth", " true"})
        EXPECT_FALSE(Tools::Str2Boolean(no)) << no;
    EXPECT_FALSE(Tools::Str2Boolean(std::nullopt));
}

// The results match atan2 of from minus to, using x and y and ignoring z. From {1, -1} to the
// origin that is atan2(-1, 1) = -45, so angles are signed; the direction runs from the second
// point towards the first.
TEST_F(ToolsTest, Angle360IsThePlanarDirectionInDegrees) {
    struct Case {
        glm::vec3 from, to;
        float expected;
    };
    const std::vector<Case> cases = {
        {{1, 1, 5}, {0, 0, 0}, 45.0f}, {{1, -1, -3}, {0, 0, 0}, -45.0f}, {{-1, 0, 0}, {0, 0, 0}, 180.0f},
        {{3, 2, 0}, {2, 2, 9}, 0.0f},  {{0, 5, 0}, {0, 3, 0}, 90.0f},    {{-1, -1, 0}, {0, 0, 0}, -135.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Tools::angle_360(c.from, c.to), c.expected, 1e-4f);
}

TEST_F(ToolsTest, WorldToUIMeasuresFromTheScreenCentreInReferenceUnits) {
    GameObject* ui = World().CreateObject("UGUI")->AddChild("UIRoot");
    ui->AddComponent<engine::Canvas>();
    // WorldToUI is not handed this canvas but finds it, and the reference resolution sets the size
    // of its UI units.
    ui->AddComponent<engine::CanvasScaler>()->referenceResolution = {1080, 1920};
    GameObject* camObject = World().CreateObject("Camera");
    camObject->GetTransform()->SetPosition({0, 0, -10});
    auto* cam = camObject->AddComponent<engine::Camera>();

    const glm::vec3 centre = Tools::WorldToUI(cam, {0, 0, 0});
    EXPECT_NEAR(centre.x, 0.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-3f);
    const glm::vec3 topRight = Tools::WorldToUI(cam, cam->ViewportToWorldPoint({1, 1, 10}));
    // The viewport corner lies half the reference size from the centre: 1080 / 2 = 540 and 1920 /
    // 2 = 960. Depth is dropped, so z is exactly 0.
    EXPECT_NEAR(topRight.x, 540.0f, 1e-2f);
    EXPECT_NEAR(topRight.y, 960.0f, 1e-2f);
    EXPECT_EQ(topRight.z, 0.0f);

    ui->SetActive(false);  // an inactive UIRoot is not found: logged, zero
    // Zero is also the right answer for this point when the canvas is found, so the error line is
    // what shows that the lookup failed.
    EXPECT_EQ(Tools::WorldToUI(cam, {0, 0, 0}), glm::vec3(0.0f));
    EXPECT_FALSE(Engine().LogLines().Errors().empty());
}

}  // namespace
