/*
 * Builds the basic controls in code, styled from the default Theme. The builders add a named
 * object, fit it with components and return the part the caller works with, while MakeStack,
 * SetPreferred and AddKButton fit out an object that exists already. Larger controls are put
 * together from smaller ones: UiObject makes the bare rectangle, MakePanel and the label builders
 * add to it, and buttons, sliders, dropdowns and scroll views combine these. SetPreferred gives
 * them the sizes that the layout groups of rows, stacks and columns read.
 */
#include "app/ui/Widgets.h"

#include "platform/SceneManager.h"
#include "platform/text/SpriteTable.h"

#include <fmt/format.h>

namespace app
{
using namespace platform;

// The other builders read this RectTransform back without a null check, so it has to be added
// here.
GameObject* UiObject(GameObject* parent, const std::string& name)
{
    GameObject* o = parent->AddChild(name);
    o->AddComponent<RectTransform>();
    return o;
}

GameObject* MakeCanvas(Scene& scene, const std::string& name, int sortingOrder)
{
    GameObject* o = scene.CreateObject(name);
    o->AddComponent<RectTransform>();
    o->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return o;
}

// The label stays on one line and its smallest font size is size * kLabelShrink; a caller that
// wants several lines turns wrap on afterwards.
game::KText* KLabel(GameObject* parent, const std::string& name, const std::string& templ, float size,
                    Color color, bool bold, TextAnchor align)
{
    const Theme& t = Theme::Default();
    GameObject* o = UiObject(parent, name);
    auto* label = o->AddComponent<game::KText>();
    label->SetText(templ);
    label->fontSize = size;
    label->color = color;
    label->font = bold ? t.boldFont : t.font;
    label->boldFont = t.boldFont;
    label->bold = bold;
    label->alignment = align;
    label->wrap = false;
    label->minFontSize = size * kLabelShrink;
    return label;
}

// Unlike KLabel, this leaves wrap at the component's default, so callers that need a single line
// set it themselves, and bold only picks the font.
Text* MakeLabel(GameObject* parent, const std::string& name, const std::string& text, float size, Color color,
                bool bold, TextAnchor align)
{
    const Theme& t = Theme::Default();
    GameObject* o = UiObject(parent, name);
    auto* label = o->AddComponent<Text>();
    label->SetText(text);
    label->fontSize = size;
    label->color = color;
    label->font = bold ? t.boldFont : t.font;
    label->boldFont = t.boldFont;
    label->alignment = align;
    label->minFontSize = size * kLabelShrink;
    return label;
}

Image* MakePanel(GameObject* parent, const std::string& name, Color color, const std::string& sprite)
{
    GameObject* o = UiObject(parent, name);
    auto* img = o->AddComponent<Image>();
    img->sprite = SpriteLibrary::Get(sprite);
    // Sliced keeps the sprite's corners at their own size however far the panel is stretched.
    img->type = ImageType::Sliced;
    img->color = color;
    return img;
}

Button* MakeButton(GameObject* parent, const std::string& name, const std::string& label, Color color)
{
    const Theme& t = Theme::Default();
    Image* bg = MakePanel(parent, name, color, "UI/RoundedSmall");
    GameObject* o = bg->gameObject();
    auto* button = o->AddComponent<Button>();
    button->colors = t.ControlTints();
    // The panel itself is the target graphic, so the state tints colour the button's whole
    // background.
    button->targetGraphic = bg;
    auto* text = MakeLabel(o, "Label", label, t.bodySize, t.text, true, TextAnchor::MiddleCenter);
    text->wrap = false;
    text->gameObject()->GetComponent<RectTransform>()->Stretch(8, 0, 8, 0);
    SetPreferred(o, -1, t.controlHeight);
    return button;
}

Slider* MakeSlider(GameObject* parent, const std::string& name, float min, float max, float value,
                   bool wholeNumbers)
{
    const Theme& t = Theme::Default();
    GameObject* o = UiObject(parent, name);
    SetPreferred(o, -1, 40);
    // Track, fill and handle; the handle slides inside an area inset by its radius.
    Image* track = MakePanel(o, "Background", t.controlDark, "UI/RoundedSmall");
    // Insets of 12 above and below leave a track 16 high in a control 40 high.
    track->gameObject()->GetComponent<RectTransform>()->Stretch(0, 12, 0, 12);
    GameObject* fillArea = UiObject(o, "Fill Area");
    fillArea->GetComponent<RectTransform>()->Stretch(0, 12, 0, 12);
    Image* fill = MakePanel(fillArea, "Fill", t.accent, "UI/RoundedSmall");
    fill->gameObject()->GetComponent<RectTransform>()->SetOffsets({0, 0}, {0, 0});
    GameObject* slide = UiObject(o, "Handle Slide Area");
    // The inset of 16 is half the handle's width of 32, so at either end of the range the handle's
    // edge meets the control's edge instead of passing it.
    slide->GetComponent<RectTransform>()->Stretch(16, 0, 16, 0);
    GameObject* handle = UiObject(slide, "Handle");
    auto* hrt = handle->GetComponent<RectTransform>();
    hrt->sizeDelta = {32, 0};
    auto* himg = handle->AddComponent<Image>();
    himg->sprite = SpriteLibrary::Get("UI/Circle");
    himg->color = t.text;
    himg->preserveAspect = true;

    auto* slider = o->AddComponent<Slider>();
    slider->fillRect = fill->gameObject()->GetComponent<RectTransform>();
    slider->handleRect = hrt;
    slider->targetGraphic = himg;
    slider->colors = t.ControlTints();
    slider->minValue = min;
    slider->maxValue = max;
    slider->wholeNumbers = wholeNumbers;
    // Set last, once the range and the rectangles are in place, and without a change event, since
    // building a slider is not an input from the player.
    slider->SetValueWithoutNotify(value);
    return slider;
}

Dropdown* MakeDropdown(GameObject* parent, const std::string& name, const std::vector<std::string>& options)
{
    const Theme& t = Theme::Default();
    Image* bg = MakePanel(parent, name, t.control, "UI/RoundedSmall");
    GameObject* o = bg->gameObject();
    SetPreferred(o, -1, t.controlHeight);
    auto* caption = MakeLabel(o, "Label", "", t.bodySize, t.text, false, TextAnchor::MiddleLeft);
    caption->wrap = false;
    // The right inset of 56 clears the arrow, which is 48 wide and set 4 in from the edge, so it
    // takes up the last 52.
    caption->gameObject()->GetComponent<RectTransform>()->Stretch(20, 0, 56, 0);
    auto* arrow = MakeLabel(o, "Arrow", "v", t.bodySize, t.textMuted, true, TextAnchor::MiddleCenter);
    auto* art = arrow->gameObject()->GetComponent<RectTransform>();
    art->anchorMin = {1, 0};
    art->anchorMax = {1, 1};
    art->pivot = {1, 0.5f};
    art->sizeDelta = {48, 0};
    art->SetAnchoredPosition({-4, 0});
    auto* dd = o->AddComponent<Dropdown>();
    dd->targetGraphic = bg;
    dd->colors = t.ControlTints();
    dd->captionText = caption;
    dd->style = t.Dropdown();
    dd->AddOptions(options);
    return dd;
}

// The caller puts its items into *content, which is written on every call, so the pointer must not
// be null.
ScrollRect* MakeScrollView(GameObject* parent, const std::string& name, float height, GameObject** content)
{
    const Theme& t = Theme::Default();
    Image* bg = MakePanel(parent, name, t.controlDark, "UI/RoundedSmall");
    GameObject* o = bg->gameObject();
    SetPreferred(o, -1, height);
    GameObject* viewport = UiObject(o, "Viewport");
    viewport->GetComponent<RectTransform>()->Stretch(8, 8, 8, 8);
    viewport->AddComponent<RectMask2D>();
    GameObject* c = UiObject(viewport, "Content");
    auto* crt = c->GetComponent<RectTransform>();
    // Anchors and pivot lie on the viewport's top edge, so the content grows downwards as the
    // fitter sets its height from the stacked items, and RectMask2D clips what passes the
    // viewport.
    crt->anchorMin = {0, 1};
    crt->anchorMax = {1, 1};
    crt->pivot = {0.5f, 1};
    crt->sizeDelta = {0, 0};
    crt->SetAnchoredPosition({0, 0});
    MakeStack(c, 6);
    c->AddComponent<ContentSizeFitter>()->fitHeight = true;
    auto* scroll = o->AddComponent<ScrollRect>();
    scroll->content = crt;
    scroll->viewport = viewport->GetComponent<RectTransform>();
    *content = c;
    return scroll;
}

GameObject* MakeRow(GameObject* parent, const std::string& name, float height, float spacing)
{
    GameObject* o = UiObject(parent, name);
    auto* row = o->AddComponent<HorizontalLayoutGroup>();
    row->spacing = spacing;
    row->childControlWidth = row->childControlHeight = true;
    row->childForceExpandWidth = true;
    row->childForceExpandHeight = true;
    // Zero or less sets no height of its own and leaves it to the layout.
    if (height > 0)
        SetPreferred(o, -1, height);
    return o;
}

VerticalLayoutGroup* MakeStack(GameObject* object, float spacing, Padding padding)
{
    auto* stack = object->AddComponent<VerticalLayoutGroup>();
    stack->spacing = spacing;
    stack->padding = padding;
    stack->childControlWidth = stack->childControlHeight = true;
    stack->childForceExpandWidth = true;
    return stack;
}

// A negative number leaves that value alone, while zero is a real size. The minimum is set along
// with the preferred size so that a layout group does not squeeze the object below it. An existing
// LayoutElement is reused, so calls add up: (-1, 40) and then (200, -1) give 200 by 40.
LayoutElement* SetPreferred(GameObject* object, float width, float height, float flexibleWidth)
{
    auto* le = object->GetComponent<LayoutElement>();
    if (!le)
        le = object->AddComponent<LayoutElement>();
    if (width >= 0)
    {
        le->preferredWidth = width;
        le->minWidth = width;
    }
    if (height >= 0)
    {
        le->preferredHeight = height;
        le->minHeight = height;
    }
    if (flexibleWidth >= 0)
        le->flexibleWidth = flexibleWidth;
    return le;
}

std::vector<GameObject*> MakeColumns(GameObject* canvas, int count)
{
    const Theme& t = Theme::Default();
    GameObject* body = UiObject(canvas, "Body");
    body->GetComponent<RectTransform>()->Stretch(t.margin, t.margin, t.margin, 104 + t.gap);
    auto* columns = body->AddComponent<HorizontalLayoutGroup>();
    columns->spacing = t.gap;
    columns->childControlWidth = columns->childControlHeight = true;
    columns->childForceExpandWidth = columns->childForceExpandHeight = true;
    std::vector<GameObject*> col;
    for (int i = 0; i < count; ++i)
    {
        GameObject* c = UiObject(body, fmt::format("Column{}", i + 1));
        MakeStack(c, t.gap);
        // No preferred width and one flexible share each divide the body equally: three columns in
        // a body 1800 wide with gaps of 30 get (1800 - 60) / 3 = 580.
        SetPreferred(c, 0, -1, 1);
        col.push_back(c);
    }
    return col;
}

// A part left null is skipped and the button keeps its own defaults for it, as it does for the
// click animation when punchScale is zero or less.
KelmGames::UI::KButton* AddKButton(GameObject* object, const KButtonParts& parts)
{
    const Theme& t = Theme::Default();
    auto* k = object->AddComponent<KelmGames::UI::KButton>();
    if (parts.background)
    {
        k->BackgroundImage = parts.background;
        k->BackgroundSprite = parts.background->sprite;
    }
    if (parts.icon)
    {
        k->IconImage = parts.icon;
        k->IconSprite = parts.iconName.empty() ? nullptr : SpriteTable::Find(parts.iconName);
    }
    if (parts.label)
    {
        k->TextMesh = parts.label;
        k->ComponentText = parts.labelTemplate;
        k->TextColor = t.text;
    }
    k->IgnoreLayout = parts.ignoreLayout;
    k->ClickSound = parts.clickSound;
    if (parts.punchScale > 0.0f)
    {
        k->OnCLickAnimationType = KelmGames::UI::OnClickAnimationType::PunchScale;
        k->scaleMultiplier = parts.punchScale;
    }
    // The caller's tints replace the theme's as a whole block, not colour by colour, so a caller
    // has to fill in all five.
    const ColorBlock tints = parts.tints ? *parts.tints : t.ControlTints();
    k->NormalColor = tints.normalColor;
    k->HighlightedColor = tints.highlightedColor;
    k->PressedColor = tints.pressedColor;
    k->SelectedColor = tints.selectedColor;
    k->DisabledColor = tints.disabledColor;
    return k;
}

} // namespace app
