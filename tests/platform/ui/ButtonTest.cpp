#include <gtest/gtest.h>

#include <string>

#include "platform/app/PlatformComponents.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameLoop.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiInput.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

/// Stands for a game controller with button handlers.
class Table : public Component {
public:
    // The tests tell a click by these counters alone, one for each handler, so a call that goes to
    // the wrong handler shows too.
    int spins = 0, bets = 0;
    void FUN_BTN_SPIN() { ++spins; }
    void Fun_BTN_BET() { ++bets; }
};

// A canvas with a spin button at (0, -300) of 200 × 80, a bet button at (0, 0) and a cover
// that takes presses over the right half of the bet button.
constexpr const char* kTable = R"({"name": "Table",
  "components": [{"type": "Table"}, {"type": "Canvas"}],
  "children": [
    {"name": "Spin", "position": [0, -300],
     "components": [{"type": "RectTransform", "Size": [200, 80]}, {"type": "Image"},
                    {"type": "Button", "PressedColor": [0.5, 0.5, 0.5, 1], "Keys": ["Space"],
                     "OnClick": {"target": {"ref": ""}, "component": "Table",
                                 "method": "FUN_BTN_SPIN"}}],
     "children": [{"name": "Caption",
                   "components": [{"type": "RectTransform", "Size": [200, 80]},
                                  {"type": "Text", "Text": "SPIN"}]}]},
    {"name": "Bet", "position": [0, 0],
     "components": [{"type": "RectTransform", "Size": [200, 80]}, {"type": "Image"},
                    {"type": "Button", "Keys": ["B", "Up"],
                     "OnClick": {"target": {"ref": ""}, "component": "Table",
                                 "method": "Fun_BTN_BET"}}]},
    {"name": "Cover", "position": [100, 0],
     "components": [{"type": "RectTransform", "Size": [100, 80]}, {"type": "Image"}]}]})";

class ButtonTest : public ::testing::Test {
protected:
    // Types and handlers must be registered before a template is instantiated, since the JSON
    // refers to both by name. The names given here have to match the strings in kTable exactly,
    // including their differing case. The file name without its extension is what Load asks the
    // scene for.
    ButtonTest() {
        RegisterPlatformComponents(registry);
        registry.Register<Table>("Table")
            .Method("FUN_BTN_SPIN", &Table::FUN_BTN_SPIN)
            .Method("Fun_BTN_BET", &Table::Fun_BTN_BET);
        dir.Write("Table.json", kTable);
    }

    // Instantiates the template, runs one step and returns the controller on its root. The check
    // is an EXPECT because gtest's ASSERT macros cannot be used in a function that returns a
    // value; on failure it prints the captured errors.
    Table& Load() {
        GameObject* root = scene.Instantiate("Table");
        EXPECT_NE(root, nullptr) << log.Text(Log::Level::Error);
        loop.RunSteps(1);
        return *root->GetComponent<Table>();
    }
    // Takes two positions so that a test can press in one place and release in another.
    void Click(Vec2 down, Vec2 up) {
        input.PointerDown(down);
        input.PointerUp(up);
    }

    ComponentRegistry registry;
    TempDir dir;
    LogCapture log;
    // Its initializer reads the path of dir and refers to registry, so both must stay declared
    // above it. Members are destroyed in reverse order, so the scene also goes before the
    // directory it loads from.
    Scene scene{registry, SceneSettings{.resourcesDir = dir.Path().string()}};
    GameLoop loop{scene};
    UiInput input{scene};
};

TEST_F(ButtonTest, PressAndReleaseOverTheButtonCallsItsHandlerOnce) {
    Table& table = Load();
    GameObject& spin = *scene.FindRoot("Table")->Find("Spin");
    Graphic& face = *spin.GetComponent<Graphic>();

    // The press lands on the caption, a child of the button: it reaches the button.
    input.PointerDown({-90, -280});
    EXPECT_TRUE(spin.GetComponent<Button>()->IsPressed());
    EXPECT_EQ(face.Tint(), (Color{0.5f, 0.5f, 0.5f, 1}));
    // The handler belongs to the release; the press only changes the tint.
    EXPECT_EQ(table.spins, 0);
    // The button spans x -100 to 100 and y -340 to -260, so this is a different point but still
    // over it.
    input.PointerUp({90, -320});
    EXPECT_EQ(table.spins, 1);
    EXPECT_EQ(table.bets, 0);
    EXPECT_EQ(face.Tint(), Color{});
}

TEST_F(ButtonTest, PressesThatDoNotClick) {
    Table& table = Load();
    GameObject& root = *scene.FindRoot("Table");
    // The spin button ends at x = 100 and y = -260, so 101 is just past its edge and y = -200
    // falls in the gap below the bet button. The cover spans x 50 to 150, so a press at x = 60
    // meets it before the bet button.
    struct Case {
        const char* what;
        Vec2 down, up;
    } cases[] = {
        {"released outside", {0, -300}, {0, -200}},
        {"pressed outside, released over", {0, -200}, {0, -300}},
        {"just outside the edge", {101, -300}, {101, -300}},
        {"under a graphic in front", {60, 0}, {60, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Click(c.down, c.up);
        EXPECT_EQ(table.spins + table.bets, 0);
    }
    // Shows that the cover, and not a broken button, stopped the last case.
    Click({-60, 0}, {-60, 0});  // the uncovered half of the bet button
    EXPECT_EQ(table.bets, 1);

    root.Find("Spin")->SetActive(false);
    Click({0, -300}, {0, -300});
    // Active again before Interactable is cleared, so that each of the two clicks has a single
    // reason to fail.
    root.Find("Spin")->SetActive(true);
    root.Find("Spin")->GetComponent<Button>()->Interactable = false;
    Click({0, -300}, {0, -300});
    EXPECT_EQ(table.spins, 0);
}

TEST_F(ButtonTest, AButtonWhoseObjectGoesWhilePressedIsNotClicked) {
    Table& table = Load();
    input.PointerDown({0, -300});
    scene.Destroy(*scene.FindRoot("Table")->Find("Spin"));
    // The object is destroyed and a step is run between press and release, so the input must not
    // use the button it noted at the press.
    loop.RunSteps(1);
    input.PointerUp({0, -300});
    EXPECT_EQ(table.spins, 0);
}

TEST_F(ButtonTest, AHandlerWhoseTargetIsGoneDoesNothing) {
    // The controller sits on an object of its own here, so it can be destroyed while the button
    // that refers to it lives on.
    dir.Write("Split.json", R"({"name": "Split", "components": [{"type": "Canvas"}],
      "children": [
        {"name": "Controller", "components": [{"type": "Table"}]},
        {"name": "Spin", "components": [
          {"type": "RectTransform"}, {"type": "Image"},
          {"type": "Button", "OnClick": {"target": {"ref": "Controller"}, "component": "Table",
                                         "method": "FUN_BTN_SPIN"}}]}]})");
    GameObject* root = scene.Instantiate("Split");
    ASSERT_NE(root, nullptr) << log.Text(Log::Level::Error);
    Button& button = *root->Find("Spin")->GetComponent<Button>();
    scene.Destroy(*root->Find("Controller"));
    loop.RunSteps(1);
    button.OnClick();  // must not reach the deleted component (ASan watches)
    // The root and the button's object are left.
    EXPECT_EQ(scene.ObjectCount(), 2u);
}

// One faulty binding: onClick is JSON pasted into a template as it stands, and message is a part
// of the error it must cause. The name becomes part of the test's name, so it has to be unique and
// made of letters, digits and underscores.
struct BadBinding {
    const char* name;
    const char* onClick;
    const char* message;
};

class BadBindingTest : public ButtonTest, public ::testing::WithParamInterface<BadBinding> {};

TEST_P(BadBindingTest, IsAnErrorWhenTheTemplateLoads) {
    dir.Write("Bad.json", std::string(R"({"name": "Bad", "components": [{"type": "Table"}],
      "children": [{"name": "Btn", "components": [{"type": "Button", "OnClick": )") +
                              GetParam().onClick + "}]}]}");
    const size_t before = scene.ObjectCount();
    EXPECT_EQ(scene.Instantiate("Bad"), nullptr);
    // A failed load must leave no half-built objects behind.
    EXPECT_EQ(scene.ObjectCount(), before);
    // The error has to name the file, the field and the reason, so that a template's author can
    // find the mistake.
    const std::string errors = log.Text(Log::Level::Error);
    EXPECT_NE(errors.find("Bad.json"), std::string::npos) << errors;
    EXPECT_NE(errors.find("field 'OnClick'"), std::string::npos) << errors;
    EXPECT_NE(errors.find(GetParam().message), std::string::npos) << errors;
}

// Only the root of the template has a Table. The third case therefore finds its target 'Btn' but
// not the component on it.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadBindingTest,
    ::testing::Values(
        BadBinding{"missing_handler",
                   R"({"target": {"ref": ""}, "component": "Table", "method": "FUN_BTN_SPIM"})",
                   "'Table' has no handler 'FUN_BTN_SPIM'"},
        BadBinding{"unknown_component",
                   R"({"target": {"ref": ""}, "component": "Tabel", "method": "FUN_BTN_SPIN"})",
                   "unknown component type 'Tabel'"},
        BadBinding{"target_without_the_component",
                   R"({"target": {"ref": "Btn"}, "component": "Table", "method": "FUN_BTN_SPIN"})",
                   "object 'Btn' has no 'Table'"},
        BadBinding{"no_method_key", R"({"target": {"ref": ""}, "component": "Table"})",
                   "missing key 'method'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonTest, KeysClickOnlyButtonsThatAClickCouldReach) {
    Table& table = Load();
    // The result tells whether a button took the key. Up is the second key of the bet button,
    // which is reachable although the cover hides part of it.
    EXPECT_TRUE(input.KeyDown("Space"));
    EXPECT_TRUE(input.KeyDown("Up"));
    EXPECT_FALSE(input.KeyDown("Escape"));
    EXPECT_EQ(table.spins, 1);
    EXPECT_EQ(table.bets, 1);

    // A panel over the whole screen (a message box's backdrop) keeps keys from what lies below.
    GameObject& backdrop = scene.CreateObject("Backdrop", scene.FindRoot("Table"));
    // Being the canvas's newest child, it lies in front of both buttons, and 640 × 960 covers them
    // whole.
    backdrop.AddComponent<RectTransform>().Size = {640, 960};
    backdrop.AddComponent<Image>();
    EXPECT_FALSE(input.KeyDown("Space"));
    backdrop.SetActive(false);
    scene.FindRoot("Table")->Find("Spin")->SetActive(false);
    EXPECT_FALSE(input.KeyDown("Space"));
    // With the backdrop inactive, B gets through again, so the refusal of Space just before is due
    // to the inactive spin button alone.
    EXPECT_TRUE(input.KeyDown("B"));
    EXPECT_EQ(table.spins, 1);
    EXPECT_EQ(table.bets, 2);
}

}  // namespace
