/*
 * Loads the gallery scene on a headless renderer and checks that its settled frames create no
 * textures and lay out no text. The fixture installs the UI system and the renderer before the
 * scene loads, and takes them down around the base tear-down. The test reads both counters, runs
 * ten more frames and compares.
 */
#include "app/gallery/GalleryScene.h"
#include "platform/SceneManager.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/script/ScreenScript.h"
#include "platform/text/TextLayout.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UISystem.h"
#include "support/HeadlessFixture.h"

namespace
{
class GalleryHeadlessTest : public testing_support::HeadlessFixture
{
protected:
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        platform::UISystem::Install();
        platform::Renderer::SetCurrent(&renderer);
        app::RegisterGalleryScene();
        platform::SceneManager::LoadSceneNow("gallery");
    }
    void TearDown() override
    {
        // Tweens go first, while the objects they animate still exist.
        platform::Tweens::KillAll();
        HeadlessFixture::TearDown();
        // The renderer is a member and dies with the fixture, so the global pointer must not
        // outlast it.
        platform::Renderer::SetCurrent(nullptr);
    }
    platform::HeadlessRenderer renderer{1920, 1080};
};
} // namespace

// Once the gallery has settled, a frame makes no texture and lays out no text, though its tweens run.
TEST_F(GalleryHeadlessTest, SteadyFrameMakesNoTexturesAndNoLayouts)
{
    Step(30);
    auto textures = renderer.Stats().texturesCreated;
    auto layouts = platform::TextLayout::LayoutCount();
    auto* box = platform::ScriptRunner::FindTarget("RotateSlot/Stage/Box");
    ASSERT_NE(box, nullptr);
    float before = box->GetComponent<platform::RectTransform>()->localEulerAngles.z;
    Step(10);
    EXPECT_EQ(renderer.Stats().texturesCreated, textures);
    EXPECT_EQ(platform::TextLayout::LayoutCount(), layouts);
    // A changed angle proves that tweens ran; otherwise a frozen scene would pass the two counter
    // checks.
    EXPECT_NE(box->GetComponent<platform::RectTransform>()->localEulerAngles.z, before);
    EXPECT_GT(renderer.Calls().size(), 20u);
}
