/*
 * Builds the modal card that shows past results into an object supplied by the caller. The modal
 * frame comes first, then the panel component, then two stacked columns whose lists, texts and
 * buttons are handed to that panel through its fields. Nothing here reads game data: the lists get
 * a row template, a function that builds one row's labels with empty text. Each row is therefore
 * laid out here and filled elsewhere.
 */
#include "app/menu/PastGamesView.h"

#include "app/menu/MenuWidgets.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollRect.h"
#include "screens/menu/PastGamesPanel.h"

namespace app
{
using namespace platform;
using game::KText;
using KelmGames::UI::KButton;

namespace
{
constexpr float kCardWidth = 1500;
constexpr float kCardHeight = 900;

// A list row: label (and a detail line under it) on the left, value (and a note under it) on the right.
ObjectTemplate RowTemplate(float height, bool twoLines)
{
    // The lambda captures its two settings by value, so the template stays valid after this call
    // returns and can build any number of rows.
    return [height, twoLines](GameObject& row)
    {
        const Theme& t = Theme::Default();
        row.AddComponent<RectTransform>();
        SetPreferred(&row, -1, height);
        // A two-line row gives each line half the height: 84 makes 42 for the label and value at
        // the top and 42 for the detail and note at the bottom.
        const float line = twoLines ? height / 2 : height;
        auto* label = KLabel(&row, "Label", "", t.bodySize, t.text, true, TextAnchor::MiddleLeft);
        label->wrap = false;
        label->gameObject()->GetComponent<RectTransform>()->Place({0, 1}, {12, -2}, {620, line},
                                                                  Vector2{0, 1});
        auto* value = KLabel(&row, "Value", "", t.bodySize, t.text, true, TextAnchor::MiddleRight);
        value->wrap = false;
        value->gameObject()->GetComponent<RectTransform>()->Place({1, 1}, {-12, -2}, {360, line},
                                                                  Vector2{1, 1});
        // One-line rows end here and have no Detail or Note object at all, so code that fills rows
        // must not expect them.
        if (!twoLines)
            return;
        auto* detail = KLabel(&row, "Detail", "", t.smallSize, t.textMuted, false, TextAnchor::MiddleLeft);
        detail->wrap = false;
        detail->gameObject()->GetComponent<RectTransform>()->Place({0, 0}, {12, 2}, {760, line},
                                                                   Vector2{0, 0});
        auto* note = KLabel(&row, "Note", "", t.smallSize, t.textMuted, false, TextAnchor::MiddleRight);
        note->wrap = false;
        note->gameObject()->GetComponent<RectTransform>()->Place({1, 0}, {-12, 2}, {260, line},
                                                                 Vector2{1, 0});
    };
}

game::TextRows* Rows(GameObject* parent, const std::string& name, float height, ObjectTemplate row)
{
    GameObject* content = nullptr;
    ScrollRect* scroll = MakeScrollView(parent, name, height, &content);
    auto* rows = scroll->gameObject()->AddComponent<game::TextRows>();
    rows->content = content;
    rows->rowTemplate = std::move(row);
    return rows;
}
} // namespace

void PastGamesPanelTemplate(GameObject& root)
{
    const Theme& t = Theme::Default();
    Modal m = FillModalFrame(root, "${PastGames_Title}", {kCardWidth, kCardHeight}, true);
    // The panel must exist before SetUpModalPanel, which configures it. MakeModal is no use here
    // because it makes its own root object, while this root is given.
    auto* panel = root.AddComponent<game::PastGamesPanel>();
    SetUpModalPanel(m, panel);
    panel->DestroyOnHide = true;
    panel->closeButton = m.closeButton;

    // Two columns: the best scores on the left, the games on the right.
    GameObject* left = UiObject(m.body, "BestColumn");
    left->GetComponent<RectTransform>()->Place({0, 1}, {0, 0}, {400, 720}, Vector2{0, 1});
    MakeStack(left, 12);
    KLabel(left, "BestCaption", "${PastGames_Best}", t.bodySize, t.textMuted);
    // The list is 350 high: five rows of 60 take 300, which leaves 50 for the gaps.
    panel->bestRows = Rows(left, "BestList", 5 * 66 + 20, RowTemplate(60, false));

    GameObject* right = UiObject(m.body, "GamesColumn");
    // The 440 taken off the width is the left column's 400 plus a gap of 40.
    right->GetComponent<RectTransform>()->Place({1, 1}, {0, 0}, {kCardWidth - 2 * t.margin - 440, 720},
                                                Vector2{1, 1});
    MakeStack(right, 12);
    KLabel(right, "GamesCaption", "${PastGames_List}", t.bodySize, t.textMuted);
    KText* problem = KLabel(right, "Problem", "${PastGames_Unreadable}", t.bodySize, t.warning);
    problem->wrap = true;
    SetPreferred(problem->gameObject(), -1, 100);
    panel->problemText = problem;
    KButton* clear = MakeKButton(right, "ClearButton", "${PastGames_Clear}", t.danger, "");
    panel->clearButton = clear;
    panel->gameRows = Rows(right, "GameList", 560, RowTemplate(84, true));
    // The problem text and the empty text are both built every time; the panel gets pointers to
    // them, and no choice between them is made here.
    KText* empty = KLabel(right, "Empty", "${PastGames_Empty}", t.bodySize, t.textMuted);
    empty->wrap = true;
    SetPreferred(empty->gameObject(), -1, 80);
    panel->emptyText = empty;
}

} // namespace app
