/*
 * Builds the menus' shared controls: icon buttons, modal cards over a dimmed background, and small
 * popups. A modal is made in two steps: the frame functions create the objects and return pointers
 * to them in a Modal, then SetUpModalPanel ties a Panel to that frame. Modals and popups both end
 * in StartHidden, which works through the CanvasGroup on the panel's object, so that group has to
 * exist by then.
 */
#include "app/menu/MenuWidgets.h"

#include "app/ui/Widgets.h"
#include "platform/text/SpriteTable.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasFit.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "ui/BackKey.h"

namespace app
{
using namespace platform;
using KelmGames::UI::KButton;
using KelmGames::UI::Panel;

KButton* MakeKButton(GameObject* parent, const std::string& name, const std::string& templ, Color color,
                     const std::string& icon, float height)
{
    const Theme& t = Theme::Default();
    Image* bg = MakePanel(parent, name, color, "UI/Rounded");
    GameObject* o = bg->gameObject();
    o->AddComponent<CanvasGroup>();
    SetPreferred(o, -1, height);
    auto* button = o->AddComponent<Button>();
    button->targetGraphic = bg;
    // Sizes follow the height: at 80 the icon is 36 wide and starts 24 from the left, so the label
    // starts at 24 + 36 + 8 = 68. Without an icon the label keeps 16 on both sides and is truly
    // centred.
    float iconSize = height * 0.45f;
    GameObject* iconObject = UiObject(o, "Icon");
    iconObject->GetComponent<RectTransform>()->Place({0, 0.5f}, {height * 0.3f, 0}, {iconSize, iconSize},
                                                     Vector2{0, 0.5f});
    auto* iconImage = iconObject->AddComponent<Image>();
    iconImage->preserveAspect = true;
    iconImage->raycastTarget = false;
    auto* label = KLabel(o, "Label", templ, t.headingSize, t.text, true, TextAnchor::MiddleCenter);
    float side = icon.empty() ? 16.0f : height * 0.3f + iconSize + 8.0f;
    label->gameObject()->GetComponent<RectTransform>()->Stretch(side, 0, 16, 0);
    // The icon image gets no sprite here; its name and the label's template are handed to
    // AddKButton with the parts.
    KButtonParts parts;
    parts.background = bg;
    parts.icon = iconImage;
    parts.iconName = icon;
    parts.label = label;
    parts.labelTemplate = templ;
    parts.punchScale = 0.06f;
    return AddKButton(o, parts);
}

Modal MakeModalFrame(GameObject* parent, const std::string& name, const std::string& titleTemplate,
                     Vector2 cardSize, bool withClose)
{
    GameObject* root = parent->AddChild(name);
    return FillModalFrame(*root, titleTemplate, cardSize, withClose);
}

// Works on an object the caller already has, while MakeModalFrame creates one first. No panel is
// attached yet; that is left to SetUpModalPanel.
Modal FillModalFrame(GameObject& root, const std::string& titleTemplate, Vector2 cardSize, bool withClose)
{
    const Theme& t = Theme::Default();
    Modal m;
    m.root = &root;
    m.root->AddComponent<RectTransform>()->Stretch();
    // The card grows and shrinks with the UI scale, and always fits the window.
    m.root->AddComponent<CanvasFit>();
    auto* blocker = m.root->AddComponent<Image>();
    blocker->color = Color::Hex(0x05080C, 0.78f);
    m.root->AddComponent<CanvasGroup>();
    // Keeps a layout group on the parent from placing the modal among its siblings.
    m.root->AddComponent<LayoutElement>()->ignoreLayout = true;

    Image* card = MakePanel(m.root, "Card", t.card, "UI/Rounded");
    m.card = card->gameObject();
    m.card->GetComponent<RectTransform>()->sizeDelta = cardSize;
    Image* outline = MakePanel(m.card, "Outline", t.cardOutline, "UI/RoundedOutline");
    outline->raycastTarget = false;
    outline->gameObject()->GetComponent<RectTransform>()->Stretch();

    auto* title = KLabel(m.card, "Title", titleTemplate, t.titleSize, t.text, true, TextAnchor::MiddleCenter);
    // Taking 240 off the width leaves 120 free on each side of the centred title; the close button
    // reaches 24 + 80 = 104 in from the right, so they do not overlap.
    title->gameObject()->GetComponent<RectTransform>()->Place({0.5f, 1.0f}, {0, -t.margin},
                                                              {cardSize.x - 240, 72}, Vector2{0.5f, 1.0f});

    if (withClose)
    {
        // No click action is attached here; the caller wires it through closeButton.
        m.closeButton = MakeKButton(m.card, "CloseButton", "×", t.control, "", 80);
        auto* crt = m.closeButton->gameObject()->GetComponent<RectTransform>();
        crt->Place({1, 1}, {-24, -24}, {80, 80}, Vector2{1, 1});
        if (auto* label = m.closeButton->TextMesh.get())
            label->fontSize = 48;
    }

    m.body = UiObject(m.card, "Body");
    // The top inset skips the title: the 72 must stay equal to the title's height above.
    m.body->GetComponent<RectTransform>()->Stretch(t.margin, t.margin, t.margin, t.margin + 72 + t.gap);
    return m;
}

// Needs a modal already filled by one of the frame functions, since it uses both its root and its
// card.
void SetUpModalPanel(Modal& modal, Panel* panel)
{
    modal.panel = panel;
    panel->IgnoreLayout = true;
    // Only the card is the animation's target, so the dimmed background on the root does not scale
    // with it.
    panel->AnimationTargetPanel = modal.card;
    panel->OpenAnimation = KelmGames::UI::PanelAnimation::Scale;
    panel->CloseAnimation = KelmGames::UI::PanelAnimation::Scale;
    // Lets the card open and close while the game's time scale is zero, as in a pause.
    panel->TimeScaleIndependent = true;
    panel->OpenSpeedMultiplier = 1.6f;
    panel->CloseSpeedMultiplier = 1.6f;
    // The back key closes the card while it is the topmost one (the caller may give another action).
    modal.root->AddComponent<KelmGames::UI::BackKeyTarget>()->panel = panel;
    StartHidden(modal.root, panel);
}

// Add a CanvasGroup to the object before calling this, or StartHidden has nothing to make
// invisible.
Panel* AddPopupPanel(GameObject& o)
{
    auto* panel = o.AddComponent<Panel>();
    panel->IgnoreLayout = true;
    // A popup is for one showing: hiding it destroys it, so the returned pointer must not be kept
    // beyond that.
    panel->DestroyOnHide = true;
    panel->OpenAnimation = KelmGames::UI::PanelAnimation::Scale;
    panel->CloseAnimation = KelmGames::UI::PanelAnimation::Scale;
    panel->OpenSpeedMultiplier = 2.0f;
    panel->CloseSpeedMultiplier = 2.0f;
    panel->OpenPanelSoundEffect = "";
    panel->ClosePanelSoundEffect = "";
    StartHidden(&o, panel);
    return panel;
}

void StartHidden(GameObject* panelObject, Panel* panel)
{
    // Sets the closed state directly, without playing the close animation.
    panel->panelState = KelmGames::UI::PanelState::Close;
    // Zero alpha hides the panel, and the two flags stop the unseen controls from catching input.
    // The object stays active; without a group only the state changes.
    if (auto* group = panelObject->GetComponent<CanvasGroup>())
    {
        group->alpha = 0.0f;
        group->blocksRaycasts = false;
        group->interactable = false;
    }
}

} // namespace app
