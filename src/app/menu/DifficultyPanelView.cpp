/*
 * Builds the card on which the player chooses a difficulty and leaves the choosing itself to
 * SelectDifficultyManager. BuildDifficultyPanel makes the modal frame, two card pictures per
 * difficulty, the empty row and the play button, then stores two template functions in the
 * manager. The difficulty buttons and the locked-description bubble do not exist until one of
 * those templates is run on a fresh object. A button made that way carries a DifficultyButton for
 * its state and a DifficultySeverity that writes its icons on Start.
 */
#include "app/menu/DifficultyPanelView.h"

#include "app/Theme.h"
#include "app/menu/MenuArt.h"
#include "app/menu/MenuWidgets.h"
#include "app/ui/Widgets.h"
#include "platform/text/SpriteTable.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "screens/menu/DifficultyButton.h"
#include "screens/menu/SelectDifficultyManager.h"

#include <string>
#include <vector>

namespace app
{
using namespace platform;
using KelmGames::UI::KButton;

namespace
{
constexpr Vector2 kCardSize{1560, 780};
constexpr Vector2 kButtonSize{256, 330};

// Multiplies only red, green and blue; the alpha of `c` is dropped for the `alpha` argument, so a
// result is opaque unless the caller asks otherwise.
Color Scaled(Color c, float f, float alpha = 1.0f)
{
    return {c.r * f, c.g * f, c.b * f, alpha};
}

// Severity shown as virus icons, one more per difficulty.
class DifficultySeverity : public Component
{
public:
    Ref<game::DifficultyButton> button;
    Ref<game::KText> text;

    // The template does not set the button's difficulty, so the icons are written here and not
    // while the button is being built.
    void Start() override
    {
        auto* b = button.get();
        auto* t = text.get();
        if (!b || !t)
            return;
        std::string icons;
        // The bound is inclusive, so the lowest difficulty, value 0, still shows one icon and
        // value 4 shows five.
        for (int i = 0; i <= static_cast<int>(b->Difficulty()); ++i)
            icons += "<sprite name=\"virus\">";
        t->SetTextWithKey(icons);
    }
};

// Fills one empty object as a difficulty button. The background gets no sprite here:
// DifficultyButton receives both picture lists, the lock sprite and the KButton to work with.
void DifficultyButtonTemplate(GameObject& o, const std::vector<SpritePtr>& active,
                              const std::vector<SpritePtr>& passive)
{
    const Theme& t = Theme::Default();
    o.AddComponent<RectTransform>()->sizeDelta = kButtonSize;
    o.AddComponent<CanvasGroup>();
    // The row controls its children's width and height, so the size has to be given as a preferred
    // size as well as in sizeDelta.
    SetPreferred(&o, kButtonSize.x, kButtonSize.y);
    auto* bg = o.AddComponent<Image>();
    bg->type = ImageType::Sliced;
    auto* button = o.AddComponent<Button>();
    button->targetGraphic = bg;

    // Severity at the top, the name at the bottom, the lock in the middle.
    auto* severity =
        KLabel(&o, "Severity", "", 40, Color::Hex(0xFFFFFF, 0.9f), false, TextAnchor::MiddleCenter);
    severity->gameObject()->GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -28},
                                                                 {kButtonSize.x - 24, 56}, Vector2{0.5f, 1});
    GameObject* iconObject = UiObject(&o, "Lock");
    iconObject->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 6}, {104, 104});
    auto* icon = iconObject->AddComponent<Image>();
    icon->preserveAspect = true;
    // The lock lies over the middle of the button and must not take the clicks meant for it.
    icon->raycastTarget = false;
    auto* label = KLabel(&o, "Label", "", 38, t.text, true, TextAnchor::MiddleCenter);
    label->gameObject()->GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 26}, {kButtonSize.x - 16, 64},
                                                              Vector2{0.5f, 0});

    // The card's own colours are its sprites': the tints only darken a press.
    KButtonParts parts;
    parts.background = bg;
    parts.icon = icon;
    parts.label = label;
    parts.punchScale = 0.05f;
    ColorBlock tints;
    tints.normalColor = Color::White();
    tints.highlightedColor = Color::White();
    tints.pressedColor = {0.8f, 0.8f, 0.8f, 1};
    tints.selectedColor = Color::White();
    tints.disabledColor = KelmGames::UI::kGrey;
    parts.tints = tints;
    KButton* k = AddKButton(&o, parts);

    auto* d = o.AddComponent<game::DifficultyButton>();
    d->activeSpriteList = active;
    d->passiveSpriteList = passive;
    d->lockSprite = SpriteTable::Find("lock");
    d->button = k;

    auto* sev = o.AddComponent<DifficultySeverity>();
    sev->button = d;
    sev->text = severity;
}

void LockedDescriptionTemplate(GameObject& o)
{
    const Theme& t = Theme::Default();
    auto* rt = o.AddComponent<RectTransform>();
    rt->sizeDelta = {460, 150};
    // Placed at the button's centre; the bubble stands above the button, opening towards the middle.
    rt->pivot = {0.12f, 0.5f};
    o.AddComponent<CanvasGroup>()->blocksRaycasts = false;
    o.AddComponent<LayoutElement>()->ignoreLayout = true;
    GameObject* bubble = UiObject(&o, "Bubble");
    // Half the button (165), a gap of 14 and half the bubble's own height of 150 (75) make 254.
    // The bubble's centre is raised by that much from the button's centre, so its lower edge ends
    // at 179, which is 14 above the button's top.
    constexpr float kLift = kButtonSize.y / 2 + 14 + 75;
    bubble->GetComponent<RectTransform>()->Stretch(0, kLift, 0, -kLift);
    auto* bg = bubble->AddComponent<Image>();
    bg->sprite = SpriteLibrary::Get("UI/Rounded");
    bg->type = ImageType::Sliced;
    bg->color = Color::Hex(0x0B0F14, 0.96f);
    bg->raycastTarget = false;
    Image* ring = MakePanel(bubble, "Outline", t.warning, "UI/RoundedOutline");
    ring->raycastTarget = false;
    ring->gameObject()->GetComponent<RectTransform>()->Stretch();
    auto* text = KLabel(bubble, "Text", "", t.bodySize, t.text, false, TextAnchor::MiddleCenter);
    text->wrap = true;
    // Margins of 20 on both sides leave the wrapped text 420 of the bubble's 460 width.
    text->gameObject()->GetComponent<RectTransform>()->Stretch(20, 12, 20, 12);
    AddPopupPanel(o);
}
} // namespace

// The returned manager is a component of the modal's root, so the caller only borrows it; the main
// menu uses it to attach the map animation.
game::SelectDifficultyManager* BuildDifficultyPanel(GameObject* canvas)
{
    const Theme& t = Theme::Default();
    Modal m = MakeModal(canvas, "DifficultyPanel", "${SelectDifficulty_Title}", kCardSize);
    auto* manager = m.root->AddComponent<game::SelectDifficultyManager>();
    manager->panel = m.panel;
    manager->closeButton = m.closeButton;

    std::vector<SpritePtr> active;
    std::vector<SpritePtr> passive;
    // Entry i of both lists belongs to difficulty i, so the two must be filled together and in
    // this order.
    for (int i = 0; i < game::SelectDifficultyManager::kDifficultyCount; ++i)
    {
        Color c = DifficultyColor(i);
        active.push_back(GradientCard("Difficulty/Active" + std::to_string(i), Scaled(c, 1.0f),
                                      Scaled(c, 0.62f), Color::Hex(0xFFFFFF, 0.9f)));
        // The passive card uses the same hue at 42 and 26 percent strength, against 100 and 62
        // percent for the active one.
        passive.push_back(GradientCard("Difficulty/Passive" + std::to_string(i), Scaled(c, 0.42f),
                                       Scaled(c, 0.26f), Scaled(c, 0.8f, 0.8f)));
    }

    GameObject* row = UiObject(m.body, "DifficultyButtons");
    auto* rrt = row->GetComponent<RectTransform>();
    // Five buttons of 256 with four gaps of 26 need 1384, which has to fit into the card's 1560
    // less two margins.
    rrt->Place({0.5f, 1}, {0, -20}, {kCardSize.x - 2 * t.margin, kButtonSize.y + 20}, Vector2{0.5f, 1});
    auto* layout = row->AddComponent<HorizontalLayoutGroup>();
    layout->spacing = 26;
    layout->childAlignment = TextAnchor::MiddleCenter;
    layout->childControlWidth = layout->childControlHeight = true;
    manager->difficultyButtonParent = row;
    // The sprite lists are captured by value because the template runs after this function, and
    // its local vectors, are gone.
    manager->difficultyButtonTemplate = [active, passive](GameObject& o)
    { DifficultyButtonTemplate(o, active, passive); };
    manager->lockedDescriptionTemplate = LockedDescriptionTemplate;

    KButton* play = MakeKButton(m.body, "PlayButton", "${General_Play}", t.success, "play", 104);
    play->gameObject()->GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 8}, {460, 104}, Vector2{0.5f, 0});
    manager->playButton = play;
    return manager;
}

} // namespace app
