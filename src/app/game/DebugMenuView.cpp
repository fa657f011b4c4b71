/*
 * Builds the debug panel's widgets in code and wires them to a DebugMenu component, but only when
 * the dev option is on. The card gets a header, a table of switches, a block of tool buttons and
 * two pick lists. Switch buttons call back into the component by index, while the tool buttons act
 * on the game manager directly. The dropdowns are created empty and handed to the component, which
 * fills them in its Start.
 */
#include "app/game/DebugMenu.h"
#include "app/game/ScreenBuilders.h"
#include "app/ui/Widgets.h"
#include "flow/GameManager.h"
#include "platform/Application.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Layout.h"
#include "ui/BackKey.h"

#include <fmt/format.h>

namespace app
{
using namespace platform;
using KelmGames::UI::Panel;
using KelmGames::UI::PanelAnimation;
using KelmGames::UI::PanelState;

namespace
{
constexpr int kDebugCanvasOrder = 800;
constexpr float kAdmStep = 500.0f;
constexpr float kMoneyStep = 10000.0f;
// Height of a row of the menu: every section fits the 1080 reference height.
constexpr float kRow = 56.0f;

// Used by the setters and tools, which skip their work on null. The getters ask Instance directly
// instead, so a refresh without a manager shows every switch as off and logs nothing.
game::GameManager* Manager()
{
    auto* manager = game::GameManager::Instance();
    if (!manager)
        Log::Warning("Debug menu: the scene has no game manager");
    return manager;
}

// Returns the stack itself, so rows that the caller adds to it line up under the heading.
GameObject* Section(GameObject* parent, const std::string& name, const std::string& heading)
{
    const Theme& t = Theme::Default();
    GameObject* section = UiObject(parent, name);
    MakeStack(section, 10);
    auto* label = MakeLabel(section, "Heading", heading, t.smallSize, t.textMuted, true);
    label->wrap = false;
    return section;
}

// Only the height is settled here. Callers that need a narrow button call SetPreferred again
// afterwards, as the close button does with 72.
Button* ToolButton(GameObject* parent, const std::string& name, const std::string& label, Color color,
                   std::function<void()> action)
{
    Button* b = MakeButton(parent, name, label, color);
    SetPreferred(b->gameObject(), -1, kRow);
    b->onClick.Add(std::move(action));
    return b;
}
} // namespace

void InstallDebugMenu(GameSceneContext& ctx)
{
    // Leaving before anything is created means that without the dev option there is no canvas, no
    // component and so no F12 key.
    if (!Application::isDevOption())
        return;
    const Theme& t = ctx.theme;
    GameObject* canvas = MakeCanvas(ctx.scene, "DebugMenuCanvas", kDebugCanvasOrder);
    // The component sits on the canvas and not on the card, so its key polling is not tied to the
    // object that opens and closes.
    auto* menu = canvas->AddComponent<DebugMenu>();

    Image* card = MakePanel(canvas, "DebugMenu", t.header);
    GameObject* root = card->gameObject();
    // Anchored and pivoted at the middle of the right edge, 24 units in. At the 1080 reference
    // height a 1040 card leaves 20 units above and below.
    root->GetComponent<RectTransform>()->Place({1, 0.5f}, {-24, 0}, {600, 1040}, Vector2{1, 0.5f});
    root->AddComponent<CanvasGroup>();
    root->AddComponent<LayoutElement>()->ignoreLayout = true;
    auto* panel = root->AddComponent<Panel>();
    panel->IgnoreLayout = true;
    panel->OpenAnimation = PanelAnimation::Scale;
    panel->CloseAnimation = PanelAnimation::Scale;
    panel->OpenSpeedMultiplier = 2.0f;
    panel->CloseSpeedMultiplier = 2.0f;
    panel->TimeScaleIndependent = true; // works while an advertisement stops game time
    // The closed state and the hidden look are set by hand, since no closing animation has run
    // yet; the first F12 then opens the panel.
    panel->panelState = PanelState::Close;
    panel->ApplyHidden();
    menu->panel = panel;
    // The back key closes the open menu first, as it does every other popup over the game.
    root->AddComponent<KelmGames::UI::BackKeyTarget>()->panel = panel;

    Image* outline = MakePanel(root, "Outline", t.cardOutline, "UI/RoundedOutline");
    outline->gameObject()->GetComponent<RectTransform>()->Stretch();
    // The outline is stretched over the whole card, so it must let presses through.
    outline->raycastTarget = false;

    GameObject* body = UiObject(root, "Body");
    body->GetComponent<RectTransform>()->Stretch(t.padding, t.padding, t.padding, t.padding);
    MakeStack(body, 14);

    GameObject* header = MakeRow(body, "Header", kRow, 12);
    auto* title = MakeLabel(header, "Title", "Debug menu", t.headingSize, t.text, true);
    title->wrap = false;
    // The title takes the spare width with its weight of 1, which pushes the close button, with
    // weight 0, to the right end.
    SetPreferred(title->gameObject(), -1, -1, 1);
    // The callback keeps a plain pointer to the component; that holds because the button lives
    // under the canvas the component is attached to.
    Button* close = ToolButton(header, "Debug_Close", "X", t.control, [menu] { menu->Toggle(); });
    SetPreferred(close->gameObject(), 72, kRow, 0);
    // Forced expansion would hand spare width to the close button as well and stretch it past its
    // 72 units.
    header->GetComponent<HorizontalLayoutGroup>()->childForceExpandWidth = false;

    // The switches, each a row with its name and an ON/OFF button.
    GameObject* switches = Section(body, "Switches", "SWITCHES");
    struct SwitchSpec
    {
        const char* name;
        const char* label;
        std::function<bool()> get;
        std::function<void(bool)> set;
    };
    // The order of this table fixes the order of the rows and the index that each button passes to
    // Flip. To add a switch, add an entry; the loop below does the rest.
    const SwitchSpec specs[] = {
        {"Debug_TimePanelTestMode", "Time panel test mode",
         []
         {
             auto* m = game::GameManager::Instance();
             return m && m->TimePanelTestMode();
         },
         [](bool v)
         {
             if (auto* m = Manager())
                 m->TimePanelTestMode(v);
         }},
        {"Debug_DisableGameOver", "Disable game over",
         []
         {
             auto* m = game::GameManager::Instance();
             return m && m->DisableGameOver();
         },
         [](bool v)
         {
             if (auto* m = Manager())
                 m->DisableGameOver(v);
         }},
        {"Debug_DisableEvents", "Disable events",
         []
         {
             auto* m = game::GameManager::Instance();
             return m && m->DisableEvents();
         },
         [](bool v)
         {
             if (auto* m = Manager())
                 m->DisableEvents(v);
         }},
        {"Debug_DebugMode", "Debug logging",
         []
         {
             auto* m = game::GameManager::Instance();
             return m && m->debugMode;
         },
         [](bool v)
         {
             if (auto* m = Manager())
                 m->debugMode = v;
         }},
    };
    for (size_t i = 0; i < std::size(specs); ++i)
    {
        GameObject* row = MakeRow(switches, fmt::format("{}Row", specs[i].name), kRow, 12);
        row->GetComponent<HorizontalLayoutGroup>()->childForceExpandWidth = false;
        auto* label = MakeLabel(row, "Label", specs[i].label, t.bodySize, t.text);
        label->wrap = false;
        SetPreferred(label->gameObject(), -1, -1, 1);
        // The index is captured by value, so each button keeps its own. It matches the entry's
        // place in menu->switches only because every pass pushes exactly one switch onto a list
        // that starts empty.
        Button* toggle = ToolButton(row, specs[i].name, "OFF", t.control, [menu, i] { menu->Flip(i); });
        SetPreferred(toggle->gameObject(), 120, kRow, 0);
        DebugMenu::Switch s;
        // Relies on MakeButton giving its caption object the name "Label". The "OFF" caption is a
        // placeholder until Refresh writes the real state through this reference.
        s.state = toggle->gameObject()->Find("Label")->GetComponent<Text>();
        s.background = toggle->gameObject()->GetComponent<Image>();
        // The table is const, so the functions are copied out of it; the copies outlive this call,
        // the table does not.
        s.get = specs[i].get;
        s.set = specs[i].set;
        menu->switches.push_back(std::move(s));
    }

    // The tools, two to a row.
    GameObject* tools = Section(body, "Tools", "TOOLS");
    GameObject* resources = MakeRow(tools, "Resources", kRow, 12);
    // The caption is formatted from the constant and reads "+500 adm", so changing kAdmStep
    // changes both the amount and the text.
    ToolButton(resources, "Debug_AddAdm", fmt::format("+{:.0f} adm", kAdmStep), t.accentDark,
               []
               {
                   if (auto* m = Manager())
                       m->AddAdm(kAdmStep);
               });
    // This caption is written out by hand, so a change to kMoneyStep needs the same change here.
    ToolButton(resources, "Debug_AddMoney", "+10,000 money", t.accentDark,
               []
               {
                   if (auto* m = Manager())
                       m->AddMoney(kMoneyStep);
               });
    GameObject* crashes = MakeRow(tools, "Crashes", kRow, 12);
    ToolButton(crashes, "Debug_ForceHealthCrash", "Health crash", t.danger,
               []
               {
                   // The forced endings go through GameOver with a reason, the same call for a
                   // crash and for a win; only the reason differs.
                   if (auto* m = Manager())
                       m->GameOver(game::GameOverReason::HealthSystemCrashed);
               });
    ToolButton(crashes, "Debug_ForceEconomyCrash", "Economy crash", t.danger,
               []
               {
                   if (auto* m = Manager())
                       m->GameOver(game::GameOverReason::EconomicalSystemCrashed);
               });
    GameObject* ends = MakeRow(tools, "Ends", kRow, 12);
    ToolButton(ends, "Debug_ForceWin", "Research complete", t.success,
               []
               {
                   if (auto* m = Manager())
                       m->GameOver(game::GameOverReason::VaccineResearchCompleted);
               });
    ToolButton(ends, "Debug_ClearPlayer", "Clear player", t.control,
               []
               {
                   if (auto* m = Manager())
                       m->ClearPlayer();
               });

    // An event by id: the list with previous/next steps and the show button.
    GameObject* events = Section(body, "Events", "SHOW AN EVENT");
    GameObject* pick = MakeRow(events, "Pick", kRow, 12);
    pick->GetComponent<HorizontalLayoutGroup>()->childForceExpandWidth = false;
    Button* previous =
        ToolButton(pick, "Debug_EventPrevious", "<", t.control, [menu] { menu->StepEvent(-1); });
    SetPreferred(previous->gameObject(), 72, kRow, 0);
    // Created without options: DebugMenu::Start fills the list. The reference must be set before
    // Start runs, because Start skips a null list and does not try again.
    Dropdown* ids = MakeDropdown(pick, "Debug_EventId", {});
    SetPreferred(ids->gameObject(), -1, kRow, 1);
    menu->eventIds = ids;
    Button* next = ToolButton(pick, "Debug_EventNext", ">", t.control, [menu] { menu->StepEvent(1); });
    SetPreferred(next->gameObject(), 72, kRow, 0);
    ToolButton(events, "Debug_ShowEvent", "Show event", t.accent, [menu] { menu->ShowSelectedEvent(); });

    // An achievement by id: the list with previous/next steps, unlock, and reset all.
    GameObject* achievements = Section(body, "Achievements", "ACHIEVEMENTS");
    GameObject* chosen = MakeRow(achievements, "Pick", kRow, 12);
    chosen->GetComponent<HorizontalLayoutGroup>()->childForceExpandWidth = false;
    Button* before = ToolButton(chosen, "Debug_AchievementPrevious", "<", t.control,
                                [menu] { menu->StepAchievement(-1); });
    SetPreferred(before->gameObject(), 72, kRow, 0);
    Dropdown* achievementIds = MakeDropdown(chosen, "Debug_AchievementId", {});
    SetPreferred(achievementIds->gameObject(), -1, kRow, 1);
    menu->achievementIds = achievementIds;
    Button* after =
        ToolButton(chosen, "Debug_AchievementNext", ">", t.control, [menu] { menu->StepAchievement(1); });
    SetPreferred(after->gameObject(), 72, kRow, 0);
    GameObject* achievementTools = MakeRow(achievements, "AchievementTools", kRow, 12);
    ToolButton(achievementTools, "Debug_UnlockAchievement", "Unlock", t.success,
               [menu] { menu->UnlockSelectedAchievement(); });
    // Acts on the first press, with no question in between.
    ToolButton(achievementTools, "Debug_ResetAchievements", "Reset all", t.danger,
               [menu] { menu->ResetAchievements(); });

    // The key is named in plain text here, so it must be kept in step with the key tested in
    // DebugMenu::Update.
    auto* hint = MakeLabel(body, "Hint", "F12 opens and closes this menu", t.smallSize, t.textMuted, false,
                           TextAnchor::MiddleCenter);
    hint->wrap = false;
}

} // namespace app
