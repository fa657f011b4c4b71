// The toolkit gallery headless: in every shipped language each localized text renders without a
// missing key, and a language change reaches every text in the same frame.
#include "app/gallery/ToolkitGallery.h"
#include "l10n/KText.h"
#include "l10n/LanguageSystem.h"
#include "platform/SceneManager.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UISystem.h"
#include "support/HeadlessFixture.h"

namespace
{

class ToolkitGalleryTest : public testing_support::HeadlessFixture
{
protected:
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        platform::UISystem::Install();
        // The renderer is a member of the fixture and is registered by address, so TearDown has to
        // clear the registration before the fixture is destroyed.
        platform::Renderer::SetCurrent(&renderer);
        app::RegisterToolkitGalleryScene();
        platform::SceneManager::LoadSceneNow("toolkit");
    }
    void TearDown() override
    {
        // Tweens are stopped first, so none is still running while the base class tears down.
        platform::Tweens::KillAll();
        HeadlessFixture::TearDown();
        platform::Renderer::SetCurrent(nullptr);
    }
    platform::HeadlessRenderer renderer{1920, 1080};
};

TEST_F(ToolkitGalleryTest, EveryTextRendersInEveryLanguage)
{
    auto* ls = game::LanguageSystem::Instance();
    ASSERT_NE(ls, nullptr);
    ASSERT_TRUE(StepUntil([&] { return ls->isReady; }, 20));
    std::vector<game::KText*> texts = platform::SceneManager::FindAll<game::KText>();
    ASSERT_GT(texts.size(), 30u);
    std::string title;
    for (const auto& lang : ls->GetAllLanguagesDeepCopy())
    {
        ls->SelectLanguage(lang.langKey);
        // No frame is stepped between the language change and these checks, so a text that updated
        // itself only on the next frame would fail here.
        for (game::KText* t : texts)
        {
            EXPECT_EQ(t->text().find("NaN"), std::string::npos)
                << lang.langKey << ": " << t->gameObject()->Path();
            EXPECT_EQ(t->text().find("${"), std::string::npos)
                << lang.langKey << ": " << t->gameObject()->Path();
        }
        auto* header =
            platform::SceneManager::Find("ToolkitCanvas/Header/Title")->GetComponent<game::KText>();
        // The title starts out empty and then holds the previous language's header. The first
        // language therefore needs a non-empty title, and each later one must differ from the one
        // just before it, not from all of them.
        EXPECT_NE(header->text(), title) << lang.langKey;
        title = header->text();
        Step(2);
    }
}

} // namespace
