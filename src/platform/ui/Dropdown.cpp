/*
 * Keeps the chosen index, mirrors it in the caption and builds the open list from scratch on each
 * Show. The list is a child of the control, while the blocker hangs under the topmost canvas, so
 * Hide has to remove both. Picking a row, clicking the blocker, pressing the back key and
 * disabling the control all end in Hide. The list reference doubles as the open flag.
 */
#include "platform/ui/Dropdown.h"

#include "platform/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollRect.h"

#include <algorithm>

namespace platform
{

void Dropdown::SetValueWithoutNotify(int index)
{
    int count = static_cast<int>(options.size());
    // With three options an index of 7 becomes 2 and -1 becomes 0. The empty case is split off
    // because clamp needs its upper bound not to be below its lower one.
    current = count == 0 ? 0 : std::clamp(index, 0, count - 1);
    RefreshShownValue();
}

void Dropdown::SetValue(int index)
{
    int before = current;
    SetValueWithoutNotify(index);
    // Compares after clamping: with three options and the last one chosen, SetValue(9) changes
    // nothing and raises nothing.
    if (current != before)
        onValueChanged.Raise(current);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts)
{
    for (auto& t : texts)
        options.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& list)
{
    options.insert(options.end(), list.begin(), list.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions()
{
    options.clear();
    // Resets the choice without raising onValueChanged; a caller that depends on the event must
    // act for itself.
    current = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue()
{
    // The options are public and can shrink without the index following, so an index past the end
    // shows an empty caption.
    const OptionData* o =
        current < static_cast<int>(options.size()) ? &options[static_cast<size_t>(current)] : nullptr;
    if (auto* t = captionText.get())
        t->SetText(o ? o->text : "");
    if (auto* img = captionImage.get())
    {
        img->sprite = o ? o->image : nullptr;
        // The image is switched off when the option has no picture, so no empty graphic is drawn
        // in its place.
        img->SetEnabled(img->sprite != nullptr);
    }
}

void Dropdown::OnPointerClick(PointerEventData&)
{
    if (!IsInteractable())
        return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

void Dropdown::Update()
{
    if (IsExpanded() && Input::backKeyDown())
    {
        // An open list closes first; the popup around it stays.
        Input::UseBackKey();
        Hide();
    }
}

void Dropdown::OnDisable()
{
    Selectable::OnDisable();
    // The blocker is not below this object, so without this it would stay behind and go on
    // catching clicks.
    Hide();
}

void Dropdown::Show()
{
    if (IsExpanded() || options.empty())
        return;
    GameObject* self = gameObject();
    Canvas* root = nullptr;
    // Runs to the top without stopping at the first match, so the outermost canvas wins and the
    // blocker covers more than a nested panel.
    for (GameObject* o = self; o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>())
            root = c;
    if (!root)
        return;

    // A transparent blocker under the list catches clicks outside it.
    GameObject* b = root->gameObject()->AddChild("Blocker");
    b->AddComponent<RectTransform>()->Stretch();
    auto* bc = b->AddComponent<Canvas>();
    bc->overrideSorting = true;
    // One below the list's order, so rows are hit before the blocker, and the blocker before
    // canvases of lower order.
    bc->sortingOrder = 29999;
    b->AddComponent<Image>()->color = Color::Clear();
    auto* bb = b->AddComponent<Button>();
    bb->colors.normalColor = bb->colors.highlightedColor = bb->colors.pressedColor =
        bb->colors.selectedColor = Color::White();
    bb->onClick.Add([this] { Hide(); });
    blocker = b;

    float rows = static_cast<float>(options.size());
    // Three options need 3 * 56 + 12 = 180 units with the default style; ten need 572 and are
    // capped at 340, the rest being reached by scrolling.
    float contentHeight = rows * style.itemHeight + 2 * style.padding;
    float height = std::min(contentHeight, style.maxListHeight);
    GameObject* l = self->AddChild(listName);
    auto* lrt = l->AddComponent<RectTransform>();
    // Anchors at x 0 and 1 with a sizeDelta.x of 0 make the list exactly as wide as the control.
    lrt->anchorMin = {0, 0};
    lrt->anchorMax = {1, 0};
    lrt->pivot = {0.5f, 1};
    lrt->sizeDelta = {0, height};
    lrt->SetAnchoredPosition({0, -4});
    auto* lc = l->AddComponent<Canvas>();
    lc->overrideSorting = true;
    lc->sortingOrder = 30000;
    auto* bg = l->AddComponent<Image>();
    bg->sprite = style.listSprite;
    bg->type = ImageType::Sliced;
    bg->color = style.listColor;
    auto* scroll = l->AddComponent<ScrollRect>();

    GameObject* viewport = l->AddChild("Viewport");
    auto* vrt = viewport->AddComponent<RectTransform>();
    vrt->Stretch(style.padding, style.padding, style.padding, style.padding);
    viewport->AddComponent<RectMask2D>();
    GameObject* content = viewport->AddChild("Content");
    auto* crt = content->AddComponent<RectTransform>();
    crt->anchorMin = {0, 1};
    crt->anchorMax = {1, 1};
    crt->pivot = {0.5f, 1};
    // Padding is left out because the viewport is already inset by it: ten default rows give 560
    // units of content in a viewport 328 high.
    crt->sizeDelta = {0, rows * style.itemHeight};
    crt->SetAnchoredPosition({0, 0});
    auto* group = content->AddComponent<VerticalLayoutGroup>();
    group->childControlWidth = group->childControlHeight = true;
    group->childForceExpandWidth = true;
    content->AddComponent<ContentSizeFitter>()->fitHeight = true;
    scroll->content = crt;
    scroll->viewport = vrt;
    scroll->vertical = true;

    for (size_t i = 0; i < options.size(); ++i)
    {
        GameObject* item = content->AddChild("Item " + std::to_string(i) + ": " + options[i].text);
        item->AddComponent<RectTransform>();
        item->AddComponent<LayoutElement>()->preferredHeight = style.itemHeight;
        auto* img = item->AddComponent<Image>();
        img->sprite = style.itemSprite;
        img->type = ImageType::Sliced;
        img->color = style.itemHighlightColor;
        auto* button = item->AddComponent<Button>();
        // Alpha 0 in the normal and selected tints leaves the row picture to the highlighted and
        // pressed states.
        button->colors.normalColor = {1, 1, 1, 0};
        button->colors.highlightedColor = {1, 1, 1, 1};
        button->colors.pressedColor = {0.8f, 0.8f, 0.8f, 1};
        button->colors.selectedColor = {1, 1, 1, 0};
        button->colors.fadeDuration = 0.05f;
        // Copied into the handler by value, so each row keeps its own index after the loop has
        // moved on.
        int index = static_cast<int>(i);
        button->onClick.Add(
            [this, index]
            {
                SetValue(index);
                Hide();
            });
        // The mark is placed once, for the choice at opening time; it needs no update because a
        // pick closes the list.
        if (index == current)
        {
            GameObject* check = item->AddChild("Item Checkmark");
            auto* ck = check->AddComponent<RectTransform>();
            ck->anchorMin = {0, 0.2f};
            ck->anchorMax = {0, 0.8f};
            ck->pivot = {0, 0.5f};
            ck->sizeDelta = {5, 0};
            ck->SetAnchoredPosition({8, 0});
            auto* ci = check->AddComponent<Image>();
            ci->color = style.checkColor;
            ci->raycastTarget = false;
        }
        GameObject* label = item->AddChild("Item Label");
        label->AddComponent<RectTransform>()->Stretch(24, 0, 12, 0);
        auto* t = label->AddComponent<Text>();
        t->SetText(options[i].text);
        t->font = style.font;
        t->fontSize = style.fontSize;
        t->color = style.textColor;
        t->alignment = TextAnchor::MiddleLeft;
        t->wrap = false;
    }
    // From here on IsExpanded is true, so another Show does nothing until Hide clears the
    // reference.
    list = l;
    // Lays the rows out within this call, so they have their places before anything draws or hits
    // them.
    LayoutRebuilder::ForceRebuildLayoutImmediate(crt);
}

void Dropdown::Hide()
{
    // Both references may be empty, so calling this on a closed dropdown is harmless.
    if (auto* l = list.get())
        Destroy(l);
    if (auto* b = blocker.get())
        Destroy(b);
    // Cleared right away, so IsExpanded is false as soon as this returns and a new list can be
    // opened.
    list = ObjectRef();
    blocker = ObjectRef();
}

} // namespace platform
