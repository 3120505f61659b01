/*
 * Writes small JSON templates into a temporary folder, has a scene instantiate them, and checks
 * the objects, components and logged errors that come out. The fixture ties the pieces together:
 * components are registered under the names the JSON uses, and the scene is given the folder as
 * its resources directory, so a test must write its files before it instantiates them. Valid
 * templates are checked for bound fields, references, includes and nesting depth. Broken ones run
 * as parameter lists through a single test body, which expects a null result, an unchanged object
 * count and an error naming where the fault lies.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/app/PlatformComponents.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateLibrary.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

// Gathers bound members of different types in one component, so that a single template can
// exercise them together. The numbers start at 0, the flag at false and the references at null,
// and the table template below gives each of these something else, so a field left unbound shows
// up there.
class Mover : public Component {
public:
    int32_t Speed = 0;
    int64_t Credit = 0;
    float Gravity = 0;
    bool Enabled = false;
    std::string Label;
    Vec3 Offset;
    Color Tint;
    GameObject* Target = nullptr;
    Mover* Peer = nullptr;
    std::array<int32_t, 3> Steps = {};
    std::vector<GameObject*> Items;
    // What Speed held when Awake ran. The start value of -1 keeps two failures apart: -1 means
    // Awake has not run, while 0 would mean it ran before Speed was bound. It is not registered as
    // a field, so a template cannot set it.
    int awakeSeenSpeed = -1;

    void Awake() override { awakeSeenSpeed = Speed; }
};

class Marker : public Component {};

/// `levels` objects named "c", each the only child of the one before.
std::string Nested(int levels) {
    // Built by two loops and not by recursion, so thousands of levels cost no stack here. Both
    // loops run levels - 1 times, around one innermost object without children: Nested(1) is
    // {"name": "c"}, and Nested(2) is {"name": "c", "children": [{"name": "c"}]}.
    std::string text;
    for (int i = 1; i < levels; ++i) text += R"({"name": "c", "children": [)";
    text += R"({"name": "c"})";
    for (int i = 1; i < levels; ++i) text += "]}";
    return text;
}

/// The path of the object `levels` levels of "c" below `root`.
std::string PathDown(std::string root, int levels) {
    // PathDown("X", 2) gives "X/c/c", the form in which error messages name an object. The names
    // match those Nested produces.
    for (int i = 0; i < levels; ++i) root += "/c";
    return root;
}

// The limit is read from kMaxDepth, so the expected messages follow when it changes.
const std::string kTooDeep =
    "children nested deeper than " + std::to_string(TemplateLibrary::kMaxDepth) + " levels";

/// Templates Prefabs/Link1 to Prefabs/Link<count>, each including the next as its child, and a
/// last one without children.
std::vector<std::pair<std::string, std::string>> Links(int count) {
    // Links(2) gives three files: Link1 includes Link2, Link2 includes Link3, and Link3 ends the
    // chain. The include path is written without ".json", while the file name carries it.
    std::vector<std::pair<std::string, std::string>> files;
    for (int i = 1; i <= count; ++i) {
        files.emplace_back(
            "Prefabs/Link" + std::to_string(i) + ".json",
            R"({"name": "L", "children": [{"name": "Next", "template": "Prefabs/Link)" +
                std::to_string(i + 1) + R"("}]})");
    }
    files.emplace_back("Prefabs/Link" + std::to_string(count + 1) + ".json", R"({"name": "L"})");
    return files;
}

// Every test gets its own registry, folder and scene, so templates cached or objects created by
// one test cannot reach another.
class TemplateTest : public ::testing::Test {
protected:
    TemplateTest() {
        RegisterPlatformComponents(registry);
        // The names given here are the keys a template must use. A key not in this list, such as
        // the "Sped" used below, is reported as an unknown field.
        registry.Register<Mover>("Mover")
            .Field("Speed", &Mover::Speed)
            .Field("Credit", &Mover::Credit)
            .Field("Gravity", &Mover::Gravity)
            .Field("Enabled", &Mover::Enabled)
            .Field("Label", &Mover::Label)
            .Field("Offset", &Mover::Offset)
            .Field("Tint", &Mover::Tint)
            .Field("Target", &Mover::Target)
            .Field("Peer", &Mover::Peer)
            .Field("Steps", &Mover::Steps)
            .Field("Items", &Mover::Items);
        registry.Register<Marker>("Marker");
    }

    // Order matters: the scene is built from the registry and the folder, so both must be declared
    // before it. Members are destroyed in reverse, so the scene goes first, while the other two
    // still exist.
    ComponentRegistry registry;
    TempDir dir;
    Scene scene{registry, SceneSettings{.resourcesDir = dir.Path().string()}};
};

// The references are paths from the table down, without its own name: "Board/Launcher" is a
// grandchild and "" is the table itself. The component stands in the JSON ahead of the children it
// refers to, so references can only be resolved once the whole tree is known.
TEST_F(TemplateTest, BuildsTreeBindsFieldsAndResolvesReferences) {
    dir.Write("Prefabs/Table.json", R"({
        "name": "Table", "tag": "Board", "position": [0, 100],
        "components": [{"type": "Mover", "Speed": 7, "Credit": 5000000000, "Gravity": -9.5,
                        "Enabled": true, "Label": "荔枝", "Offset": [1, 2, 3], "Tint": "#FF000080",
                        "Target": {"ref": "Board/Launcher"}, "Peer": {"ref": "Board/Launcher"},
                        "Steps": [1, 2, 3], "Items": [{"ref": ""}, null, {"ref": "Board"}]}],
        "children": [
            {"name": "Board", "scale": [2, 2], "children": [
                {"name": "Launcher", "position": [10, 0, 0], "rotation": 45, "active": false,
                 "components": [{"type": "Mover", "Speed": 1}, {"type": "Marker"}]}]}]
    })");
    GameObject* table = scene.Instantiate("Prefabs/Table");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(scene.ObjectCount(), 3u);
    EXPECT_EQ(table->Tag(), "Board");
    GameObject* launcher = table->Find("Board/Launcher");
    ASSERT_NE(launcher, nullptr);
    EXPECT_FALSE(launcher->ActiveSelf());
    EXPECT_FLOAT_EQ(launcher->LocalRotationZ(), 45);
    // The board's scale of 2 doubles the launcher's local x of 10, and the table adds 0 to x and
    // 100 to y. The launcher's own rotation does not move its origin.
    EXPECT_FLOAT_EQ(launcher->Position().x, 20);
    EXPECT_FLOAT_EQ(launcher->Position().y, 100);

    const Mover& m = *table->GetComponent<Mover>();
    EXPECT_EQ(m.awakeSeenSpeed, 7);  // fields and references are in place before Awake
    // 5000000000 does not fit in 32 bits, so a value passed through a 32-bit integer on the way
    // would fail here.
    EXPECT_EQ(m.Credit, 5000000000);
    EXPECT_FLOAT_EQ(m.Gravity, -9.5f);
    EXPECT_TRUE(m.Enabled);
    EXPECT_EQ(m.Label, "荔枝");
    EXPECT_EQ(m.Offset, (Vec3{1, 2, 3}));
    // The last two hex digits of #FF000080 are the alpha: 0x80 is 128 of 255, about 0.502.
    EXPECT_NEAR(m.Tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(m.Target, launcher);
    // The reference names an object, but the field points to a component, so it is bound to the
    // Mover found on that object.
    EXPECT_EQ(m.Peer, launcher->GetComponent<Mover>());
    EXPECT_EQ(m.Steps, (std::array<int32_t, 3>{1, 2, 3}));
    // A null entry keeps its slot in the list, so the entries after it do not shift.
    EXPECT_EQ(m.Items, (std::vector<GameObject*>{table, nullptr, table->Find("Board")}));
    // The launcher is inactive, so its components have not awoken.
    EXPECT_EQ(launcher->GetComponent<Mover>()->awakeSeenSpeed, -1);

    // A second copy comes from the cached template and is independent of the first.
    GameObject* second = scene.Instantiate("Prefabs/Table", table);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Parent(), table);
    EXPECT_EQ(second->GetComponent<Mover>()->Target, second->Find("Board/Launcher"));
}

// The including entry's name, position, tag and active flag apply to the root of the copy, and
// what the entry leaves out comes from the included template: Cell0 keeps the tag "Reel", Cell1
// takes "Other". The board's references use the new names and can reach inside a copy, as
// "Cell0/Strip" does.
TEST_F(TemplateTest, IncludesAnotherTemplateRenamedAndPlaced) {
    dir.Write("Prefabs/Cell.json", R"({
        "name": "Cell", "tag": "Reel",
        "components": [{"type": "Mover", "Speed": 3, "Target": {"ref": "Strip"}}],
        "children": [{"name": "Strip", "position": [0, -72]}]})");
    dir.Write("Prefabs/Board.json", R"({
        "name": "Board",
        "components": [{"type": "Mover", "Items": [{"ref": "Cell0/Strip"}, {"ref": "Cell1"}]}],
        "children": [
            {"name": "Cell0", "template": "Prefabs/Cell", "position": [10, 20]},
            {"name": "Cell1", "template": "Prefabs/Cell", "position": [94, 20], "tag": "Other",
             "active": false}]})");
    GameObject* board = scene.Instantiate("Prefabs/Board");
    ASSERT_NE(board, nullptr);
    // The board, two cells and a strip in each cell.
    EXPECT_EQ(scene.ObjectCount(), 5u);
    GameObject* cell0 = board->Find("Cell0");
    GameObject* cell1 = board->Find("Cell1");
    ASSERT_TRUE(cell0 && cell1);
    EXPECT_EQ(cell0->Tag(), "Reel");
    EXPECT_EQ(cell1->Tag(), "Other");
    EXPECT_FALSE(cell1->ActiveSelf());
    EXPECT_EQ(cell1->LocalPosition(), (Vec3{94, 20, 0}));
    // Each copy's own references point into that copy.
    EXPECT_EQ(cell0->GetComponent<Mover>()->Target, cell0->Find("Strip"));
    EXPECT_EQ(cell1->GetComponent<Mover>()->Target, cell1->Find("Strip"));
    EXPECT_EQ(cell0->GetComponent<Mover>()->awakeSeenSpeed, 3);
    EXPECT_EQ(board->GetComponent<Mover>()->Items,
              (std::vector<GameObject*>{cell0->Find("Strip"), cell1}));
}

// The root does not count as a level. In Direct the nested objects hang below X, giving exactly
// the limit. In Outer the root of Deep becomes "In" and is itself level 1, so the same text again
// ends at the limit: depth is counted across the include and does not start afresh in the included
// file.
TEST_F(TemplateTest, ChildrenNestDownToTheLimitDirectlyAndThroughIncludes) {
    const int limit = TemplateLibrary::kMaxDepth;
    dir.Write("Prefabs/Direct.json", R"({"name": "X", "children": [)" + Nested(limit) + "]}");
    dir.Write("Prefabs/Deep.json", Nested(limit));
    dir.Write("Prefabs/Outer.json",
              R"({"name": "X", "children": [{"name": "In", "template": "Prefabs/Deep"}]})");
    for (const char* path : {"Prefabs/Direct", "Prefabs/Outer"}) {
        SCOPED_TRACE(path);
        LogCapture log;
        GameObject* made = scene.Instantiate(path);
        ASSERT_NE(made, nullptr) << log.Text(Log::Level::Error);
        const GameObject* deepest = made;
        int levels = 0;
        // Each object in these templates has at most one child, so following the first child
        // reaches the deepest object, and the steps taken are the levels below the root.
        for (; !deepest->Children().empty(); ++levels) deepest = deepest->Children().front();
        EXPECT_EQ(levels, limit);
    }
}

// In Outer the sound child "Fine" comes before the broken include, yet the count must stay 0, so a
// fault found late must not leave earlier objects behind. The message runs from the including file
// and object to the included file and its fault. In Grown even an empty "children" list beside
// "template" is refused.
TEST_F(TemplateTest, FaultInAnIncludedTemplateCreatesNothing) {
    dir.Write("Prefabs/Bad.json", R"({"name": "Bad", "components": [{"type": "Mover", "Sped": 1}]})");
    dir.Write("Prefabs/Outer.json", R"({"name": "Outer", "children": [
        {"name": "Fine"}, {"name": "Inner", "template": "Prefabs/Bad"}]})");
    dir.Write("Prefabs/Loop.json", R"({"name": "Loop", "children": [
        {"name": "Again", "template": "Prefabs/Loop"}]})");
    dir.Write("Prefabs/Fine.json", R"({"name": "Fine"})");
    dir.Write("Prefabs/Grown.json", R"({"name": "Grown", "children": [
        {"name": "Cell", "template": "Prefabs/Fine", "children": []}]})");
    const struct {
        const char* path;
        const char* expected;
    } cases[] = {
        {"Prefabs/Outer",
         "Prefabs/Outer.json: object 'Outer/Inner', key 'template': Prefabs/Bad.json: object "
         "'Bad', component 'Mover', field 'Sped': unknown field"},
        {"Prefabs/Loop", "Prefabs/Loop.json: includes itself"},
        {"Prefabs/Grown", "an included template cannot be given children"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        LogCapture log;
        EXPECT_EQ(scene.Instantiate(c.path), nullptr);
        EXPECT_EQ(scene.ObjectCount(), 0u);
        EXPECT_NE(log.Text(Log::Level::Error).find(c.expected), std::string::npos)
            << log.Text(Log::Level::Error);
    }
}

// One template that must be refused. `what` also becomes part of the test's name, so within one
// list it must be unique and made only of letters, digits and spaces.
struct BrokenTemplate {
    std::string what;
    std::optional<std::string> text;  // none: no file at all
    // Matched as a part of the logged text, so it can hold just the end of a longer message.
    std::string expected;
    /// Other templates it includes: file and text.
    std::vector<std::pair<std::string, std::string>> included = {};
    // GoogleTest finds this by argument-dependent lookup and shows the case by its short text,
    // which matters when a template is thousands of levels long.
    friend void PrintTo(const BrokenTemplate& c, std::ostream* out) { *out << c.what; }
};

class TemplateErrorTest : public TemplateTest, public ::testing::WithParamInterface<BrokenTemplate> {};

// The object made beforehand brings the count to 1, so the check after the failure catches both
// leftovers of the broken template and the loss of what was already in the scene.
// Prefabs/Broken.json must be named even when the fault lies in a file it includes.
TEST_P(TemplateErrorTest, NamesFileObjectAndFieldAndCreatesNothing) {
    const BrokenTemplate& c = GetParam();
    if (c.text) dir.Write("Prefabs/Broken.json", *c.text);
    for (const auto& [file, text] : c.included) dir.Write(file, text);
    scene.CreateObject("Existing");
    LogCapture log;
    EXPECT_EQ(scene.Instantiate("Prefabs/Broken"), nullptr);
    EXPECT_EQ(scene.ObjectCount(), 1u);
    const std::string errors = log.Text(Log::Level::Error);
    EXPECT_NE(errors.find("Prefabs/Broken.json"), std::string::npos) << errors;
    EXPECT_NE(errors.find(c.expected), std::string::npos) << errors;
}

// GoogleTest accepts only letters, digits and underscores in a parameter's name, so "wrong type"
// becomes "wrong_type". The name is a copy, and the case itself stays as it is.
std::string CaseName(const ::testing::TestParamInfo<BrokenTemplate>& info) {
    std::string name = info.param.what;
    for (char& ch : name)
        if (ch == ' ') ch = '_';
    return name;
}

// The depth cases expect the error at the last object allowed, on its "children" key. Included as
// "In", the root of Deep is level 1, so its kMaxDepth + 1 nested objects are one too many, though
// loaded alone, with the root uncounted, they would just fit. In the chain, the root of Link<n>
// sits at level n, so Link<kMaxDepth> is the first whose child goes too far. The chain is made
// twice that long so that the limit is met well before its end.
INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateErrorTest,
    ::testing::Values(
        BrokenTemplate{"missing", std::nullopt, "cannot read the template"},
        BrokenTemplate{"malformed", "{\"name\": \"X\",\n \"children\": [}", "not valid JSON"},
        BrokenTemplate{"wrong type",
                       R"({"name": "X", "children": [{"name": "Y", "components": [
                            {"type": "Mover", "Speed": "fast"}]}]})",
                       "object 'X/Y', component 'Mover', field 'Speed': expected an integer"},
        BrokenTemplate{"out of range",
                       R"({"name": "X", "components": [{"type": "Mover", "Speed": 3000000000}]})",
                       "field 'Speed': integer out of range"},
        BrokenTemplate{"unknown field",
                       R"({"name": "X", "components": [{"type": "Mover", "Sped": 1}]})",
                       "object 'X', component 'Mover', field 'Sped': unknown field"},
        BrokenTemplate{"unknown component", R"({"name": "X", "components": [{"type": "Nope"}]})",
                       "component 'Nope': unknown component type"},
        BrokenTemplate{"unknown key", R"({"name": "X", "postion": [0, 0]})",
                       "object 'X', key 'postion': unknown key"},
        BrokenTemplate{"dangling reference",
                       R"({"name": "X", "children": [{"name": "Y"}], "components": [
                            {"type": "Mover", "Target": {"ref": "Y/Z"}}]})",
                       "field 'Target': no object 'Y/Z' in the template"},
        BrokenTemplate{"reference without the component",
                       R"({"name": "X", "children": [{"name": "Y"}], "components": [
                            {"type": "Mover", "Peer": {"ref": "Y"}}]})",
                       "field 'Peer': object 'Y' has no such component"},
        BrokenTemplate{"short array",
                       R"({"name": "X", "components": [{"type": "Mover", "Steps": [1, 2]}]})",
                       "field 'Steps': expected an array of 3 entries"},
        BrokenTemplate{"bad colour",
                       R"({"name": "X", "components": [{"type": "Mover", "Tint": "red"}]})",
                       "field 'Tint': expected a colour"},
        BrokenTemplate{"child without a name", R"({"name": "X", "children": [{"tag": "A"}]})",
                       "missing key 'name'"},
        BrokenTemplate{"children 20000 deep",
                       R"({"name": "X", "children": [)" + Nested(20000) + "]}",
                       "object '" + PathDown("X", TemplateLibrary::kMaxDepth) +
                           "', key 'children': " + kTooDeep},
        BrokenTemplate{"children too deep inside an included template",
                       R"({"name": "X", "children": [{"name": "In", "template": "Prefabs/Deep"}]})",
                       "Prefabs/Broken.json: object 'X/In', key 'template': Prefabs/Deep.json: "
                       "object '" +
                           PathDown("c", TemplateLibrary::kMaxDepth - 1) +
                           "', key 'children': " + kTooDeep,
                       {{"Prefabs/Deep.json", Nested(TemplateLibrary::kMaxDepth + 1)}}},
        BrokenTemplate{
            "includes chained too deep",
            R"({"name": "X", "children": [{"name": "Next", "template": "Prefabs/Link1"}]})",
            "Prefabs/Link" + std::to_string(TemplateLibrary::kMaxDepth) +
                ".json: object 'L', key 'children': " + kTooDeep,
            Links(TemplateLibrary::kMaxDepth * 2)}),
    CaseName);

/// Every kind of real number a template gives, each beyond the bound once: keys of an object,
/// and fields of components (the engine's colliders among them).
std::vector<BrokenTemplate> HugeNumbers() {
    const std::string beyond = "expected a number from -1e6 to 1e6";
    // 1e300 and -1e39 are too large for a float, but 2e6 fits in one, so testing the converted
    // value for infinity alone would let the scale through.
    const std::pair<std::string, std::string> keys[] = {
        {"position", "[1e300, -1e300]"}, {"scale", "[2e6, 1]"}, {"rotation", "-1e39"}};
    // In Tint, Offset and Points the number beyond the bound comes after acceptable ones, and in
    // Points it sits inside a nested pair, so checking only the first entry is not enough.
    const std::array<std::string, 3> fields[] = {
        {"Mover", "Gravity", "1e7"},
        {"Mover", "Tint", "[0.5, 1e300, 0]"},
        {"Mover", "Offset", "[0, 0, -2e6]"},
        {"CircleCollider2D", "Radius", "1e300"},
        {"PolygonCollider2D", "Points", "[[0, 0], [1e300, 0], [0, 1]]"}};
    std::vector<BrokenTemplate> cases;
    for (const auto& [key, value] : keys) {
        // The key is put on the child Y and not on the root, so the message must give the full
        // path 'X/Y'. For rotation the child reads {"name": "Y", "rotation": -1e39}.
        cases.push_back(
            {"huge " + key,
             R"({"name": "X", "children": [{"name": "Y", ")" + key + "\": " + value + "}]}",
             "object 'X/Y', key '" + key + "': " + beyond});
    }
    for (const auto& [type, field, value] : fields) {
        cases.push_back({"huge " + field,
                         R"({"name": "X", "components": [{"type": ")" + type + R"(", ")" + field +
                             "\": " + value + "}]}",
                         "object 'X', component '" + type + "', field '" + field + "': " + beyond});
    }
    return cases;
}

// Runs the same test body over the second list. The prefix keeps its test names apart from those
// of the first list.
INSTANTIATE_TEST_SUITE_P(HugeNumbers, TemplateErrorTest, ::testing::ValuesIn(HugeNumbers()),
                         CaseName);

}  // namespace
