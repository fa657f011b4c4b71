/*
 * Builds a new pause card under the given canvas on each request and then shows it with an
 * animation. The template stacks four buttons and wires their clicks: resume and the close button
 * hide the card, settings and help open on the same canvas, and the last one hands control to the
 * caller's callback. The handlers reach the panel and the canvas through references tested at each
 * click, since either may be gone by then.
 */
#include "app/game/PauseCard.h"

#include "app/menu/MainMenuScene.h"
#include "app/menu/MenuWidgets.h"
#include "app/ui/HelpCard.h"
#include "clock/PanelTimePauser.h"
#include "platform/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "ui/Panel.h"

namespace app
{
using namespace platform;
using KelmGames::UI::KButton;
using KelmGames::UI::Panel;

namespace
{
constexpr const char* kName = "PauseCard";

void PauseCardTemplate(GameObject& root, GameObject* parent, std::function<void()> mainMenu)
{
    const Theme& t = Theme::Default();
    constexpr float kGap = 22;
    // Four buttons leave three gaps, so the gaps add 3 * 22 = 66 to the button heights; another
    // button needs both factors raised.
    const float bodyHeight = 4 * kMenuButtonHeight + 3 * kGap;
    Modal m = FillModalFrame(root, "${General_Paused}", {720, bodyHeight + 2 * t.margin + 72 + t.gap}, true);
    auto* panel = root.AddComponent<Panel>();
    SetUpModalPanel(m, panel);
    panel->DestroyOnHide = true;
    // The days wait from the moment the card opens until it has closed.
    root.AddComponent<game::PanelTimePauser>()->panel = panel;

    MakeStack(m.body, kGap);
    KButton* resume = MakeKButton(m.body, "PauseResumeButton", "${Pause_Resume}", t.accent, "play");
    KButton* settings =
        MakeKButton(m.body, "PauseSettingsButton", "${Pause_Settings}", t.control, "settings");
    KButton* help = MakeKButton(m.body, "PauseHelpButton", "${Pause_Help}", t.control, "");
    KButton* menu = MakeKButton(m.body, "PauseMainMenuButton", "${Pause_MainMenu}", t.control, "");

    Ref<Panel> ref(panel);
    auto hide = [ref]
    {
        if (auto* p = ref.get())
            p->HidePanelAnimated();
    };
    resume->OnClickEvent.AddBound(hide);
    m.closeButton->OnClickEvent.AddBound(hide);
    // The settings and the help open over the card, which keeps the days waiting behind them.
    ObjectRef canvas(parent);
    settings->OnClickEvent.AddBound(
        [canvas]
        {
            if (GameObject* c = canvas.get())
                SceneManager::Instantiate(SettingsPanelTemplate, c, "SettingsPanel")
                    ->GetComponent<Panel>()
                    ->ShowPanelAnimated();
        });
    help->OnClickEvent.AddBound(
        [canvas]
        {
            if (GameObject* c = canvas.get())
                ShowHelpCard(c);
        });
    // The card does not hide itself here: leaving is wholly up to the callback, which must not be
    // empty, since calling an empty std::function throws.
    menu->OnClickEvent.AddBound([mainMenu] { mainMenu(); });
}
} // namespace

void ShowPauseCard(GameObject* canvas, std::function<void()> mainMenu)
{
    if (!canvas)
        return;
    GameObject* card = SceneManager::Instantiate(
        [canvas, mainMenu](GameObject& root) { PauseCardTemplate(root, canvas, mainMenu); }, canvas, kName);
    if (auto* panel = card->GetComponent<Panel>())
        panel->ShowPanelAnimated();
}

} // namespace app
