/*
 * Builds the help card as a modal panel under a canvas, with a column of keys on the left and a
 * column of figures on the right, and opens or hides it on request. No pointer to the card is
 * kept: OpenCard finds it by name each time, and showing, hiding and the F1 handler all rest on
 * its answer. The card is destroyed when it hides, so each opening builds it afresh from
 * HelpCardTemplate.
 */
#include "app/ui/HelpCard.h"

#include "app/Theme.h"
#include "app/menu/MenuWidgets.h"
#include "app/ui/Widgets.h"
#include "clock/PanelTimePauser.h"
#include "platform/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "ui/Panel.h"
#include "ui/TextFitter.h"

#include <string>
#include <utility>
#include <vector>

namespace app
{
using namespace platform;
using KelmGames::UI::Panel;

namespace
{
// ShowHelpCard gives the card this name and OpenCard searches for it, so both must use the same
// one.
constexpr const char* kName = "HelpCard";
constexpr Vector2 kCard{1800, 960};

// The open help card's panel (none when no card is open).
Panel* OpenCard()
{
    GameObject* card = SceneManager::Find(kName);
    if (!card)
        if (GameObject* canvas = SceneManager::FindWithTag("MainCanvas"))
            card = canvas->FindDeep(kName);
    auto* panel = card && !card->IsDestroyed() ? card->GetComponent<Panel>() : nullptr;
    // A card that still exists but is no longer open counts as none, so HideHelpCard does not hide
    // it a second time.
    return panel && panel->isOpen() ? panel : nullptr;
}

// Places a box by its top-left corner, with y counted downwards from the parent's top: y = 144
// becomes an anchored position of -144. The object must already have a RectTransform.
void Place(GameObject* o, float x, float y, float w, float h)
{
    o->GetComponent<RectTransform>()->Place({0, 1}, {x, -y}, {w, h}, Vector2{0, 1});
}

// KLabel gives a single-line label; this turns wrapping on and adds a TextFitter with its own
// lower limit for the font size, so that a long translation can take several lines in its fixed
// box.
game::KText* FittedLabel(GameObject* parent, const std::string& name, const std::string& templ, float size,
                         Color color, bool bold, float minSize)
{
    auto* label = KLabel(parent, name, templ, size, color, bold, TextAnchor::MiddleLeft);
    label->wrap = true;
    label->raycastTarget = false;
    label->gameObject()->AddComponent<KelmGames::UI::TextFitter>()->minFontSize = minSize;
    return label;
}

void KeyRows(GameObject* body)
{
    const Theme& t = Theme::Default();
    constexpr float w = 560;
    auto* heading = KLabel(body, "KeysHeading", "${Help_Keys}", t.headingSize, t.accent, true);
    Place(heading->gameObject(), 0, 0, w, 44);
    const std::vector<std::pair<std::string, std::string>> keys = {
        {"${Help_KeyName_Space}", "${Help_Key_Space}"},
        {"1  2  3", "${Help_Key_Speed}"},
        {"D", "${Help_Key_D}"},
        {"E", "${Help_Key_E}"},
        {"W", "${Help_Key_W}"},
        {"F1", "${Help_Key_F1}"},
        {"F11", "${Help_Key_F11}"},
        {"Esc", "${Help_Key_Esc}"},
    };
    // Rows are 72 high and 80 apart: the first starts at 64, the eighth at 64 + 7 * 80 = 624 and
    // ends at 696. Another row moves that end down by 80.
    float y = 64;
    for (size_t i = 0; i < keys.size(); ++i)
    {
        GameObject* row = UiObject(body, "Key" + std::to_string(i + 1));
        Place(row, 0, y, w, 72);
        Image* cap = MakePanel(row, "Cap", t.control, "UI/RoundedSmall");
        cap->raycastTarget = false;
        Place(cap->gameObject(), 0, 8, 150, 56);
        auto* name = KLabel(cap->gameObject(), "Name", keys[i].first, t.bodySize, t.text, true,
                            TextAnchor::MiddleCenter);
        name->raycastTarget = false;
        name->gameObject()->GetComponent<RectTransform>()->Stretch(6, 0, 6, 0);
        Place(FittedLabel(row, "Text", keys[i].second, t.bodySize, t.text, false, 16)->gameObject(), 170, 0,
              w - 170, 72);
        y += 80;
    }
}

// x is the column's left edge. HelpCardTemplate passes 620, which leaves 60 after the key column
// of 560, and 620 + 1100 = 1720 stays within the card's 1800. The twelfth row ends at 58 + 11 * 60
// + 58 = 776.
void FigureRows(GameObject* body, float x)
{
    const Theme& t = Theme::Default();
    constexpr float w = 1100, captionW = 260;
    auto* heading = KLabel(body, "FiguresHeading", "${Help_Figures}", t.headingSize, t.accent, true);
    Place(heading->gameObject(), x, 0, w, 44);
    const std::vector<std::pair<std::string, std::string>> figures = {
        {"${General_Adm}", "${Help_Figure_Adm}"},
        {"${General_Money}", "${Help_Figure_Money}"},
        {"${Help_Caption_Date}", "${Help_Figure_Date}"},
        {"${General_TotalCases}", "${Help_Figure_TotalCases}"},
        {"${General_CriticalCases}", "${Help_Figure_CriticalCases}"},
        {"${General_Deaths}", "${Help_Figure_Deaths}"},
        {"${General_Recovered}", "${Help_Figure_Recovered}"},
        {"${Management_HealthCapacity}", "${Help_Figure_HospitalLoad}"},
        {"${General_Vaccine_Research}", "${Help_Figure_VaccineResearch}"},
        {"${Management_Quarantine}", "${Help_Figure_Decisions}"},
        {"${Management_Economy}", "${Help_Figure_Economy}"},
        {"${Management_World}", "${Help_Figure_World}"},
    };
    float y = 58;
    for (size_t i = 0; i < figures.size(); ++i)
    {
        GameObject* row = UiObject(body, "Figure" + std::to_string(i + 1));
        Place(row, x, y, w, 58);
        Place(FittedLabel(row, "Caption", figures[i].first, t.bodySize - 2, t.text, true, 15)->gameObject(),
              0, 0, captionW, 58);
        Place(FittedLabel(row, "Text", figures[i].second, t.smallSize, t.textMuted, false, 16)->gameObject(),
              captionW + 20, 0, w - captionW - 20, 58);
        y += 60;
    }
}

void HelpCardTemplate(GameObject& root)
{
    Modal m = FillModalFrame(root, "${Help_Title}", kCard, true);
    auto* panel = root.AddComponent<Panel>();
    SetUpModalPanel(m, panel);
    panel->DestroyOnHide = true;
    m.card->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, kCard);
    KeyRows(m.body);
    FigureRows(m.body, 620);
    // The click handler holds a Ref and asks it at each click, so it does nothing once the panel
    // is gone.
    Ref<Panel> ref(panel);
    m.closeButton->OnClickEvent.AddBound(
        [ref]
        {
            if (auto* p = ref.get())
                p->HidePanelAnimated();
        });
    // The days wait while the player reads.
    root.AddComponent<game::PanelTimePauser>()->panel = panel;
}
} // namespace

void ShowHelpCard(GameObject* canvas)
{
    if (OpenCard())
        return;
    if (!canvas)
        canvas = SceneManager::FindWithTag("MainCanvas");
    if (!canvas)
        return;
    GameObject* card = SceneManager::Instantiate(HelpCardTemplate, canvas, kName);
    if (auto* panel = card->GetComponent<Panel>())
        panel->ShowPanelAnimated();
}

bool HideHelpCard()
{
    Panel* panel = OpenCard();
    if (!panel)
        return false;
    panel->HidePanelAnimated();
    return true;
}

void HelpKey::Update()
{
    if (!Input::GetKeyDown(KeyCode::F1))
        return;
    // The result picks the branch: false means no card was open, so one press either closes or
    // opens, never both.
    if (!HideHelpCard())
        ShowHelpCard();
}

} // namespace app
