// The input guard of the event system: presses that began on the old screen, and bursts going on
// across a scene change, reach nothing on the new one; a guarded popup takes its presses itself.
#include "platform/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UISystem.h"
#include "support/HeadlessFixture.h"
#include "ui/Panel.h"

#include <string>

using namespace platform;

namespace
{
class InputGuardTest : public testing_support::HeadlessFixture
{
protected:
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        InstallUi(&renderer);
        Screen::SetSize(1920, 1080);
        // Each scene holds one full-window button that counts its clicks.
        for (const char* name : {"Old", "New"})
            SceneManager::RegisterScene(name,
                                        [this, name](Scene& s)
                                        {
                                            GameObject* canvas = s.CreateObject("Canvas");
                                            canvas->AddComponent<RectTransform>();
                                            canvas->AddComponent<Canvas>();
                                            GameObject* o = canvas->AddChild(std::string(name) + "Button");
                                            o->AddComponent<RectTransform>()->Stretch();
                                            o->AddComponent<Image>();
                                            o->AddComponent<Button>()->onClick.Add([this, name]
                                                                                   { ++clicks[name]; });
                                        });
        SceneManager::LoadSceneNow("Old");
        Step();
    }

    void TearDown() override
    {
        HeadlessFixture::TearDown();
        Renderer::SetCurrent(nullptr);
    }

    void Press(bool down)
    {
        Input::QueueMouseButton(0, down, kPoint);
        Step();
    }
    // A click of one frame down and one up, then `gapFrames` frames of rest.
    void Click(int gapFrames = 0)
    {
        Press(true);
        Press(false);
        Step(gapFrames);
    }

    static constexpr Vector2 kPoint{960, 540};
    HeadlessRenderer renderer{1920, 1080};
    std::map<std::string, int> clicks;
};

TEST_F(InputGuardTest, ClicksOfABurstAcrossASceneChangeReachNothingOnTheNewScreen)
{
    struct Case
    {
        const char* what;
        int gapFrames; // rest between the clicks of the burst (frames of 1/60 s)
        int delivered; // clicks that reach the new scene's button out of 8
    };
    const Case cases[] = {
        // 80 ms apart, as a player hammering the button: none of the burst gets through.
        {"80 ms apart", 3, 0},
        // Half a second apart: deliberate clicks, all but the first, which comes as the scene changes.
        {"half a second apart", 28, 6},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        clicks.clear();
        SceneManager::LoadSceneNow("Old");
        Step(30);
        Click(c.gapFrames); // reaches the old screen, which changes the scene
        EXPECT_EQ(clicks["Old"], 1);
        SceneManager::LoadScene("New");
        for (int i = 0; i < 7; ++i)
            Click(c.gapFrames);
        EXPECT_EQ(clicks["New"], c.delivered);
        // Once the pointer has rested, the new screen takes clicks.
        Step(30);
        clicks["New"] = 0;
        Click();
        EXPECT_EQ(clicks["New"], 1);
    }
}

TEST_F(InputGuardTest, APressThatBeganBeforeASceneChangeDoesNotClickOnTheNewScreen)
{
    Press(true);
    SceneManager::LoadSceneNow("New");
    Step(40); // the rest is over, but the press is still the old one
    Press(false);
    EXPECT_EQ(clicks["New"], 0);
    Click();
    EXPECT_EQ(clicks["New"], 1);
}

TEST_F(InputGuardTest, AGuardedRootTakesItsPressesUntilItIsUnguarded)
{
    SceneManager::LoadSceneNow("New");
    Step(40);
    GameObject* button = SceneManager::Find("NewButton");
    ASSERT_NE(button, nullptr);
    // A popup over the button that is still opening.
    GameObject* popup = SceneManager::Find("Canvas")->AddChild("Popup");
    popup->AddComponent<RectTransform>()->Stretch();
    popup->AddComponent<Image>();
    int popupClicks = 0;
    popup->AddComponent<Button>()->onClick.Add([&] { ++popupClicks; });
    Step();
    EventSystem::Guard(popup);
    EXPECT_FALSE(EventSystem::AcceptsPress(popup));
    EXPECT_TRUE(EventSystem::AcceptsPress(button));
    Click();
    EXPECT_EQ(popupClicks, 0);
    EXPECT_EQ(clicks["New"], 0); // nor does the press fall through to what lies below
    EventSystem::Unguard(popup);
    EXPECT_TRUE(EventSystem::AcceptsPress(popup));
    Click();
    EXPECT_EQ(popupClicks, 1);
    // A guarded root that is destroyed no longer holds anything.
    EventSystem::Guard(popup);
    DestroyImmediate(popup);
    EXPECT_TRUE(EventSystem::AcceptsPress(button));
}

TEST_F(InputGuardTest, APopupIgnoresClicksWhileItOpensAndWhileItCloses)
{
    SceneManager::LoadSceneNow("New");
    Step(40);
    GameObject* popup = SceneManager::Find("Canvas")->AddChild("Popup");
    popup->AddComponent<RectTransform>()->Stretch();
    popup->AddComponent<Image>();
    popup->AddComponent<CanvasGroup>();
    int popupClicks = 0;
    popup->AddComponent<Button>()->onClick.Add([&] { ++popupClicks; });
    auto* panel = popup->AddComponent<KelmGames::UI::Panel>();
    panel->IgnoreLayout = true;
    panel->OpenPanelSoundEffect = panel->ClosePanelSoundEffect = "";
    panel->OpenAnimation = panel->CloseAnimation = KelmGames::UI::PanelAnimation::Scale;
    panel->HidePanel(false);
    int shown = 0;
    panel->OnShowPanel.Add([&] { ++shown; });
    Step();

    panel->ShowPanelAnimated();
    Step(5);
    Click(); // visible, but still opening
    EXPECT_EQ(popupClicks, 0);
    EXPECT_EQ(clicks["New"], 0);
    ASSERT_TRUE(StepUntil([&] { return shown == 1; }, 120));
    Click();
    EXPECT_EQ(popupClicks, 1);

    // A second answer while it closes counts for nothing.
    panel->HidePanelAnimated();
    Step(3);
    Click();
    EXPECT_EQ(popupClicks, 1);
    EXPECT_EQ(clicks["New"], 0);
    Step(60);
    Click(); // hidden: the press reaches the button below again
    EXPECT_EQ(clicks["New"], 1);
}

} // namespace
