/*
 * Builds the common pieces of popup screens as trees of game objects and returns pointers for the
 * caller to fill and wire. The label maker is the base: the button and the modal title go through
 * it, and the modal adds the button and icon makers for its close button and title icon. Nothing
 * is kept between calls; colours and sizes come from the default theme or the arguments. Callers
 * put their content on the modal's card with top-left coordinates, and use its panel to show or
 * hide it.
 */
#include "app/game/EconomyWidgets.h"

#include "app/ui/Widgets.h"
#include "platform/text/SpriteTable.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasFit.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"

namespace app::econ
{
using namespace platform;
using namespace KelmGames::UI;

// An empty template is fine for labels filled later. Being no raycast target matters on buttons,
// where the label stretches over the background that should take the click.
game::KText* PopupLabel(GameObject* parent, const std::string& name, const std::string& templ, float size,
                        Color color, bool bold, TextAnchor align)
{
    game::KText* label = app::KLabel(parent, name, templ, size, color, bold, align);
    label->SetTextWithKey(templ);
    label->raycastTarget = false;
    return label;
}

KButton* KButtonWidget(GameObject* parent, const std::string& name, const std::string& templ, Color color,
                       float textSize, const std::string& icon)
{
    const Theme& t = Theme::Default();
    Image* bg = MakePanel(parent, name, color, "UI/RoundedSmall");
    GameObject* o = bg->gameObject();
    o->AddComponent<CanvasGroup>();
    auto* button = o->AddComponent<Button>();
    button->targetGraphic = bg;
    // Stays null without an icon name, and the button parts carry that null on.
    Image* iconImage = nullptr;
    if (!icon.empty())
    {
        GameObject* iconObject = UiObject(o, "Icon");
        iconObject->GetComponent<RectTransform>()->Place({0, 0.5f}, {20, 0}, {40, 40}, Vector2{0, 0.5f});
        iconImage = iconObject->AddComponent<Image>();
        iconImage->preserveAspect = true;
        iconImage->raycastTarget = false;
    }
    auto* label = PopupLabel(o, "Label", templ, textSize, t.text, true, TextAnchor::MiddleCenter);
    // With an icon the left inset is 64, just past the icon's span of 20 to 60; without one it is
    // 12, as on the right.
    label->gameObject()->GetComponent<RectTransform>()->Stretch(icon.empty() ? 12 : 64, 0, 12, 0);
    KButtonParts parts;
    parts.background = bg;
    parts.icon = iconImage;
    parts.iconName = icon;
    parts.label = label;
    parts.labelTemplate = templ;
    parts.ignoreLayout = true;
    parts.punchScale = 1.0f;
    // Comes last because the parts point at the background, icon and label made above.
    KButton* k = AddKButton(o, parts);
    k->SetGraphic();
    return k;
}

Image* Icon(GameObject* parent, const std::string& name, const std::string& icon, float size, Color color)
{
    GameObject* o = UiObject(parent, name);
    // This size is only a start: PlaceTopLeft sets width and height again for callers that use it,
    // as MakeModal does.
    o->GetComponent<RectTransform>()->sizeDelta = {size, size};
    auto* img = o->AddComponent<Image>();
    img->sprite = SpriteTable::Find(icon);
    img->preserveAspect = true;
    img->raycastTarget = false;
    img->color = color;
    return img;
}

void PlaceTopLeft(GameObject* object, float x, float y, float width, float height)
{
    // Callers count y downwards while the rect transform counts it upwards, hence the minus: y =
    // 20 becomes -20, 20 below the parent's top edge.
    object->GetComponent<RectTransform>()->Place({0, 1}, {x, -y}, {width, height}, Vector2{0, 1});
}

// The root fills the parent and carries the shade and the panel, while the card is a centred child
// of fixed size. An empty icon name moves the title to the margin, and without a close button that
// pointer stays null.
Modal MakeModal(GameObject* parent, const std::string& name, float width, float height,
                const std::string& titleTemplate, const std::string& titleIcon, bool withCloseButton,
                bool hidden)
{
    const Theme& t = Theme::Default();
    Modal m;
    m.root = UiObject(parent, name);
    m.root->GetComponent<RectTransform>()->Stretch();
    // The card grows and shrinks with the UI scale, and always fits the window.
    m.root->AddComponent<CanvasFit>();
    auto* shade = m.root->AddComponent<Image>();
    shade->color = Color::Hex(0x05080C, 0.78f);
    m.root->AddComponent<CanvasGroup>();

    Image* cardImage = MakePanel(m.root, "Card", t.card, "UI/Rounded");
    m.card = cardImage->gameObject();
    m.card->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {width, height});
    Image* outline = MakePanel(m.card, "Outline", t.cardOutline, "UI/RoundedOutline");
    outline->raycastTarget = false;
    outline->gameObject()->GetComponent<RectTransform>()->Stretch();

    float titleX = t.margin;
    if (!titleIcon.empty())
    {
        Image* icon = Icon(m.card, "TitleIcon", titleIcon, 56, t.accent);
        PlaceTopLeft(icon->gameObject(), t.margin, 34, 56, 56);
        titleX += 72;
    }
    m.title = PopupLabel(m.card, "Title", titleTemplate, t.titleSize, t.text, true);
    // The 140 kept free on the right clears the close button, which takes 24 + 80 = 104. The title
    // is centred on height 62, as is its icon: 30 + 32 and 34 + 28.
    PlaceTopLeft(m.title->gameObject(), titleX, 30, width - titleX - 140, 64);

    if (withCloseButton)
    {
        m.closeButton = KButtonWidget(m.card, "CloseButton", "\xC3\x97", t.control, 52);
        m.closeButton->gameObject()->GetComponent<RectTransform>()->Place({1, 1}, {-24, -24}, {80, 80},
                                                                          Vector2{1, 1});
        m.closeButton->ClickSound = "ButtonClick";
    }

    m.panel = m.root->AddComponent<Panel>();
    m.panel->IgnoreLayout = true;
    // Only the card is the animation's target, so the shade on the root keeps its full size while
    // the card scales.
    m.panel->AnimationTargetPanel = m.card;
    m.panel->OpenAnimation = PanelAnimation::Scale;
    m.panel->CloseAnimation = PanelAnimation::Scale;
    m.panel->OpenSpeedMultiplier = 1.6f;
    m.panel->CloseSpeedMultiplier = 2.0f;
    if (hidden)
    {
        // The state is set to closed before the hidden look is applied, so the two agree from the
        // start.
        m.panel->panelState = PanelState::Close;
        m.panel->ApplyHidden();
    }
    return m;
}

} // namespace app::econ
