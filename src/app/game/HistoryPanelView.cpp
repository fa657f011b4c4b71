// The history and forecast panel (H on the management screen): the tabs of the six figures, the chart
// with its axes and the day under the pointer, the forecast's summary and the export of the history.
#include "app/game/EconomyWidgets.h"
#include "app/game/InsightViews.h"
#include "app/ui/Widgets.h"
#include "clock/PanelTimePauser.h"
#include "screens/insight/HistoryPanelController.h"

namespace app
{
using namespace platform;
using namespace KelmGames::UI;
using namespace econ;
using game::KText;

namespace
{
// The offsets below are written against this card size: the chart ends at 190 + 1400 = 1590 of the
// 1640, and the export result at 844 + 44 = 888 of the 900.
constexpr float kCardWidth = 1640;
constexpr float kCardHeight = 900;

// A short line of the legend: a coloured stroke (dashed when asked) and its name.
GameObject* LegendEntry(GameObject* parent, const std::string& name, float x, Color color, bool dashed,
                        const std::string& label)
{
    const Theme& t = Theme::Default();
    GameObject* entry = UiObject(parent, name);
    PlaceTopLeft(entry, x, 0, 320, 40);
    GameObject* stroke = UiObject(entry, "Stroke");
    PlaceTopLeft(stroke, 0, 14, 56, 12);
    auto* chart = stroke->AddComponent<LineChart>();
    chart->SetRange(0, 1, 0, 1);
    LineChart::Layer l;
    // Two points at half the unit range draw a level line through the middle of the 56 by 12 box.
    // The box starts at 14, so the stroke runs at 14 + 6 = 20, the middle of the 40 high entry.
    l.points = {{0, 0.5f}, {1, 0.5f}};
    l.color = color;
    l.width = 4;
    l.dashed = dashed;
    l.dash = 12;
    l.gap = 7;
    chart->SetLayers({l});
    KText* text = PopupLabel(entry, "Label", label, t.smallSize, t.textMuted);
    PlaceTopLeft(text->gameObject(), 68, 0, 240, 40);
    return entry;
}
} // namespace

game::HistoryChart* MakeHistoryChart(GameObject* parent, const std::string& name, float x, float y,
                                     float width, float height, int valueLabels, int dayLabels,
                                     bool withHover, float textSize)
{
    const Theme& t = Theme::Default();
    GameObject* o = UiObject(parent, name);
    PlaceTopLeft(o, x, y, width, height);
    auto* chart = o->AddComponent<LineChart>();
    auto* view = o->AddComponent<game::HistoryChart>();
    view->chart = chart;
    view->recordedColor = t.accent;
    view->capacityColor = t.danger;
    view->gridColor = Color::Hex(0x2A3340);
    // The labels are made empty and get a size but no place here; the HistoryChart receives them
    // in index order. The box height follows the text, so a size of 18 gives 18 * 1.5 = 27.
    for (int i = 0; i < valueLabels; ++i)
    {
        auto* label = MakeLabel(o, "Value" + std::to_string(i), "", textSize, t.textMuted, false,
                                TextAnchor::MiddleRight);
        label->wrap = false;
        label->gameObject()->GetComponent<RectTransform>()->sizeDelta = {150, textSize * 1.5f};
        view->valueLabels.emplace_back(label);
    }
    for (int i = 0; i < dayLabels; ++i)
    {
        KText* label = PopupLabel(o, "Day" + std::to_string(i), "", textSize, t.textMuted, false,
                                  TextAnchor::UpperCenter);
        label->wrap = false;
        label->gameObject()->GetComponent<RectTransform>()->sizeDelta = {140, textSize * 1.5f};
        view->dayLabels.emplace_back(label);
    }
    // Without hover the three hover fields stay unset, as on the small chart of the management
    // screen, so code that uses them must allow for that. The card is made after the line and so
    // draws over it.
    if (withHover)
    {
        Image* line = MakePanel(o, "HoverLine", Color::Hex(0xE8ECF1, 0.55f), "");
        line->sprite = nullptr;
        // The line follows the pointer's day; as a raycast target it would take the pointer from
        // the chart beneath. The card switches this off for the same reason.
        line->raycastTarget = false;
        line->gameObject()->SetActive(false);
        view->hoverLine = line;
        Image* card = MakePanel(o, "HoverCard", t.controlDark, "UI/RoundedSmall");
        card->raycastTarget = false;
        card->gameObject()->GetComponent<RectTransform>()->sizeDelta = {300, 92};
        KText* text =
            PopupLabel(card->gameObject(), "Text", "", t.smallSize, t.text, true, TextAnchor::MiddleLeft);
        text->lineSpacing = 0.95f;
        text->gameObject()->GetComponent<RectTransform>()->Stretch(16, 6, 12, 6);
        card->gameObject()->SetActive(false);
        view->hoverCard = card->gameObject();
        view->hoverText = text;
    }
    return view;
}

// Builds the widgets and gives the controller those it needs; the summary and export texts start
// empty. Nothing here opens the panel: the returned controller goes to AttachToManagementScreen,
// which adds the buttons and keys.
game::HistoryPanelController* BuildHistoryPanel(GameSceneContext& ctx)
{
    const Theme& t = ctx.theme;
    Modal m = MakeModal(ctx.mainCanvas, "HistoryPanel", kCardWidth, kCardHeight, "${History_Title}",
                        "chart_line", true, true);
    auto* controller = m.root->AddComponent<game::HistoryPanelController>();
    controller->panel = m.panel;
    controller->closeButton = m.closeButton;
    controller->tabColor = t.control;
    controller->selectedTabColor = t.accentDark;
    // The days wait while the player reads.
    m.root->AddComponent<game::PanelTimePauser>()->panel = m.panel;

    static const char* const kTabKeys[] = {"${History_Tab_NewCases}", "${History_Tab_Active}",
                                           "${History_Tab_Critical}", "${History_Tab_Deaths}",
                                           "${General_Money}",        "${General_Adm}"};
    // Both arrays must keep the same length and order: the loop runs over kTabKeys and reads
    // kTabNames at the same index, and tabButtons then holds the tabs in that order too.
    static const char* const kTabNames[] = {"Tab_NewCases", "Tab_Active", "Tab_Critical",
                                            "Tab_Deaths",   "Tab_Money",  "Tab_Adm"};
    constexpr float tabW = 244, tabGap = 12;
    for (size_t i = 0; i < std::size(kTabKeys); ++i)
    {
        KButton* tab = KButtonWidget(m.card, kTabNames[i], kTabKeys[i], t.control, t.bodySize);
        // Each tab starts 244 + 12 = 256 after the one before, so the sixth starts at margin +
        // 1280 and ends at margin + 1524 of the 1640 card.
        PlaceTopLeft(tab->gameObject(), t.margin + static_cast<float>(i) * (tabW + tabGap), 116, tabW, 64);
        controller->tabButtons.emplace_back(tab);
    }

    // The 190 on the left is wider than the 150 of a value label, and a strip of 44 stays free
    // between the chart's end at 684 and the legend at 728.
    controller->chart = MakeHistoryChart(m.card, "Chart", 190, 214, 1400, 470, 5, 9, true, t.smallSize);

    GameObject* legend = UiObject(m.card, "Legend");
    PlaceTopLeft(legend, 190, 728, 1400, 40);
    LegendEntry(legend, "Recorded", 0, t.accent, false, "${History_Recorded}");
    LegendEntry(legend, "Forecast", 330, t.accent, true, "${History_Forecast}");
    controller->capacityLegend = LegendEntry(legend, "Capacity", 660, t.danger, false, "${History_Capacity}");

    KText* summary = PopupLabel(m.card, "Summary", "", t.headingSize, t.text, true, TextAnchor::MiddleLeft);
    summary->wrap = true;
    PlaceTopLeft(summary->gameObject(), t.margin, 776, 1180, 64);
    controller->summaryText = summary;

    KButton* exportButton =
        KButtonWidget(m.card, "ExportButton", "${History_Export}", t.accentDark, t.bodySize);
    // Placed from the right edge, it starts at 1320 less the margin. The summary ends at margin +
    // 1180, so the two stay apart while the margin is under 70.
    PlaceTopLeft(exportButton->gameObject(), kCardWidth - t.margin - 320, 772, 320, 68);
    controller->exportButton = exportButton;
    KText* exported =
        PopupLabel(m.card, "ExportResult", "", t.smallSize, t.textMuted, false, TextAnchor::MiddleLeft);
    exported->wrap = true;
    PlaceTopLeft(exported->gameObject(), t.margin, 844, kCardWidth - 2 * t.margin, 44);
    controller->exportText = exported;
    return controller;
}

} // namespace app
