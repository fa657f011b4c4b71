// The decision panel: a modal card with the combined effect line, the ordinary decisions as a
// horizontal scroller of picture cards with scroll hints, the standing policies in a row of compact
// cards, and the detail popup; over the scene's decision panel controller.
#include "app/game/EconomyWidgets.h"
#include "app/game/ScreenBuilders.h"
#include "app/ui/DisabledLook.h"
#include "app/ui/Widgets.h"
#include "clock/PanelTimePauser.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/text/SpriteTable.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "screens/decision/DecisionInfoPanel.h"
#include "screens/decision/DecisionListItemController.h"
#include "screens/decision/DecisionPanelController.h"
#include "ui/KSimpleToogle.h"
#include "ui/input/SwipePager.h"

#include <algorithm>
#include <cmath>

namespace app
{
using namespace platform;
using namespace KelmGames::UI;
using namespace econ;
using game::KText;

namespace
{
// Offsets inside the card run down from its top. The effect band ends at 120 + 72 = 192, the first
// heading starts at 246 - 40 = 206, the scroller ends at 246 + 376 = 622, the second heading
// starts at 636 and the policies end at 676 + 196 = 872, which leaves 28 of the 900. Changing one
// height means checking the ones below it.
constexpr float kPanelWidth = 1600;
constexpr float kPanelHeight = 900;
constexpr float kSide = 40;

// The ordinary decisions' scroller and its cards.
constexpr float kScrollY = 246;
constexpr float kScrollHeight = 376;
constexpr float kHintWidth = 72;
// Four cards fit the view: it is 1600 - 2 * (40 + 72) = 1376 wide, and 4 * 325 + 3 * 20 = 1360.
constexpr float kCardWidth = 325;
constexpr float kCardSpacing = 20;
constexpr float kPictureHeight = 132;

// The standing policies' row.
constexpr float kStableY = 676;
constexpr float kStableHeight = 196;

// Partly transparent, so the picture stays visible under the lock.
constexpr Color kShade = Color::Hex(0x05080C, 0.72f);

RectTransform* Rt(GameObject* o)
{
    return o->GetComponent<RectTransform>();
}

// For decoration only: raycasts are off, so a block never takes a press from the button behind it.
Image* Block(GameObject* parent, const std::string& name, Color color,
             const std::string& sprite = "UI/Rounded")
{
    Image* image = MakePanel(parent, name, color, sprite);
    image->raycastTarget = false;
    return image;
}

// The on/off switch: a pill with the knob at the left (off) or the right (on, green), inside a
// touch area of 120 × 72.
KSimpleToogle* MakeSwitch(GameObject* parent)
{
    const Theme& t = Theme::Default();
    constexpr float width = 108;
    constexpr float height = 56;
    GameObject* o = UiObject(parent, "Toggle");
    // The invisible image takes the presses for the whole object, which the callers make larger
    // than the pill.
    auto* hit = o->AddComponent<Image>();
    hit->color = Color::Clear();
    Image* bg = MakePanel(o, "Pill", t.control, "UI/Rounded");
    bg->raycastTarget = false;
    Rt(bg->gameObject())->Place({0.5f, 0.5f}, {0, 0}, {width, height});
    auto* button = o->AddComponent<Button>();
    // The press and hover tints go to the pill, because tinting the clear touch image would show
    // nothing.
    button->targetGraphic = bg;
    button->colors = t.ControlTints();
    auto* toogle = o->AddComponent<KSimpleToogle>();
    toogle->background = bg;
    toogle->button = button;
    toogle->animDuration = 0.15f;
    // The order matters: phase 0 is off and phase 1 is on. Their centres lie at 28 and 108 - 28 =
    // 80, so a 42 wide knob keeps 28 - 21 = 7 units from either end, the same margin it has above
    // and below in the 56 high pill.
    for (int i = 0; i < 2; ++i)
    {
        GameObject* spot = UiObject(bg->gameObject(), i == 0 ? "Off" : "On");
        Rt(spot)->Place({0, 0.5f}, {i == 0 ? 28.0f : width - 28.0f, 0}, {42, 42});
        auto* phase = spot->AddComponent<KSimpleTooglePhase>();
        // Only the on phase brings its own background colour; the off phase leaves the override
        // unset.
        phase->overrideBackgroundColor = i == 1;
        phase->backgroundColor = t.success;
        toogle->phases.emplace_back(phase);
    }
    // The knob starts as a child of the off spot with no offset of its own, so a new switch looks
    // off.
    GameObject* knob = UiObject(toogle->phases[0]->gameObject(), "Knob");
    Rt(knob)->sizeDelta = {42, 42};
    auto* handle = knob->AddComponent<Image>();
    handle->sprite = SpriteLibrary::Get("UI/Circle");
    handle->color = t.text;
    handle->raycastTarget = false;
    toogle->handle = handle;
    return toogle;
}

// A switch that cannot be used greys and says why on hover (the adm or money it lacks, the lock).
void ExplainDisabledSwitch(KSimpleToogle* toggle, game::DecisionListItemController* item)
{
    // The callback may run after the card is gone, so it holds a Ref and checks it; with no item
    // left it returns an empty explanation.
    Ref<game::DecisionListItemController> ref(item);
    DisabledLook::Attach(toggle->button.get(),
                         [ref]
                         {
                             auto* i = ref.get();
                             return i ? i->DisabledReason() : game::ExplainText{};
                         });
}

// A cost text in its own row (the row is hidden when nothing is due).
KText* CostText(GameObject* parent, const std::string& name, float x, float y, float w, float size)
{
    // The text fills a row of its own, so hiding the row hides the cost. The row is 12 units
    // taller than the font size: size 24 gives 36, the distance between the two cost rows on an
    // ordinary card.
    GameObject* row = UiObject(parent, name + "Row");
    PlaceTopLeft(row, x, y, w, size + 12);
    KText* text = PopupLabel(row, name, "", size, Color::White(), true);
    Rt(text->gameObject())->Stretch();
    return text;
}

// The info button: a clear touch area over the card's picture and title with a small "i" mark in
// its top right corner.
KButton* InfoArea(GameObject* parent, float markSize)
{
    const Theme& t = Theme::Default();
    GameObject* o = UiObject(parent, "InfoButton");
    // A button needs a graphic to receive presses, and a clear one does the job without covering
    // the card.
    auto* hit = o->AddComponent<Image>();
    hit->color = Color::Clear();
    auto* button = o->AddComponent<Button>();
    button->targetGraphic = hit;
    GameObject* mark = UiObject(o, "Mark");
    // Anchor and pivot are both the top right corner, so the mark stays 8 units inside it whatever
    // size the caller gives the area.
    Rt(mark)->Place({1, 1}, {-8, -8}, {markSize, markSize}, Vector2{1, 1});
    auto* dot = mark->AddComponent<Image>();
    dot->sprite = SpriteLibrary::Get("UI/Circle");
    dot->color = t.control;
    dot->raycastTarget = false;
    KText* letter = PopupLabel(mark, "Letter", "i", markSize * 0.6f, t.text, true, TextAnchor::MiddleCenter);
    Rt(letter->gameObject())->Stretch();
    KButtonParts parts;
    parts.ignoreLayout = true;
    // Added to the same object as the plain button above, which therefore has to exist first.
    return AddKButton(o, parts);
}

// The "never used" badge: a red dot with an exclamation mark.
Image* Badge(GameObject* parent, float x, float y, float size = 40)
{
    const Theme& t = Theme::Default();
    GameObject* o = UiObject(parent, "Badge");
    PlaceTopLeft(o, x, y, size, size);
    auto* dot = o->AddComponent<Image>();
    dot->sprite = SpriteLibrary::Get("UI/Circle");
    dot->color = t.danger;
    dot->raycastTarget = false;
    KText* mark = PopupLabel(o, "Mark", "!", size * 0.65f, t.text, true, TextAnchor::MiddleCenter);
    Rt(mark->gameObject())->Stretch();
    // Starts hidden; the dot's object is the parent of the mark, so switching that one object
    // shows or hides both.
    o->SetActive(false);
    return dot;
}

// The card's frame: background, the outline that turns green while the decision is on.
void CardFrame(GameObject& o, game::DecisionListItemController* item)
{
    const Theme& t = Theme::Default();
    auto* bg = o.AddComponent<Image>();
    bg->sprite = SpriteLibrary::Get("UI/Rounded");
    bg->type = ImageType::Sliced;
    bg->color = t.controlDark;
    Image* outline = Block(&o, "Outline", t.cardOutline, "UI/RoundedOutline");
    Rt(outline->gameObject())->Stretch();
    // Created after the plain outline with the same stretch, so it covers it completely when
    // active. The item only has to switch this one object to show the on state.
    Image* on = Block(&o, "OnOutline", t.success, "UI/RoundedOutline");
    Rt(on->gameObject())->Stretch();
    on->gameObject()->SetActive(false);
    item->onObject = on->gameObject();
}

// The lock over a card while a stronger decision is on: a shade with the lock and, when there is
// room, the reason.
GameObject* LockOverlay(GameObject* parent, bool withText)
{
    const Theme& t = Theme::Default();
    // Block turns raycasts off, so the shade does not catch presses meant for the info area
    // beneath it.
    Image* shade = Block(parent, "Lock", kShade, "UI/RoundedSmall");
    Image* icon = Icon(shade->gameObject(), "LockIcon", "lock", 48, t.warning);
    // With a text below, the icon moves up by 26. Measured from the centre it then spans 4 to 48,
    // and the text spans -60 to -8, so both fit a shade 132 high, which reaches 66 each way.
    Rt(icon->gameObject())->Place({0.5f, 0.5f}, {0, withText ? 26.0f : 0.0f}, {44, 44});
    if (withText)
    {
        KText* text = PopupLabel(shade->gameObject(), "LockText", "${DecisionPanel_Locked}", 20, t.warning,
                                 true, TextAnchor::MiddleCenter);
        text->wrap = true;
        text->lineSpacing = 0.95f;
        // The width comes from the ordinary card: 325 - 48 = 277 inside a shade of 305 leaves 14
        // on each side. A caller with another card width has to leave the text out.
        Rt(text->gameObject())->Place({0.5f, 0.5f}, {0, -34}, {kCardWidth - 48, 52});
    }
    shade->gameObject()->SetActive(false);
    return shade->gameObject();
}

KText* CardTitle(GameObject* card, float size)
{
    // Sets the text style only; the two card builders differ in layout, so they place the title
    // themselves.
    const Theme& t = Theme::Default();
    KText* title = PopupLabel(card, "Title", "", size, t.text, true);
    title->wrap = true;
    title->lineSpacing = 0.95f;
    title->alignment = TextAnchor::MiddleLeft;
    return title;
}

KText* CardEffect(GameObject* card, float size)
{
    const Theme& t = Theme::Default();
    KText* effect = PopupLabel(card, "Effect", "", size, t.textMuted);
    effect->wrap = true;
    effect->alignment = TextAnchor::UpperLeft;
    return effect;
}

// No sprite is set here: the caller stores the image in the item's view, where it can be filled in
// later. Keeping the aspect stops an oblong sprite from being stretched to the square.
Image* CardIcon(GameObject* card, float x, float y, float size)
{
    GameObject* iconObject = UiObject(card, "Icon");
    PlaceTopLeft(iconObject, x, y, size, size);
    auto* icon = iconObject->AddComponent<Image>();
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    return icon;
}

// An ordinary decision's card: picture, title and effect line (together the info button), badge,
// costs and switch.
void DecisionCard(GameObject& o)
{
    // Fills a bare object handed in by the caller. The transform is added first because the size
    // and all the child placements depend on it.
    const Theme& t = Theme::Default();
    auto* rt = o.AddComponent<RectTransform>();
    rt->sizeDelta = {kCardWidth, kScrollHeight};
    // Weight 0 keeps the card at its 325 units; the scroll steps are calculated from that width.
    SetPreferred(&o, kCardWidth, kScrollHeight, 0);
    auto* item = o.AddComponent<game::DecisionListItemController>();
    // The frame comes first, so the picture, texts and switch made afterwards draw over its
    // background.
    CardFrame(o, item);

    Image* band = Block(&o, "PictureBand", t.card, "UI/RoundedSmall");
    PlaceTopLeft(band->gameObject(), 10, 10, kCardWidth - 20, kPictureHeight);
    GameObject* pictureObject = UiObject(band->gameObject(), "Picture");
    Rt(pictureObject)->Place({0.5f, 0.5f}, {0, 0}, {kPictureHeight - 20, kPictureHeight - 20});
    auto* picture = pictureObject->AddComponent<Image>();
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    item->view.image = picture;

    // The icon starts at 132 + 28 = 160 and is 40 high, the title starts at 150 and is 60 high, so
    // both are centred on 180.
    item->view.icon = CardIcon(&o, 16, kPictureHeight + 28, 40);
    KText* title = CardTitle(&o, 25);
    PlaceTopLeft(title->gameObject(), 66, kPictureHeight + 18, kCardWidth - 66 - 12, 60);
    item->view.titleText = title;
    KText* effect = CardEffect(&o, 20);
    PlaceTopLeft(effect->gameObject(), 16, kPictureHeight + 86, kCardWidth - 32, 54);
    item->view.effectText = effect;

    // Made after the picture, title and effect so that it lies over them and gets their presses.
    // It ends at 10 + 132 + 130 = 272, just where the effect line ends and 12 above the rule, so
    // it stays clear of the switch.
    KButton* info = InfoArea(&o, 44);
    PlaceTopLeft(info->gameObject(), 10, 10, kCardWidth - 20, kPictureHeight + 130);
    item->infoButton = info;
    // Made after the info area so that it draws on top of it; with its raycast off, the dot passes
    // presses through.
    item->notificicationImage = Badge(&o, 20, 20);

    Image* rule = Block(&o, "Rule", t.cardOutline, "UI/White");
    PlaceTopLeft(rule->gameObject(), 16, kScrollHeight - 92, kCardWidth - 32, 2);
    // The cost column ends at 16 + 170 = 186 and the switch begins at 325 - 8 - 120 = 197, so a
    // longer cost text has only 11 units to spare.
    item->view.admCostText = CostText(&o, "AdmCost", 16, kScrollHeight - 82, 170, 24);
    item->view.moneyCostText = CostText(&o, "MoneyCost", 16, kScrollHeight - 46, 170, 24);
    KSimpleToogle* toggle = MakeSwitch(&o);
    Rt(toggle->gameObject())->Place({1, 0}, {-8, 8}, {120, 76}, Vector2{1, 0});
    item->toogle = toggle;
    ExplainDisabledSwitch(toggle, item);

    GameObject* lock = LockOverlay(&o, true);
    // Covers exactly the picture band, which leaves the title, effect and costs of a locked card
    // readable.
    PlaceTopLeft(lock, 10, 10, kCardWidth - 20, kPictureHeight);
    item->lockObject = lock;
}

// A standing policy's compact card: icon, title and effect line (the info button) above, costs
// and switch below.
void StableDecisionCard(GameObject& o)
{
    o.AddComponent<RectTransform>()->sizeDelta = {280, kStableHeight};
    // With no fixed width and a weight of 1, the cards share the row equally. Four of them would
    // get (1520 - 3 * 16) / 4 = 368 each.
    SetPreferred(&o, -1, kStableHeight, 1);
    auto* item = o.AddComponent<game::DecisionListItemController>();
    CardFrame(o, item);

    item->view.icon = CardIcon(&o, 14, 18, 40);
    KText* title = CardTitle(&o, 21);
    // The width is known only once the row is laid out, so this card uses insets from its edges,
    // in the order left, bottom, right, top. A bottom inset of 196 - 68 = 128 puts the title
    // between 10 and 68 from the top, and the right inset of 44 clears the info mark, which needs
    // 32 + 8 = 40.
    Rt(title->gameObject())->Stretch(62, kStableHeight - 68, 44, 10);
    item->view.titleText = title;
    KText* effect = CardEffect(&o, 18);
    // By the same sum the effect line runs from 72 to 122, directly below the title.
    Rt(effect->gameObject())->Stretch(14, kStableHeight - 122, 12, 72);
    item->view.effectText = effect;

    KButton* info = InfoArea(&o, 32);
    // Leaves the lowest 78 units out, so the costs stay outside the info button.
    Rt(info->gameObject())->Stretch(0, 78, 0, 0);
    item->infoButton = info;
    // Inside the card, on the icon's corner (a badge past the edge would be cut off by the scroller).
    item->notificicationImage = Badge(&o, 4, 4, 30);

    GameObject* costs = UiObject(&o, "Costs");
    // Anchored to the bottom left corner, as the switch is to the bottom right, so the two move
    // apart when the card gets wider.
    Rt(costs)->Place({0, 0}, {14, 10}, {130, 60}, Vector2{0, 0});
    item->view.admCostText = CostText(costs, "AdmCost", 0, 2, 130, 20);
    item->view.moneyCostText = CostText(costs, "MoneyCost", 0, 30, 130, 20);
    KSimpleToogle* toggle = MakeSwitch(&o);
    Rt(toggle->gameObject())->Place({1, 0}, {-4, 4}, {120, 76}, Vector2{1, 0});
    item->toogle = toggle;
    ExplainDisabledSwitch(toggle, item);

    GameObject* lock = LockOverlay(&o, false);
    // The bottom inset of 80 is the switch's 4 units of offset plus its height of 76, so the shade
    // stops right where the switch begins.
    Rt(lock)->Stretch(6, 80, 6, 6);
    item->lockObject = lock;
}

// A section heading above a list.
void SectionHeading(GameObject* card, const std::string& name, const std::string& templ, float y)
{
    const Theme& t = Theme::Default();
    KText* label = PopupLabel(card, name, templ, t.smallSize + 2, t.textMuted, true);
    PlaceTopLeft(label->gameObject(), kSide + 4, y, 800, 32);
}

// A scroll hint at one end of the scroller that also steps the list by a card when pressed.
Image* ScrollHint(GameObject* card, ScrollRect* scroll, bool left)
{
    const Theme& t = Theme::Default();
    GameObject* o = UiObject(card, left ? "ScrollLeftHint" : "ScrollRightHint");
    // The left hint covers 32 to 104 and the right one 1496 to 1568. The view between them covers
    // 112 to 1488, so 8 units stay free on each side and no card lies under a hint.
    PlaceTopLeft(o, left ? kSide - 8 : kPanelWidth - kSide - kHintWidth + 8, kScrollY, kHintWidth,
                 kScrollHeight);
    auto* catcher = o->AddComponent<Image>();
    catcher->color = Color::Clear();
    auto* button = o->AddComponent<Button>();
    // The scroller is held as a Ref and its parts are checked at every press, because the callback
    // belongs to another object.
    Ref<ScrollRect> ref(scroll);
    button->onClick.Add(
        [ref, left]
        {
            auto* s = ref.get();
            RectTransform* content = s ? s->content.get() : nullptr;
            RectTransform* view = s ? s->viewport.get() : nullptr;
            if (!content || !view)
                return;
            // The part of the content that does not fit the view. It is zero or less when all
            // cards fit, and then there is nothing to scroll and nothing to divide by.
            float range = content->rect().width - view->rect().width;
            if (range <= 0)
                return;
            // The scroll position runs from 0 to 1 over that range, so a card's width must be
            // divided by it. Six cards are 2050 wide, the range is 2050 - 1376 = 674 and a step is
            // 345 / 674, about 0.51; the second press would pass 1 and is clamped.
            float step = (kCardWidth + kCardSpacing) / range;
            float x = s->horizontalNormalizedPosition() + (left ? -step : step);
            s->SetHorizontalNormalizedPosition(std::clamp(x, 0.0f, 1.0f));
        });
    GameObject* arrowObject = UiObject(o, "Arrow");
    Rt(arrowObject)->Place({0.5f, 0.5f}, {0, 0}, {48, 48});
    // One sprite serves both ends: the left arrow is the right one given a half turn.
    if (left)
        Rt(arrowObject)->localEulerAngles.z = 180.0f;
    auto* arrow = arrowObject->AddComponent<Image>();
    arrow->sprite = SpriteTable::Find("RightArrow");
    arrow->preserveAspect = true;
    arrow->raycastTarget = false;
    arrow->color = t.text;
    // The arrow starts fully transparent and is returned so that the controller can fade it.
    // Presses do not depend on it, since the separate clear image takes them.
    arrow->color.a = 0.0f;
    return arrow;
}

// The ordinary decisions' horizontal scroller; returns it and its content.
ScrollRect* DecisionScroller(GameObject* card, GameObject** content)
{
    // Writes the card holder through the second parameter, which must not be null, and returns the
    // scroller that moves it.
    GameObject* list = UiObject(card, "DecisionList");
    PlaceTopLeft(list, kSide + kHintWidth, kScrollY, kPanelWidth - 2 * (kSide + kHintWidth), kScrollHeight);
    GameObject* viewport = UiObject(list, "Viewport");
    Rt(viewport)->Stretch();
    viewport->AddComponent<RectMask2D>();
    auto* catcher = viewport->AddComponent<Image>(); // takes drags and the wheel between the cards
    catcher->color = Color::Clear();
    GameObject* c = UiObject(viewport, "ListDecisions");
    auto* crt = Rt(c);
    // Anchored to the left edge over the full height, with the pivot on the left: as cards are
    // added the content grows to the right only, and position 0 shows the first card.
    crt->anchorMin = {0, 0};
    crt->anchorMax = {0, 1};
    crt->pivot = {0, 0.5f};
    crt->sizeDelta = {0, 0};
    crt->SetAnchoredPosition({0, 0});
    auto* row = c->AddComponent<HorizontalLayoutGroup>();
    row->spacing = kCardSpacing;
    // The row sizes its children, so the preferred size set in DecisionCard is what decides a
    // card's width here.
    row->childControlWidth = row->childControlHeight = true;
    row->childForceExpandHeight = true;
    // The width starts at 0 and has to follow the cards. Without the fitter the range would stay
    // negative, and both the hints and the swipe would return early.
    c->AddComponent<ContentSizeFitter>()->fitWidth = true;
    auto* scroll = list->AddComponent<ScrollRect>();
    scroll->horizontal = true;
    scroll->vertical = false;
    scroll->content = crt;
    scroll->viewport = Rt(viewport);
    // Half of a card with its gap: 345 / 2 = 172.5.
    scroll->scrollSensitivity = (kCardWidth + kCardSpacing) / 2;
    // A swipe across the cards moves the list by the cards that fit in its view.
    auto* pager = list->AddComponent<KelmGames::UI::SwipePager>();
    pager->scroll = scroll;
    // As in ScrollHint, a Ref lets the callback notice that the scroller is gone.
    Ref<ScrollRect> ref(scroll);
    pager->onPage = [ref](int direction, float from)
    {
        auto* s = ref.get();
        RectTransform* shown = s ? s->content.get() : nullptr;
        RectTransform* view = s ? s->viewport.get() : nullptr;
        if (!shown || !view)
            return;
        float range = shown->rect().width - view->rect().width;
        if (range <= 0)
            return;
        // One gap is added to the view because n cards need only n - 1 gaps: (1376 + 20) / 345 is
        // 4.05, so 4 cards, while 1376 / 345 would round down to 3. The lower limit of 1 keeps a
        // very narrow view moving.
        float cards =
            std::max(1.0f, std::floor((view->rect().width + kCardSpacing) / (kCardWidth + kCardSpacing)));
        // Ten cards are 3430 wide, which leaves a range of 2054, so a page of four moves the
        // position by 1380 / 2054, about 0.67.
        float step = cards * (kCardWidth + kCardSpacing) / range;
        // Counts from the position passed in, not from the current one as the hints do. The clamp
        // makes the last page stop at the end instead of running past it.
        s->SetHorizontalNormalizedPosition(
            std::clamp(from + static_cast<float>(direction) * step, 0.0f, 1.0f));
    };
    *content = c;
    return scroll;
}

// The combined effect band under the title.
KText* EffectBand(GameObject* card)
{
    const Theme& t = Theme::Default();
    Image* band = Block(card, "OverallEffect", t.controlDark);
    PlaceTopLeft(band->gameObject(), kSide, 120, kPanelWidth - 2 * kSide, 72);
    Image* icon = Icon(band->gameObject(), "Icon", "virus", 40, t.accent);
    PlaceTopLeft(icon->gameObject(), 24, 16, 40, 40);
    KText* caption = PopupLabel(band->gameObject(), "Caption", "${DecisionPanel_OverallEffect}", t.bodySize,
                                t.textMuted, true);
    PlaceTopLeft(caption->gameObject(), 80, 0, 300, 72);
    // The zeros are a starting text; the label is returned so that the controller can replace it.
    // It starts at 380, to the right of the caption, and ends at 1500 in a band 1520 wide.
    KText* effect = PopupLabel(band->gameObject(), "OverallEffectText", "${DecisionPanel_EffectText_0_0_0}",
                               t.headingSize, t.text, true);
    PlaceTopLeft(effect->gameObject(), 380, 0, kPanelWidth - 2 * kSide - 400, 72);
    return effect;
}

// The detail popup: picture, title, effect, description and the costs of a switch now.
game::DecisionInfoPanel* BuildInfoPopup(GameObject* canvas)
{
    const Theme& t = Theme::Default();
    constexpr float width = 1180;
    constexpr float height = 560;
    // The title is passed in empty because it changes with the decision; the view below receives
    // the modal's label to write into.
    Modal m = MakeModal(canvas, "DecisionInfoPanel", width, height, "", "", true, true);
    auto* info = m.root->AddComponent<game::DecisionInfoPanel>();
    info->panel = m.panel;
    info->closeButton = m.closeButton;
    info->view.titleText = m.title;

    Image* band = Block(m.card, "PictureBand", t.controlDark);
    PlaceTopLeft(band->gameObject(), kSide, 120, 400, 400);
    GameObject* pictureObject = UiObject(band->gameObject(), "Picture");
    Rt(pictureObject)->Place({0.5f, 0.5f}, {0, 0}, {340, 340});
    auto* picture = pictureObject->AddComponent<Image>();
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    info->view.image = picture;

    // The right column starts next to the picture at 40 + 400 + 40 = 480 and is 1180 - 480 - 40 =
    // 660 wide.
    constexpr float x = kSide + 400 + 40;
    constexpr float w = width - x - kSide;
    GameObject* iconObject = UiObject(m.card, "Icon");
    PlaceTopLeft(iconObject, x, 124, 48, 48);
    auto* icon = iconObject->AddComponent<Image>();
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    info->view.icon = icon;
    KText* effect = PopupLabel(m.card, "Effect", "", t.bodySize + 2, t.accent, true);
    effect->wrap = true;
    PlaceTopLeft(effect->gameObject(), x + 64, 120, w - 64, 60);
    info->view.effectText = effect;

    KText* description = PopupLabel(m.card, "Description", "", t.bodySize + 2, t.text);
    description->wrap = true;
    description->alignment = TextAnchor::UpperLeft;
    description->lineSpacing = 1.15f;
    PlaceTopLeft(description->gameObject(), x, 200, w, 220);
    info->view.descriptionText = description;

    Image* costBand = Block(m.card, "CostBand", t.controlDark);
    // Ends at 440 + 80 = 520, level with the bottom of the picture band, which keeps the 40 unit
    // margin of the 560 high popup.
    PlaceTopLeft(costBand->gameObject(), x, 440, w, 80);
    KText* caption =
        PopupLabel(costBand->gameObject(), "Caption", "${DecisionPanel_Cost}", t.bodySize, t.textMuted, true);
    PlaceTopLeft(caption->gameObject(), 24, 0, 160, 80);
    info->view.admCostText = CostText(costBand->gameObject(), "AdmCost", 190, 22, 200, 28);
    info->view.moneyCostText = CostText(costBand->gameObject(), "MoneyCost", 400, 22, 240, 28);
    // The whole band is handed over, caption included, so a decision without costs can hide it in
    // one go.
    info->costObject = costBand->gameObject();
    return info;
}
} // namespace

void BuildDecisionPanel(GameSceneContext& ctx)
{
    // The controller must already be in the scene. It is looked up before anything is built, so a
    // scene without it gets a warning and no half wired panel.
    GameObject* controllerObject = ctx.scene.FindRoot("DecisionPanelController");
    auto* controller =
        controllerObject ? controllerObject->GetComponent<game::DecisionPanelController>() : nullptr;
    if (!controller)
    {
        Log::Warning("BuildDecisionPanel: the scene has no decision panel controller");
        return;
    }

    Modal m = MakeModal(ctx.mainCanvas, "DecisionPanel", kPanelWidth, kPanelHeight, "${DecisionPanel_Title}",
                        "Rome", true, true);
    m.closeButton->gameObject()->name = "DecisionPanelClose";
    controller->panel = m.panel;
    controller->closeButton = m.closeButton;
    // The days wait while the player decides.
    m.root->AddComponent<game::PanelTimePauser>()->panel = m.panel;
    controller->overalEffectText = EffectBand(m.card);

    SectionHeading(m.card, "MeasuresHeading", "${DecisionPanel_Measures}", kScrollY - 40);
    GameObject* content = nullptr;
    ScrollRect* scroll = DecisionScroller(m.card, &content);
    controller->scrollRect = scroll;
    // The cards belong under the content, not under the scroller itself, because only the content
    // is laid out as a row and moved.
    controller->listDecisionHolder = content;
    controller->leftArrow = ScrollHint(m.card, scroll, true);
    controller->rightArrow = ScrollHint(m.card, scroll, false);

    SectionHeading(m.card, "StableHeading", "${DecisionPanel_StableDecisions}", kStableY - 40);
    GameObject* stable = UiObject(m.card, "StableDecisions");
    PlaceTopLeft(stable, kSide, kStableY, kPanelWidth - 2 * kSide, kStableHeight);
    auto* row = stable->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 16;
    row->childControlWidth = row->childControlHeight = true;
    // Together with the weight of 1 in StableDecisionCard this fills the full 1520 units, however
    // many policies there are.
    row->childForceExpandWidth = row->childForceExpandHeight = true;
    controller->stableDecisionHolder = stable;
    // The templates are functions that build a card on the object they are given, so they have to
    // be assigned before the controller makes its first card.
    controller->listItemTemplate = DecisionCard;
    controller->stableListItemTemplate = StableDecisionCard;

    // Made after the panel so that it draws over it.
    controller->decisionInfoPanel = BuildInfoPopup(ctx.mainCanvas);
    // Comes last, so that it gets a controller whose panel, lists and popup are already set.
    InstallReopenQuestion(ctx, *controller);
}

} // namespace app
