/*
 * Follows templates from their JSON documents to live object trees and back. Loading builds the
 * tree, fills in component fields, resolves references by path and keeps the result, so a second
 * load returns the same object; its hooks do not run. Faulty documents still give a template, with
 * one warning per problem. Further tests write a template out and read it again, load one in the
 * middle of a frame, and bind a component by hand instead of through the macro.
 */
#include "TestComponents.h"
#include "engine/content/Assets.h"
#include "engine/content/DocumentReader.h"
#include "engine/content/DocumentWriter.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/runtime/HeadlessRuntime.h"

#include <gtest/gtest.h>

namespace {

using content_test::TestLinker;
using content_test::TestPart;

class TemplateTest : public ::testing::Test {
protected:
    // The component types must be registered before the first load, because documents name
    // components by their registered type.
    void SetUp() override { content_test::RegisterTestComponents(); }

    engine::ScopedAssetsRoot root_{content_test::FixturesDir()};
    engine::HeadlessRuntime rt_;
};

TEST_F(TemplateTest, shouldBuildTemplateWithFieldsAndReferencesAndNoHooks) {
    engine::LogCapture log(false);
    engine::GameObject* t = engine::Resources::LoadTemplate("Prefabs/Linked");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    EXPECT_EQ(t->Name(), "Linked");  // the file name, as the document names none
    EXPECT_EQ(t->Tag(), "Enemy");
    EXPECT_EQ(t->Layer(), 3);
    EXPECT_EQ(t->transform()->LocalPosition(), engine::Vec3(1, 2, 3));
    // A template is not active in the hierarchy, which goes with its components not having been
    // awakened.
    EXPECT_FALSE(t->ActiveInHierarchy());

    auto* linker = t->GetComponent<TestLinker>();
    ASSERT_NE(linker, nullptr);
    EXPECT_FALSE(linker->IsAwake());
    EXPECT_EQ(linker->fSpeed, 2.5f);
    EXPECT_EQ(linker->sibling.Get(), t->GetComponent<TestPart>());
    engine::Transform* arm = t->transform()->Find("Body/Arm");
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(t->transform()->Find("Body")->gameObject()->Layer(), 5);  // by name
    EXPECT_FALSE(arm->gameObject()->ActiveSelf());
    // The disabled state belongs to the component and is read separately from the inactive state
    // of its object.
    EXPECT_FALSE(arm->gameObject()->GetComponent<TestPart>()->Enabled());
    EXPECT_EQ(linker->child.Get(), arm->gameObject());
    EXPECT_EQ(linker->childTransform.Get(), arm);
    ASSERT_EQ(linker->parts.size(), 2u);
    EXPECT_EQ(linker->parts[1]->iValue, 7);
    // A reference to another resource resolves to the cached template itself, not to a private
    // copy.
    EXPECT_EQ(linker->otherTemplate.Get(), engine::Resources::LoadTemplate("Prefabs/Plain"));
    ASSERT_TRUE(linker->text);
    EXPECT_EQ(linker->text->Text(), "hello");
    // Loaded once.
    EXPECT_EQ(engine::Resources::LoadTemplate("Prefabs/Linked"), t);
    // Asking for a component type gives the component on the cached template, so this pointer
    // equals the one found above.
    EXPECT_EQ(engine::Resources::Load<TestLinker>("Prefabs/Linked"), linker);
}

// A missing resource is an ordinary answer and leaves the log empty, unlike a refused path, which
// logs an error.
TEST_F(TemplateTest, shouldReturnNothingQuietlyForMissingResource) {
    engine::LogCapture log(false);
    EXPECT_EQ(engine::Resources::LoadTemplate("Prefabs/Missing"), nullptr);
    EXPECT_EQ(engine::Resources::LoadText("Texts/Missing"), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TemplateTest, shouldLoadEveryTemplateOfAFolderInPathOrder) {
    engine::LogCapture log(false);
    auto all = engine::Resources::LoadAllTemplates("Prefabs/Group");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->Name(), "One");
    EXPECT_EQ(all[1]->Name(), "Two");
    EXPECT_TRUE(log.Lines().empty());  // a JSON text next to them is not a template and not an error
}

// The path is where in the document the problem lies, with array positions as numbers; the
// fragment is the start of the message that follows it.
struct DocumentIssue {
    const char* path;
    const char* fragment;
};

TEST_F(TemplateTest, shouldLogEveryProblemWithFileAndPathAndGoOn) {
    const DocumentIssue expected[] = {
        {"/object/colour", "unknown key"},
        {"/object/components/0/fSpeeed", "unknown key"},
        {"/object/components/0/fSpeed", "expected a number"},
        {"/object/components/0/child", "unresolved reference \"Nope/Arm\""},
        {"/object/components/0/sibling", "reference \"Body\" names a GameObject, which does not fit"},
        {"/object/components/1/type", "unknown component type \"NoSuchComponent\""},
        {"/object/components/2/otherTemplate", "unresolved reference: no resource \"Prefabs/Missing\""},
        {"/object/components/2/text", "a reference is a path"},
        {"/object/children/0/layer", "layer 99 is out of range"},
    };
    engine::LogCapture log(false);
    engine::GameObject* t = engine::Resources::LoadTemplate("Prefabs/Broken");
    ASSERT_NE(t, nullptr);
    // The exact count makes an extra or repeated warning fail the test, not just a missing one.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), std::size(expected));
    for (const DocumentIssue& e : expected) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                                 std::string("Resources/Prefabs/Broken.json: ") + e.path + ": " + e.fragment))
            << e.path;
    }
    // What could be read was.
    EXPECT_EQ(t->GetComponents<TestLinker>().size(), 2u);
    EXPECT_NE(t->transform()->Find("Body"), nullptr);
}

TEST_F(TemplateTest, shouldWriteTemplateBackToTheSameDocument) {
    engine::GameObject* t = engine::Resources::LoadTemplate("Prefabs/Linked");
    ASSERT_NE(t, nullptr);
    nlohmann::json written = engine::DocumentWriter::WriteTemplate(t);
    auto& linkerJson = written["object"]["components"][1];
    // A reference inside the template is written as the path from the root, with a dot for the
    // root itself, then a colon and the component type.
    EXPECT_EQ(linkerJson["sibling"], ".:TestPart");
    EXPECT_EQ(linkerJson["childTransform"], "Body/Arm:Transform");
    // References to other resources are written as an object with a resource key, which tells them
    // apart from paths inside the template.
    EXPECT_EQ(linkerJson["otherTemplate"], nlohmann::json({{"resource", "Prefabs/Plain"}}));
    EXPECT_EQ(linkerJson["text"], nlohmann::json({{"resource", "Texts/Hello"}}));

    engine::LogCapture log(false);
    engine::GameObject* again = nullptr;
    {
        // Building and resolving both happen while defer is alive; the block ends it before the
        // result is written out again.
        engine::Engine::DeferActivation defer;
        engine::DocumentReader reader("rewritten.json");
        again = reader.BuildTemplate(written, nullptr, "Linked");
        // References are resolved in a second pass, once the whole tree exists, because a field
        // may point to an object that comes later in the document.
        reader.ResolveReferences();
        EXPECT_TRUE(reader.Diagnostics().Clean());
    }
    // The two trees are different objects, so the comparison is between their documents.
    EXPECT_EQ(engine::DocumentWriter::WriteTemplate(again), written);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

}  // namespace

namespace {

// Loads a template from inside a frame callback, the first use of the resources there.
class LoadingSystem : public engine::EngineSystem {
public:
    void OnAnimate(float) override {
        // Keeps the first result, so the second frame does not load again.
        if (!loaded) {
            loaded = engine::Resources::LoadTemplate("Prefabs/Plain");
        }
    }
    engine::GameObject* loaded = nullptr;
};

TEST(TemplateFirstUse, shouldLoadFromInsideASystemCallback) {
    content_test::RegisterTestComponents();
    engine::ScopedAssetsRoot root(content_test::FixturesDir());
    engine::HeadlessRuntime rt;
    // The engine owns the system; the pointer stays usable for as long as rt lives.
    auto* system = rt.GetEngine().AddSystem(std::make_unique<LoadingSystem>());
    // Resources is an engine system too, so the first load can add to the list of systems while
    // that list is being walked. A system after the loading one makes the walk go on past that
    // point.
    rt.GetEngine().AddSystem(std::make_unique<engine::EngineSystem>());  // walked after the one that loads
    rt.Step(2);
    ASSERT_NE(system->loaded, nullptr);
    EXPECT_EQ(system->loaded->Name(), "Plain");
}

}  // namespace

namespace {

// A component with private state and a hand-written content form.
class HandWritten : public engine::Behaviour {
public:
    int Level() const { return level_; }
    void SetLevel(int l) { level_ = l; }

private:
    int level_ = 0;
};

TEST(ComponentRegistry, shouldReadAndCopyAHandWrittenBinding) {
    engine::ComponentType type;
    type.name = "HandWritten";
    type.type = typeid(HandWritten);
    type.create = [] { return std::make_unique<HandWritten>(); };
    // The read function does the work the macro does for other components. A missing level reads
    // as 0, and the scope adds "level" to the path of any problem reported while it is open. The
    // cast relies on create making a HandWritten for this type.
    type.read = [](const nlohmann::json& j, engine::Component& c, engine::JsonDiagnostics& d) {
        int level = 0;
        engine::JsonDiagnostics::Scope scope(d, "level");
        engine::FromJson(j.value("level", nlohmann::json(0)), level, d);
        static_cast<HandWritten&>(c).SetLevel(level);
    };
    // Registration has to come before BuildScene, which looks the type up by the name in the
    // document.
    engine::ComponentRegistry::RegisterType(type);  // no write or copy: left out on purpose

    engine::HeadlessRuntime rt;
    engine::LogCapture log(false);
    engine::DocumentReader reader("hand.json");
    auto roots = reader.BuildScene(
        nlohmann::json::parse(R"({"objects": [{"components": [{"type": "HandWritten", "level": 4}]}]})"));
    ASSERT_EQ(roots.size(), 1u);
    ASSERT_NE(roots[0]->GetComponent<HandWritten>(), nullptr);
    EXPECT_EQ(roots[0]->GetComponent<HandWritten>()->Level(), 4);
    engine::GameObject* copy = engine::Instantiate(roots[0]);
    ASSERT_NE(copy->GetComponent<HandWritten>(), nullptr);  // copied with its defaults
    // Lacking a copy function is not worth a warning: the instance still gets the component.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

}  // namespace
