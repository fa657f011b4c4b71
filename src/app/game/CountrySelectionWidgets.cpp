/*
 * Drives a sideways, column-by-column list of countries together with a map that lights the
 * country in question. Most of the components poll in LateUpdate, compare what they follow with
 * what they last applied, and return early when nothing has changed. The grid gives its own rect
 * the width of its columns; snapping and paging both work on the content width hidden outside the
 * viewport, and both stop where RestingOffset says. Hovering a button goes through the selection
 * controller to the map, and the ring follows the id the map reports. The builder functions create
 * the object trees and wire these components together.
 */
#include "app/game/CountrySelectionWidgets.h"

#include "app/Theme.h"
#include "app/menu/MenuArt.h"
#include "app/menu/MenuWidgets.h"
#include "app/ui/Widgets.h"
#include "platform/Time.h"
#include "platform/input/Input.h"
#include "platform/text/SpriteTable.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "screens/country/CountryButton.h"
#include "screens/menu/CountryMapSelection.h"
#include "screens/menu/CountrySelectionController.h"
#include "sim/Enums.h"
#include "ui/KButton.h"
#include "ui/KTextField.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace app::countryselection
{
using namespace platform;
using KelmGames::UI::KButton;

// Only a new list revision or a different child count starts a layout pass. laidOut begins at -1
// while a missing controller counts as revision 0, so the first pass runs even without a
// controller.
void CountryGridLayout::LateUpdate()
{
    auto* rt = gameObject()->GetComponent<RectTransform>();
    auto* s = selection.get();
    int revision = s ? s->ListRevision() : 0;
    size_t count = gameObject()->ChildCount();
    if (!rt || (revision == laidOut && count == laidOutChildren))
        return;
    laidOut = revision;
    laidOutChildren = count;
    size_t index = 0;
    for (auto& child : gameObject()->children())
    {
        auto* crt = child->GetComponent<RectTransform>();
        // Skipped children use up no slot, because index only advances after a placement. The
        // shown buttons therefore close up with no gaps.
        if (!crt || child->IsDestroyed() || !child->activeSelf())
            continue;
        // The division is done on integers before the cast, so columns fill from top to bottom.
        // Index 5 with four rows gives column 1, row 1, placed at x 424, y -96.
        float column = static_cast<float>(index / kRows);
        float row = static_cast<float>(index % kRows);
        crt->Place({0, 1}, {column * kColumnPitch, -row * (kButtonSize.y + kSpacing.y)}, kButtonSize,
                   Vector2{0, 1});
        ++index;
    }
    // Rounds up to whole columns: nine buttons give (9 + 3) / 4 = 3 columns and a width of 3 * 424
    // - 16 = 1256, since no gap follows the last column. An empty list gets 0 instead of a
    // negative width.
    float columns = static_cast<float>((index + kRows - 1) / kRows);
    rt->sizeDelta.x = columns > 0 ? columns * kColumnPitch - kSpacing.x : 0.0f;
    // A new order starts from the first column, and the page hints follow the new width.
    if (s)
        s->ScrollTop();
}

// Shared by the snap and the page arrows, so both agree on where a column rests. Rounds to the
// nearest column: with a pitch of 424, offset 600 is 1.42 columns and rests at 424.
float ColumnSnap::RestingOffset(float offset, float pitch, float maxOffset)
{
    if (pitch <= 0.0f || maxOffset <= 0.0f)
        return 0.0f;
    // The last page may end on a partial step when the columns do not fill it: it rests at the end.
    float snapped = std::round(offset / pitch) * pitch;
    // Keeps the result inside the scroll range. With a maximum of 1100, offset 1090 rounds to
    // three columns, 1272, and is cut to 1100; a negative offset ends at 0.
    return std::clamp(snapped, 0.0f, maxOffset);
}

// Waits until input has been quiet for settle seconds, then moves a fraction of the way each
// frame. The target is worked out afresh from the current position, and since the list moves
// towards its nearest column the target stays the same along the way.
void ColumnSnap::LateUpdate()
{
    auto* s = scroll.get();
    if (!s || !s->content)
        return;
    // Input is read globally, so a press or wheel turn anywhere on the screen holds the snap back,
    // not just one over the list.
    bool held = Input::GetMouseButton(0) || Input::touchCount() > 0 || Input::mouseScrollDelta().y != 0.0f;
    if (held)
    {
        idle = 0.0f;
        return;
    }
    // Without a separate viewport, the scroller's own rect is the visible window.
    RectTransform* view = s->viewport ? s->viewport.get() : s->gameObject()->GetComponent<RectTransform>();
    // The width that does not fit in the view, which is the full scroll range in units. Returning
    // when it is next to nothing also keeps the division at the end away from zero.
    float hidden = s->content->size().x - view->size().x;
    if (hidden <= 0.5f)
        return;
    float offset = s->horizontalNormalizedPosition() * hidden;
    float target = RestingOffset(offset, pitch, hidden);
    // Already at rest. Resetting idle makes the next displacement wait the full settle time again.
    if (std::abs(target - offset) < 0.5f)
    {
        idle = 0.0f;
        return;
    }
    idle += Time::unscaledDeltaTime();
    if (idle < settle)
        return;
    // Eased in a few frames; the last half unit at once.
    float step = (target - offset) * std::min(1.0f, Time::unscaledDeltaTime() * 16.0f);
    // At 60 frames a second a step covers 16 / 60, about 27% of what is left; the cap at 1 stops a
    // long frame from overshooting. Easing alone would only creep closer, so a remainder under
    // half a unit jumps to the target.
    float next = std::abs(target - offset - step) < 0.5f ? target : offset + step;
    s->SetHorizontalNormalizedPosition(next / hidden);
}

void PageScroll::Page()
{
    if (auto* s = scroll.get())
        PageFrom(s->horizontalNormalizedPosition(), direction);
}

// Takes the starting point as a normalised position instead of reading the scroller, so a caller
// can page from somewhere other than where the list currently stands.
void PageScroll::PageFrom(float from, float towards)
{
    auto* s = scroll.get();
    if (!s || !s->content)
        return;
    RectTransform* view = s->viewport ? s->viewport.get() : s->gameObject()->GetComponent<RectTransform>();
    float hidden = s->content->size().x - view->size().x;
    if (hidden <= 0.0f)
        return;
    // A whole page of columns from the column the list rests on.
    float offset = ColumnSnap::RestingOffset(from * hidden, kColumnPitch, hidden);
    // With ten columns and a page of four, hidden is 4224 - 1680 = 2544. From 0.5 the list rests
    // at 1272; one page on is 2968, cut to 2544, and one page back is -424, cut to 0.
    float next =
        ColumnSnap::RestingOffset(offset + towards * kColumnsPerPage * kColumnPitch, kColumnPitch, hidden);
    // Set in one go, without easing. The position is already a resting offset, so a ColumnSnap
    // with the same pitch has nothing left to correct.
    s->SetHorizontalNormalizedPosition(next / hidden);
}

// The country may arrive after the button is built, so this checks each frame until there is one.
// The colour is then set once, and shown ends the work for good.
void CountryDifficultyStripe::LateUpdate()
{
    auto* b = button.get();
    auto* s = stripe.get();
    if (!b || !s || !b->GetCountry() || shown)
        return;
    shown = true;
    s->color = DifficultyColor(static_cast<int>(b->GetCountry()->pandemiInfo.difficulty));
}

// Acts on changes only, so the controller is not called every frame while the pointer stays on a
// button.
void CountryHoverLight::Light(bool on)
{
    if (on == lit)
        return;
    lit = on;
    auto* b = button.get();
    auto* selection = game::CountrySelectionController::Instance();
    if (!b || !b->GetCountry() || !selection)
        return;
    const std::string& id = b->GetCountry()->_id;
    // Switching off clears the map only if it still shows this button's country. When the pointer
    // goes from one button to another, the new one may light up first, and an unconditional clear
    // would wipe its light.
    if (on)
        selection->HoverCountry(id);
    else if (auto* map = selection->worldMap.get(); map && map->HoveredCountryId() == id)
        selection->HoverCountry("");
}

// Pressed counts as lit too, so the light does not drop out during a click. Without a control the
// state reads as Normal, which switches the light off.
void CountryHoverLight::LateUpdate()
{
    auto* c = control.get();
    SelectionState state = c ? c->CurrentState() : SelectionState::Normal;
    Light(state == SelectionState::Highlighted || state == SelectionState::Pressed);
}

// A disabled button gets no further LateUpdate, so one that is hidden while hovered has to put out
// its light here.
void CountryHoverLight::OnDisable()
{
    Light(false);
}

void SelectedCountryMarker::Start()
{
    if (auto* m = marker.get())
    {
        GameObject* o = m->gameObject();
        // Grows the ring to 1.35 times and back without end, 0.7 seconds each way. The lambdas
        // hold a raw pointer to the marker, so the link to its object is what ends the tween along
        // with it.
        Tween::To([m] { return m->localScale; }, [m](Vector3 s) { m->localScale = s; }, {1.35f, 1.35f, 1},
                  0.7f)
            .SetLoops(-1, LoopType::Yoyo)
            .SetEase(Ease::InOutSine)
            .SetLink(o);
    }
}

void SelectedCountryMarker::LateUpdate()
{
    auto* m = map.get();
    auto* ring = marker.get();
    if (!m || !ring)
        return;
    // A hovered country takes precedence; once the hover ends, the ring returns to the selected
    // one.
    const std::string& id = m->HoveredCountryId().empty() ? m->SelectedCountryId() : m->HoveredCountryId();
    if (id == shown)
        return;
    // shown starts as "-", which differs from an empty id, so the first frame gets past the check
    // above and hides the ring when there is no country to mark.
    shown = id;
    auto it = m->countryList.find(id);
    // An id the map does not list gives no item, and the ring is hidden. The position is worked
    // out only when the id changes.
    auto* item = it == m->countryList.end() ? nullptr : it->second.get();
    ring->gameObject()->SetActive(item != nullptr);
    if (item)
        ring->SetAnchoredPosition(MapPointInFrame(item->defaultCenterPointRatio,
                                                  m->gameObject()->GetComponent<RectTransform>()->size()));
}

void NoMatchLine::LateUpdate()
{
    auto* s = selection.get();
    GameObject* o = line.get();
    if (!s || !o)
        return;
    // Before loading has finished, a count of zero does not mean that the search found nothing, so
    // the line stays hidden until then.
    bool none = s->isLoaded && s->ShownCount() == 0;
    if (o->activeSelf() != none)
        o->SetActive(none);
}

void CountryButtonTemplate(GameObject& o)
{
    const Theme& t = Theme::Default();
    o.AddComponent<RectTransform>()->sizeDelta = kButtonSize;
    o.AddComponent<CanvasGroup>();
    auto* bg = o.AddComponent<Image>();
    bg->sprite = SpriteLibrary::Get("UI/Rounded");
    bg->type = ImageType::Sliced;
    bg->color = t.control;
    auto* button = o.AddComponent<Button>();
    button->targetGraphic = bg;
    button->colors = t.ControlTints();

    Image* stripe = MakePanel(&o, "Difficulty", t.textMuted, "UI/RoundedSmall");
    // The stripe and the flag let the pointer through to the background, which is the button's
    // target graphic.
    stripe->raycastTarget = false;
    stripe->gameObject()->GetComponent<RectTransform>()->Place({0, 0.5f}, {8, 0}, {8, kButtonSize.y - 20},
                                                               Vector2{0, 0.5f});
    GameObject* flagObject = UiObject(&o, "Flag");
    flagObject->GetComponent<RectTransform>()->Place({0, 0.5f}, {28, 0}, {78, 52}, Vector2{0, 0.5f});
    auto* flag = flagObject->AddComponent<Image>();
    flag->preserveAspect = true;
    flag->raycastTarget = false;
    auto* name = KLabel(&o, "Name", "", t.bodySize + 2, t.text, true, TextAnchor::MiddleLeft);
    name->wrap = true;
    name->lineSpacing = 0.9f;
    // The flag covers 28 to 106 from the left edge, so the name starts 16 units after it.
    name->gameObject()->GetComponent<RectTransform>()->Stretch(122, 4, 14, 4);

    KButtonParts parts;
    parts.background = bg;
    KButton* k = AddKButton(&o, parts);
    auto* cb = o.AddComponent<game::CountryButton>();
    cb->flag = flag;
    cb->text = name;
    cb->button = k;
    auto* s = o.AddComponent<CountryDifficultyStripe>();
    s->button = cb;
    s->stripe = stripe;
    auto* hover = o.AddComponent<CountryHoverLight>();
    hover->button = cb;
    hover->control = button;
}

KelmGames::UI::KTextField* BuildSearchField(GameObject* parent, Vector2 size)
{
    const Theme& t = Theme::Default();
    Image* box = MakePanel(parent, "CountrySearch", t.controlDark, "UI/Rounded");
    GameObject* o = box->gameObject();
    o->GetComponent<RectTransform>()->sizeDelta = size;
    Image* outline = MakePanel(o, "Outline", t.cardOutline, "UI/RoundedOutline");
    outline->raycastTarget = false;
    outline->gameObject()->GetComponent<RectTransform>()->Stretch();

    GameObject* icon = UiObject(o, "Icon");
    icon->GetComponent<RectTransform>()->Place({0, 0.5f}, {22, 0}, {38, 38}, Vector2{0, 0.5f});
    auto* iconImage = icon->AddComponent<Image>();
    iconImage->sprite = SpriteTable::Find("search");
    iconImage->preserveAspect = true;
    iconImage->color = t.textMuted;
    iconImage->raycastTarget = false;

    // The icon ends at 22 + 38 = 60, which leaves 16 units before the text. The clear button takes
    // 72 units from the right edge, which leaves 12.
    const float left = 76.0f;
    const float right = 84.0f; // room for the clear button
    auto* placeholder =
        KLabel(o, "Placeholder", "${CountrySelection_SearchPlaceholder}", t.bodySize + 2, t.textMuted);
    placeholder->gameObject()->GetComponent<RectTransform>()->Stretch(left, 0, right, 0);
    Text* value = MakeLabel(o, "Value", "", t.bodySize + 2, t.text);
    value->wrap = false;
    // Typed text is shown literally, so markup characters in a search do not change its look.
    value->richText = false;
    value->minFontSize = (t.bodySize + 2) * kLabelShrink;
    value->gameObject()->GetComponent<RectTransform>()->Stretch(left, 0, right, 0);
    // The caret is a child of the value label, so its position is measured from where the text
    // begins.
    GameObject* caret = UiObject(value->gameObject(), "Caret");
    caret->GetComponent<RectTransform>()->Place({0, 0.5f}, {0, 0}, {3, 38}, Vector2{0, 0.5f});
    auto* caretImage = caret->AddComponent<Image>();
    caretImage->color = t.accent;
    caretImage->raycastTarget = false;

    auto* field = o->AddComponent<KelmGames::UI::KTextField>();
    field->text = value;
    field->placeholder = placeholder->gameObject();
    field->caret = caretImage;
    field->maxCharacters = 32;

    // Clears the search; shown while there is one.
    KButton* clear = MakeKButton(o, "CountrySearchClear", "×", t.control, "", 60);
    clear->gameObject()->GetComponent<RectTransform>()->Place({1, 0.5f}, {-12, 0}, {60, 60},
                                                              Vector2{1, 0.5f});
    if (auto* label = clear->TextMesh.get())
        label->fontSize = 40;
    // The callbacks hold references that are checked on use rather than raw pointers, as the field
    // or the button may be gone when an event arrives.
    Ref<KelmGames::UI::KTextField> fieldRef(field);
    clear->OnClickEvent.AddBound(
        [fieldRef]
        {
            if (auto* f = fieldRef.get())
                f->Clear();
        });
    ObjectRef clearRef(clear->gameObject());
    // The field starts out empty, so the button starts hidden; from then on only OnValueChanged
    // switches it.
    clear->gameObject()->SetActive(false);
    field->OnValueChanged.Add(
        [clearRef](const std::string& v)
        {
            if (GameObject* c = clearRef.get())
                c->SetActive(!v.empty());
        });
    return field;
}

void BuildDifficultyLegend(GameObject* parent, float width)
{
    const Theme& t = Theme::Default();
    GameObject* legend = UiObject(parent, "DifficultyLegend");
    legend->GetComponent<RectTransform>()->Place({0, 1}, {0, 0}, {width, 60 + 4 * 44.0f}, Vector2{0, 1});
    auto* caption = KLabel(legend, "Caption", "${CountrySelection_Legend}", t.bodySize, t.textMuted, false,
                           TextAnchor::UpperLeft);
    caption->wrap = true;
    caption->gameObject()->GetComponent<RectTransform>()->Place({0, 1}, {0, 0}, {width, 60}, Vector2{0, 1});
    const game::CountryDifficulty levels[] = {game::CountryDifficulty::EASY, game::CountryDifficulty::MEDIUM,
                                              game::CountryDifficulty::HARD, game::CountryDifficulty::INSANE};
    // Rows start 8 units below the 60-unit caption and step by 44, giving tops at -68, -112, -156
    // and -200.
    float y = -68.0f;
    for (game::CountryDifficulty level : levels)
    {
        // The same text names the row object and completes the localisation key of its label, so
        // changing what ToString returns also changes which key is looked up.
        const std::string name(ToString(level));
        GameObject* row = UiObject(legend, "Legend_" + name);
        row->GetComponent<RectTransform>()->Place({0, 1}, {0, y}, {width, 40}, Vector2{0, 1});
        Image* stripe = MakePanel(row, "Stripe", DifficultyColor(static_cast<int>(level)), "UI/RoundedSmall");
        stripe->raycastTarget = false;
        stripe->gameObject()->GetComponent<RectTransform>()->Place({0, 0.5f}, {4, 0}, {8, 36},
                                                                   Vector2{0, 0.5f});
        auto* label = KLabel(row, "Label", "${Difficulty_" + name + "}", t.bodySize, t.text, true);
        label->gameObject()->GetComponent<RectTransform>()->Stretch(28, 0, 0, 0);
        y -= 44.0f;
    }
}

game::CountryMapSelection* BuildSelectionMap(GameObject* frame, Color selected, Color hovered, Color ring)
{
    std::vector<Vector2> centres;
    const Color land = Color::Hex(0x2A3442);
    auto shapes = MakeBackdropMap(frame, land, Color::Hex(0x141A22), &centres);
    // Shapes and centres are matched by index, so the two lists must keep the same order and
    // length. Each shape's object name serves as its country id.
    for (size_t i = 0; i < shapes.size(); ++i)
    {
        auto* item = shapes[i]->AddComponent<game::CountryMapSelectionItem>();
        item->countryId = shapes[i]->name;
        item->defaultCenterPointRatio = centres[i];
    }
    auto* map = frame->AddComponent<game::CountryMapSelection>();
    // The same colour the backdrop was built with, so a country that loses its light blends back
    // into the land.
    map->deselectedColor = land;
    map->selectedColor = selected;
    map->hoveredColor = hovered;
    GameObject* marker = UiObject(frame, "SelectedMarker");
    marker->GetComponent<RectTransform>()->sizeDelta = {44, 44};
    auto* ringImage = marker->AddComponent<Image>();
    ringImage->sprite = SpriteLibrary::Get("UI/RoundedOutline");
    ringImage->type = ImageType::Sliced;
    ringImage->color = ring;
    ringImage->raycastTarget = false;
    // The follower sits on the frame and not on the marker, because it deactivates the marker's
    // object and could not switch it on again from there.
    auto* follow = frame->AddComponent<SelectedCountryMarker>();
    follow->map = map;
    follow->marker = marker->GetComponent<RectTransform>();
    return map;
}

Image* BuildPageArrow(GameObject* parent, const std::string& name, bool left, ScrollRect* scroll)
{
    GameObject* o = UiObject(parent, name);
    o->GetComponent<RectTransform>()->Place({left ? 0.0f : 1.0f, 0.5f}, {left ? -58.0f : 58.0f, 0}, {56, 56});
    // Both arrows use the one right-pointing sprite; the left one is turned half round.
    if (left)
        o->GetComponent<RectTransform>()->localEulerAngles = {0, 0, 180};
    auto* image = o->AddComponent<Image>();
    image->sprite = SpriteTable::Find("RightArrow");
    image->preserveAspect = true;
    // A wide hit area around the small arrow.
    GameObject* hit = UiObject(o, "Hit");
    // Negative insets push the area outwards: 56 + 2 * 24 = 104 wide and 56 + 2 * 160 = 376 high.
    // Its clear image is invisible but still gives the pointer something to hit.
    hit->GetComponent<RectTransform>()->Stretch(-24, -160, -24, -160);
    hit->AddComponent<Image>()->color = Color::Clear();
    auto* button = hit->AddComponent<Button>();
    auto* pager = o->AddComponent<PageScroll>();
    pager->scroll = scroll;
    pager->direction = left ? -1.0f : 1.0f;
    Ref<PageScroll> ref(pager);
    button->onClick.Add(
        [ref]
        {
            if (auto* p = ref.get())
                p->Page();
        });
    return image;
}

} // namespace app::countryselection
