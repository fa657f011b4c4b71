// The breakdown ("why today changed") and event log panels, and the insight parts of the management
// screen: the chart of the critical cases in the free centre, the History and Events buttons of the bottom
// bar, the clicks on the figures that explain them, and the keys H and L.
#include "app/game/EconomyWidgets.h"
#include "app/game/InsightViews.h"
#include "app/game/ScreenBuilders.h"
#include "app/ui/Widgets.h"
#include "clock/PanelTimePauser.h"
#include "platform/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiSound.h"
#include "screens/insight/BreakdownPanelController.h"
#include "screens/insight/EventLogPanelController.h"
#include "screens/insight/HistoryPanelController.h"
#include "screens/insight/MiniHistoryChart.h"
#include "ui/BackKey.h"

#include <functional>

namespace app
{
using namespace platform;
using namespace KelmGames::UI;
using namespace econ;
using game::KText;

namespace
{
// H opens and closes the history panel, L the event log.
class InsightKeys : public Component
{
public:
    // Both are set by AttachToManagementScreen after the component is added; a key whose panel is
    // unset does nothing.
    Ref<game::HistoryPanelController> history;
    Ref<game::EventLogPanelController> log;

    void Update() override
    {
        // The panel's own state decides between opening and closing, so a panel closed by its
        // button or the back key opens again at the next press. The two keys are tested separately
        // and can both act in one frame.
        if (Input::GetKeyDown(static_cast<KeyCode>('h')))
            if (auto* h = history.get())
                h->IsOpen() ? h->HidePanelAnimated() : h->ShowPanelAnimated();
        if (Input::GetKeyDown(static_cast<KeyCode>('l')))
            if (auto* l = log.get())
                l->IsOpen() ? l->HidePanelAnimated() : l->ShowPanelAnimated();
    }
};

// A row of a list: the label on the left, the value on the right (and, when asked, a detail line under
// the label and a note under the value).
ObjectTemplate RowTemplate(float height, float valueWidth, bool twoLines)
{
    // The sizes are captured by value because the template is run for rows made after this
    // function has returned.
    return [height, valueWidth, twoLines](GameObject& row)
    {
        const Theme& t = Theme::Default();
        row.AddComponent<RectTransform>();
        SetPreferred(&row, -1, height);
        auto* label = KLabel(&row, "Label", "", t.bodySize, t.text, false, TextAnchor::MiddleLeft);
        auto* value = KLabel(&row, "Value", "", t.bodySize, t.text, false, TextAnchor::MiddleRight);
        label->wrap = false;
        value->wrap = false;
        if (!twoLines)
        {
            // The label's right inset keeps it off the value: with a value width of 360 the value
            // covers 8 to 368 from the right edge and the label stops at 376.
            label->gameObject()->GetComponent<RectTransform>()->Stretch(8, 0, valueWidth + 16, 0);
            value->gameObject()->GetComponent<RectTransform>()->Place({1, 0.5f}, {-8, 0},
                                                                      {valueWidth, height}, Vector2{1, 0.5f});
            return;
        }
        // The two lines meet without overlapping: at height 88 a line is 44, so the label covers 4
        // to 48 from the top, and the detail, 44 - 8 = 36 high and 4 above the bottom, covers 48
        // to 84. The widths count on a row 1320 wide and do not stretch as the one-line form does:
        // a value width of 520 leaves 1320 - 520 - 40 = 760 for the label.
        const float line = height / 2;
        label->gameObject()->GetComponent<RectTransform>()->Place(
            {0, 1}, {8, -4}, {1320 - valueWidth - 40, line}, Vector2{0, 1});
        value->gameObject()->GetComponent<RectTransform>()->Place({1, 1}, {-8, -4}, {valueWidth, line},
                                                                  Vector2{1, 1});
        auto* detail = KLabel(&row, "Detail", "", t.smallSize, t.textMuted, false, TextAnchor::MiddleLeft);
        detail->wrap = false;
        detail->gameObject()->GetComponent<RectTransform>()->Place(
            {0, 0}, {8, 4}, {1320 - valueWidth - 40, line - 8}, Vector2{0, 0});
        auto* note = KLabel(&row, "Note", "", t.smallSize, t.warning, false, TextAnchor::MiddleRight);
        note->wrap = false;
        note->gameObject()->GetComponent<RectTransform>()->Place({1, 0}, {-8, 4}, {valueWidth, line - 8},
                                                                 Vector2{1, 0});
        // A thin line along the bottom edge parts the entries. One-line rows have none, since that
        // branch has returned above.
        Image* rule = MakePanel(&row, "Rule", Color::Hex(0x2A3340), "");
        rule->sprite = nullptr;
        rule->raycastTarget = false;
        rule->gameObject()->GetComponent<RectTransform>()->Place({0, 0}, {0, 0}, {1320, 2}, Vector2{0, 0});
    };
}

// A clipped, scrolled list of rows at (x, y) of the card.
game::TextRows* RowList(GameObject* card, const std::string& name, float x, float y, float width,
                        float height, ObjectTemplate rowTemplate)
{
    // MakeScrollView fills this in with the object that holds the rows, and TextRows needs it as
    // well as the template.
    GameObject* content = nullptr;
    ScrollRect* scroll = MakeScrollView(card, name, height, &content);
    // The scroll view is made with a height only; its place and width are set here.
    PlaceTopLeft(scroll->gameObject(), x, y, width, height);
    scroll->scrollSensitivity = 60;
    auto* rows = scroll->gameObject()->AddComponent<game::TextRows>();
    rows->content = content;
    rows->rowTemplate = std::move(rowTemplate);
    rows->strongColor = Theme::Default().text;
    return rows;
}

// The title is left empty and m.title goes to the controller, because one panel serves several
// figures and ShowFigure picks which one it explains.
game::BreakdownPanelController* BuildBreakdownPanel(GameSceneContext& ctx)
{
    const Theme& t = ctx.theme;
    constexpr float w = 1120, h = 840;
    Modal m = MakeModal(ctx.mainCanvas, "BreakdownPanel", w, h, "", "", true, true);
    auto* controller = m.root->AddComponent<game::BreakdownPanelController>();
    controller->panel = m.panel;
    controller->closeButton = m.closeButton;
    controller->titleText = m.title;
    m.root->AddComponent<game::PanelTimePauser>()->panel = m.panel;
    KText* hint = PopupLabel(m.card, "Hint", "${Breakdown_Hint}", t.smallSize, t.textMuted, false,
                             TextAnchor::MiddleLeft);
    hint->wrap = true;
    PlaceTopLeft(hint->gameObject(), t.margin, 100, w - 2 * t.margin, 56);
    // The list starts 12 below the hint, which ends at 156, and its height of 840 - 168 - margin
    // stops it one margin above the card's bottom.
    controller->rows = RowList(m.card, "Terms", t.margin, 168, w - 2 * t.margin, h - 168 - t.margin,
                               RowTemplate(54, 360, false));
    // This text lies over the list's area and starts hidden; the controller holds it so that it
    // can take the place of the rows.
    KText* empty = PopupLabel(m.card, "Empty", "${Breakdown_FirstDay}", t.bodySize, t.textMuted, false,
                              TextAnchor::MiddleCenter);
    PlaceTopLeft(empty->gameObject(), t.margin, 380, w - 2 * t.margin, 80);
    empty->gameObject()->SetActive(false);
    controller->emptyText = empty;
    return controller;
}

game::EventLogPanelController* BuildEventLogPanel(GameSceneContext& ctx)
{
    const Theme& t = ctx.theme;
    constexpr float w = 1400, h = 880;
    Modal m = MakeModal(ctx.mainCanvas, "EventLogPanel", w, h, "${EventLog_Title}", "event_log", true, true);
    auto* controller = m.root->AddComponent<game::EventLogPanelController>();
    controller->panel = m.panel;
    controller->closeButton = m.closeButton;
    m.root->AddComponent<game::PanelTimePauser>()->panel = m.panel;
    KText* count = PopupLabel(m.card, "Count", "", t.bodySize, t.textMuted, false, TextAnchor::MiddleLeft);
    PlaceTopLeft(count->gameObject(), t.margin, 100, w - 2 * t.margin, 44);
    controller->countText = count;
    // Two-line rows, 88 high with 520 for the value. The list starts 12 below the count, which
    // ends at 144, and ends one margin above the card's bottom.
    controller->rows = RowList(m.card, "Events", t.margin, 156, w - 2 * t.margin, h - 156 - t.margin,
                               RowTemplate(88, 520, true));
    KText* empty = PopupLabel(m.card, "Empty", "${EventLog_Empty}", t.bodySize, t.textMuted, false,
                              TextAnchor::MiddleCenter);
    PlaceTopLeft(empty->gameObject(), t.margin, 380, w - 2 * t.margin, 80);
    empty->gameObject()->SetActive(false);
    controller->emptyText = empty;
    return controller;
}

// A click on the figure's card opens its breakdown; the card keeps its tooltip.
void ExplainOnClick(GameObject* screenRoot, const std::string& objectName,
                    game::Insight::BreakdownFigure figure, game::BreakdownPanelController* breakdown)
{
    // The card is found by its object name alone. A name that matches nothing, or a card without
    // an Image, is passed over silently and the figure just has no click.
    GameObject* card = screenRoot->FindDeep(objectName);
    if (!card)
        return;
    auto* plate = card->GetComponent<Image>();
    if (!plate)
        return;
    // The management screen makes its plates with raycasts off, so without this the button would
    // get no clicks.
    plate->raycastTarget = true;
    // A button already on the card is reused, so its other click handlers stay in place beside the
    // new one.
    auto* button = card->GetComponent<Button>() ? card->GetComponent<Button>() : card->AddComponent<Button>();
    button->targetGraphic = plate;
    button->colors = Theme::Default().ControlTints();
    // The handler holds a Ref and tests it at each click instead of keeping the raw pointer.
    Ref<game::BreakdownPanelController> target(breakdown);
    button->onClick.AddBound(
        [target, figure]
        {
            UiSound::Play("ButtonClick");
            if (auto* b = target.get())
                b->ShowFigure(figure);
        });
}

// Joins the finished panels to the management screen: the centre card, the two bottom buttons, the
// clicks on the figures, the keys and the back key.
void AttachToManagementScreen(GameSceneContext& ctx, game::HistoryPanelController* history,
                              game::BreakdownPanelController* breakdown, game::EventLogPanelController* log)
{
    const Theme& t = ctx.theme;
    // The management screen must be built first. If it is not found, none of the openers, keys or
    // back key targets below are added.
    GameObject* root = ctx.mainCanvas->Find("ManagementScreen");
    if (!root)
        return;

    // The centre's chart: the critical cases of the last weeks against the capacity, and the forecast.
    KButton* card = KButtonWidget(root, "HistoryCard", "", t.card, t.smallSize);
    // The card fills the gap the screen leaves: below the silhouette, which ends at 740, above the
    // bottom bar at 944 (752 + 176 = 928), and between the left column's end at 432 and the right
    // column at 1488.
    PlaceTopLeft(card->gameObject(), 490, 752, 950, 176);
    card->OnCLickAnimationType = OnClickAnimationType::None;
    // The card has its own caption and summary, so the button's built-in label is switched off.
    if (auto* label = card->TextMesh.get())
        label->gameObject()->SetActive(false);
    KText* caption =
        PopupLabel(card->gameObject(), "Caption", "${History_MiniTitle}", t.smallSize, t.textMuted, true);
    PlaceTopLeft(caption->gameObject(), 24, 14, 300, 30);
    KText* summary =
        PopupLabel(card->gameObject(), "Summary", "", t.smallSize, t.text, false, TextAnchor::UpperLeft);
    summary->wrap = true;
    PlaceTopLeft(summary->gameObject(), 24, 50, 300, 112);
    auto* mini = card->gameObject()->AddComponent<game::MiniHistoryChart>();
    // Fewer labels than in the full panel (3 values, 5 days) and no hover. The chart starts 116
    // right of the texts, which end at 324, and leaves 42 below it inside the 176 high card.
    mini->chart = MakeHistoryChart(card->gameObject(), "Chart", 440, 18, 440, 116, 3, 5, false, 18);
    mini->chart->recentDays = 45;
    mini->chart->lineWidth = 3.0f;
    mini->summaryText = summary;
    // No click handler is added here; MiniHistoryChart gets the button and the panel it belongs to
    // instead.
    mini->openButton = card;
    mini->historyPanel = history;

    // The History and Events buttons between the economy button and the time panel.
    constexpr float kBottomBarTop = 944;
    auto bottomButton =
        [&](const std::string& name, const std::string& label, const std::string& icon, float x)
    {
        KButton* b = KButtonWidget(root, name, label, t.control, 30, icon);
        PlaceTopLeft(b->gameObject(), x, kBottomBarTop, 306, 104);
        // The icon ends at 22 + 48 = 70 and the text starts at 82. Both parts are used untested,
        // so this helper needs an icon name that gives the button its IconImage.
        b->IconImage->gameObject()->GetComponent<RectTransform>()->Place({0, 0.5f}, {22, 0}, {48, 48},
                                                                         Vector2{0, 0.5f});
        b->TextMesh->gameObject()->GetComponent<RectTransform>()->Stretch(82, 0, 14, 0);
        b->TextMesh->alignment = TextAnchor::MiddleLeft;
        return b;
    };
    // With a width of 306 the buttons cover 832 to 1138 and 1158 to 1464, which fits between the
    // economy button's end at 812 and the time panel at 1488.
    KButton* historyButton = bottomButton("HistoryButton", "${History_Button}", "chart_line", 832);
    KButton* eventsButton = bottomButton("EventLogButton", "${EventLog_Button}", "event_log", 1158);
    Ref<game::HistoryPanelController> historyRef(history);
    Ref<game::EventLogPanelController> logRef(log);
    // The bottom buttons only open their panels, while H and L also close them.
    historyButton->OnClickEvent.Add(
        [historyRef]
        {
            if (auto* h = historyRef.get())
                h->ShowPanelAnimated();
        });
    eventsButton->OnClickEvent.Add(
        [logRef]
        {
            if (auto* l = logRef.get())
                l->ShowPanelAnimated();
        });

    // These names must match the objects made by BuildManagementScreen: two figure cards and two
    // chips of the top bar. The deaths and recovered cards get no breakdown.
    ExplainOnClick(root, "TotalCases", game::Insight::BreakdownFigure::TotalCases, breakdown);
    ExplainOnClick(root, "CriticalCases", game::Insight::BreakdownFigure::CriticalCases, breakdown);
    ExplainOnClick(root, "AdmChip", game::Insight::BreakdownFigure::Adm, breakdown);
    ExplainOnClick(root, "MoneyChip", game::Insight::BreakdownFigure::Money, breakdown);

    // The keys sit on the screen's root and not on the panels, so that they can open a panel that
    // is closed.
    auto* keys = root->AddComponent<InsightKeys>();
    keys->history = history;
    keys->log = log;

    // The back key closes each of these panels while it is the topmost popup.
    auto closeWithBackKey = [](KelmGames::UI::Panel* panel, std::function<void()> close)
    {
        if (!panel)
            return;
        // The target carries the panel, by which its place among the popups can be judged, and the
        // action to run. That action goes through the controller's HidePanelAnimated, the same way
        // H and L close a panel.
        auto* target = panel->gameObject()->AddComponent<KelmGames::UI::BackKeyTarget>();
        target->panel = panel;
        target->onBack = std::move(close);
    };
    Ref<game::BreakdownPanelController> breakdownRef(breakdown);
    // The three controllers are used without a null test from here on, so the caller must pass
    // panels that have been built.
    closeWithBackKey(history->panel.get(),
                     [historyRef]
                     {
                         if (auto* h = historyRef.get())
                             h->HidePanelAnimated();
                     });
    closeWithBackKey(breakdown->panel.get(),
                     [breakdownRef]
                     {
                         if (auto* b = breakdownRef.get())
                             b->HidePanelAnimated();
                     });
    closeWithBackKey(log->panel.get(),
                     [logRef]
                     {
                         if (auto* l = logRef.get())
                             l->HidePanelAnimated();
                     });
}
} // namespace

// The panels come first because the management screen's buttons, clicks and keys are bound to
// their controllers. Call this after BuildManagementScreen, whose root and cards are looked up by
// name.
void BuildInsightPanels(GameSceneContext& ctx)
{
    game::HistoryPanelController* history = BuildHistoryPanel(ctx);
    game::BreakdownPanelController* breakdown = BuildBreakdownPanel(ctx);
    game::EventLogPanelController* log = BuildEventLogPanel(ctx);
    AttachToManagementScreen(ctx, history, breakdown, log);
}

} // namespace app
