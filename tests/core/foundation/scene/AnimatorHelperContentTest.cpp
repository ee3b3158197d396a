/*
 * Loads an actor from scene JSON and checks how the helper's controller list is filled from asset
 * paths. The asset root, the runtime and the registered component types have to stand before
 * BuildScene runs, since the JSON refers to types and assets by name. The actor is then cloned to
 * see that the list entries are shared, not loaded again.
 */
#include "core/RegisterCoreComponents.h"
#include "core/foundation/scene/AnimatorHelper.h"
#include "engine/content/Assets.h"
#include "engine/content/DocumentReader.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/runtime/HeadlessRuntime.h"

#include <gtest/gtest.h>

namespace {

TEST(AnimatorHelperContentTest, shouldReadItsControllerListByPathAndShareItWithCopies) {
    RegisterCoreComponents();
    engine::ScopedAssetsRoot root(std::filesystem::path(__FILE__).parent_path().parent_path() / "fixtures");
    engine::HeadlessRuntime rt;
    engine::LogCapture log(false);
    engine::DocumentReader reader("helper.json");
    auto roots = reader.BuildScene(nlohmann::json::parse(R"({"objects": [{"name": "Enemy", "components": [
        {"type": "Animator", "controller": "Animators/TwoStep"},
        {"type": "AnimatorHelper", "kAllCouldUseAnimatorController": ["Animators/TwoStep", null]}]}]})"));
    ASSERT_EQ(roots.size(), 1u);
    auto* helper = roots[0]->GetComponent<AnimatorHelper>();
    ASSERT_NE(helper, nullptr);
    // The null entry keeps its slot, so indices in the list match those in the JSON.
    ASSERT_EQ(helper->kAllCouldUseAnimatorController.size(), 2u);
    ASSERT_TRUE(helper->kAllCouldUseAnimatorController[0]);
    EXPECT_EQ(helper->kAllCouldUseAnimatorController[0]->Name(), "TwoStep");
    EXPECT_EQ(helper->kAllCouldUseAnimatorController[0],
              roots[0]->GetComponent<engine::Animator>()->Controller())
        << "one controller asset, loaded once";
    engine::GameObject* copy = engine::Instantiate(roots[0]);
    EXPECT_EQ(copy->GetComponent<AnimatorHelper>()->kAllCouldUseAnimatorController[0],
              helper->kAllCouldUseAnimatorController[0]);
    // Covers the null entry too: an empty slot is no reason for a warning.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

}  // namespace
