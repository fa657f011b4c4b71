#include "app/game/GameSceneKeys.h"
#include "app/game/ScreenBuilders.h"

#include "app/menu/KeptGameNotice.h"
#include "app/menu/MenuArt.h"
#include "app/menu/MenuWidgets.h"
#include "app/ui/Widgets.h"
#include "platform/SceneManager.h"
#include "platform/text/SpriteTable.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasFit.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "screens/country/CountryButton.h"
#include "screens/country/CountryPanel.h"
#include "screens/menu/CountryMapSelection.h"
#include "screens/menu/CountrySelectionController.h"
#include "state/PlayerInfoLoadedListener.h"
#include "state/StoredGameCheck.h"
#include "ui/input/SwipePager.h"

#include <algorithm>
#include <string>

namespace app
{
using namespace platform;
using KelmGames::UI::KButton;

namespace
{
constexpr Vector2 kButtonSize{340, 92};
constexpr float kSpacing = 16.0f;
constexpr int kRows = 4;

// On the country selection, when the stored game could not be continued: the card saying why and
// that the country chosen now starts a game that replaces it.
class KeptGameSelectionNotice : public Component
{
public:
    void OnEnable() override { listener.Listen(); }
    void Start() override { listener.Listen(); }
    void OnDisable() override { listener.Stop(); }

private:
    void OnLoaded(bool isLoaded)
    {
        if (isLoaded || shown)
            return;
        game::StoredGameCheck stored = game::CheckTheStoredGame();
        if (stored.kind != game::StoredGameCheck::Kind::Kept)
            return;
        shown = true;
        GameObject* notice =
            MakeKeptGameNotice(gameObject(), "KeptGameNotice", stored, "${KeptGame_KeptSelection}");
        notice->GetComponent<RectTransform>()->Place({1, 1}, {-40, -28}, {880, 200}, Vector2{1, 1});
    }

    bool shown = false;
    game::PlayerInfoLoadedListener listener{[this](bool isLoaded) { OnLoaded(isLoaded); }};
};

// Lays its children out in columns of kRows, left to right, and widens itself to hold them.
class CountryGridLayout : public Component
{
public:
    void LateUpdate() override
    {
        auto* rt = gameObject()->GetComponent<RectTransform>();
        size_t count = gameObject()->ChildCount();
        if (!rt || count == laidOut)
            return;
        laidOut = count;
        size_t index = 0;
        for (auto& child : gameObject()->children())
        {
            auto* crt = child->GetComponent<RectTransform>();
            if (!crt || child->IsDestroyed())
                continue;
            float column = static_cast<float>(index / kRows);
            float row = static_cast<float>(index % kRows);
            crt->Place({0, 1}, {column * (kButtonSize.x + kSpacing), -row * (kButtonSize.y + kSpacing)},
                       kButtonSize, Vector2{0, 1});
            ++index;
        }
        float columns = static_cast<float>((index + kRows - 1) / kRows);
        rt->sizeDelta.x = columns > 0 ? columns * (kButtonSize.x + kSpacing) - kSpacing : 0.0f;
    }

private:
    size_t laidOut = static_cast<size_t>(-1);
};

// The coloured stripe of a country button: the country's difficulty.
class CountryDifficultyStripe : public Component
{
public:
    Ref<game::CountryButton> button;
    Ref<Image> stripe;

    void LateUpdate() override
    {
        auto* b = button.get();
        auto* s = stripe.get();
        if (!b || !s || !b->GetCountry() || shown)
            return;
        shown = true;
        s->color = DifficultyColor(static_cast<int>(b->GetCountry()->pandemiInfo.difficulty));
    }

private:
    bool shown = false;
};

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
    stripe->raycastTarget = false;
    stripe->gameObject()->GetComponent<RectTransform>()->Place({0, 0.5f}, {8, 0}, {8, kButtonSize.y - 24},
                                                               Vector2{0, 0.5f});
    GameObject* flagObject = UiObject(&o, "Flag");
    flagObject->GetComponent<RectTransform>()->Place({0, 0.5f}, {28, 0}, {84, 56}, Vector2{0, 0.5f});
    auto* flag = flagObject->AddComponent<Image>();
    flag->preserveAspect = true;
    flag->raycastTarget = false;
    auto* name = KLabel(&o, "Name", "", t.bodySize + 2, t.text, true, TextAnchor::MiddleLeft);
    name->wrap = true;
    name->lineSpacing = 0.9f;
    name->gameObject()->GetComponent<RectTransform>()->Stretch(128, 4, 12, 4);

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
}

// A pulsing ring over the centre of the country the map selection lit, so that small countries are
// found at a glance.
class SelectedCountryMarker : public Component
{
public:
    Ref<game::CountryMapSelection> map;
    Ref<RectTransform> marker;

    void Start() override
    {
        if (auto* m = marker.get())
        {
            GameObject* o = m->gameObject();
            Tween::To([m] { return m->localScale; }, [m](Vector3 s) { m->localScale = s; }, {1.35f, 1.35f, 1},
                      0.7f)
                .SetLoops(-1, LoopType::Yoyo)
                .SetEase(Ease::InOutSine)
                .SetLink(o);
        }
    }

    void LateUpdate() override
    {
        auto* m = map.get();
        auto* ring = marker.get();
        if (!m || !ring)
            return;
        const std::string& id = m->SelectedCountryId();
        if (id == shown)
            return;
        shown = id;
        auto it = m->countryList.find(id);
        auto* item = it == m->countryList.end() ? nullptr : it->second.get();
        ring->gameObject()->SetActive(item != nullptr);
        if (item)
            ring->SetAnchoredPosition(MapPointInFrame(
                item->defaultCenterPointRatio, m->gameObject()->GetComponent<RectTransform>()->size()));
    }

private:
    std::string shown = "-";
};

// A caption over a value in the country card.
game::KText* Fact(GameObject* parent, const std::string& name, const std::string& caption, Vector2 at,
                  float width)
{
    const Theme& t = Theme::Default();
    auto* c =
        KLabel(parent, name + "Caption", caption, t.smallSize, t.textMuted, false, TextAnchor::UpperLeft);
    c->gameObject()->GetComponent<RectTransform>()->Place({0, 1}, at, {width, 30}, Vector2{0, 1});
    auto* v = KLabel(parent, name, "", t.headingSize, t.text, true, TextAnchor::UpperLeft);
    v->gameObject()->GetComponent<RectTransform>()->Place({0, 1}, {at.x, at.y - 34}, {width, 80},
                                                          Vector2{0, 1});
    return v;
}

game::CountryPanel* BuildCountryCard(GameObject* canvas, game::CountrySelectionController* selection)
{
    const Theme& t = Theme::Default();
    constexpr Vector2 kCard{1520, 840};
    Modal m = MakeModal(canvas, "CountryPanel", "", kCard);
    auto* card = m.root->AddComponent<game::CountryPanel>();
    card->panel = m.panel;
    card->easyColor = t.success;
    card->mediumColor = t.warning;
    card->hardColor = t.danger;
    card->insaneColor = t.textMuted;
    Ref<KelmGames::UI::Panel> panel(m.panel);
    m.closeButton->OnClickEvent.AddBound(
        [panel]
        {
            if (auto* p = panel.get())
                p->HidePanelAnimated();
        });

    GameObject* flagObject = UiObject(m.card, "Flag");
    flagObject->GetComponent<RectTransform>()->Place({0, 1}, {t.margin, -t.margin}, {210, 140},
                                                     Vector2{0, 1});
    auto* flag = flagObject->AddComponent<Image>();
    flag->preserveAspect = true;
    flag->raycastTarget = false;
    card->view.flag = flag;
    auto* name = KLabel(m.card, "Name", "", 56, t.text, true, TextAnchor::MiddleLeft);
    name->gameObject()->GetComponent<RectTransform>()->Place({0, 1}, {290, -t.margin - 6}, {1060, 76},
                                                             Vector2{0, 1});
    card->view.nameText = name;
    auto* difficulty =
        KLabel(m.card, "Difficulty", "", t.headingSize, t.success, true, TextAnchor::MiddleLeft);
    difficulty->gameObject()->GetComponent<RectTransform>()->Place({0, 1}, {292, -t.margin - 92}, {500, 44},
                                                                   Vector2{0, 1});
    card->view.difficultyText = difficulty;

    // The figures on the left, the country on the world map on the right.
    GameObject* facts = UiObject(m.card, "Facts");
    facts->GetComponent<RectTransform>()->Stretch(t.margin, 190, 760, 230);
    card->view.populationText = Fact(facts, "Population", "${General_Population}", {0, 0}, 330);
    card->view.demographyText = Fact(facts, "Demography", "${CountryPanel_DemographyTitle}", {350, 0}, 380);
    card->view.administrationText = Fact(facts, "Administration", "${General_Adm}", {0, -150}, 230);
    card->view.economyText = Fact(facts, "Economy", "${Management_Economy}", {245, -150}, 230);
    card->view.healthCapacityText =
        Fact(facts, "HealthCapacity", "${General_Health_Care_Capacity}", {490, -150}, 240);
    for (game::KText* icons : {card->view.administrationText.get(), card->view.economyText.get(),
                               card->view.healthCapacityText.get()})
        icons->fontSize = 34;

    Image* mapCard = MakePanel(m.card, "MapCard", t.controlDark, "UI/Rounded");
    mapCard->raycastTarget = false;
    mapCard->gameObject()->GetComponent<RectTransform>()->Place({1, 1}, {-t.margin, -136}, {680, 470},
                                                                Vector2{1, 1});
    GameObject* mapFrame = UiObject(mapCard->gameObject(), "CountryMap");
    mapFrame->GetComponent<RectTransform>()->Stretch(16, 16, 16, 16);
    std::vector<Vector2> centres;
    auto shapes = MakeBackdropMap(mapFrame, Color::Hex(0x2A3442), Color::Hex(0x141A22), &centres);
    for (size_t i = 0; i < shapes.size(); ++i)
    {
        auto* item = shapes[i]->AddComponent<game::CountryMapSelectionItem>();
        item->countryId = shapes[i]->name;
        item->defaultCenterPointRatio = centres[i];
    }
    auto* map = mapFrame->AddComponent<game::CountryMapSelection>();
    map->deselectedColor = Color::Hex(0x2A3442);
    map->selectedColor = t.danger;
    selection->worldMap = map;
    GameObject* ring = UiObject(mapFrame, "SelectedMarker");
    ring->GetComponent<RectTransform>()->sizeDelta = {44, 44};
    auto* ringImage = ring->AddComponent<Image>();
    ringImage->sprite = SpriteLibrary::Get("UI/RoundedOutline");
    ringImage->type = ImageType::Sliced;
    ringImage->color = t.danger;
    ringImage->raycastTarget = false;
    auto* follow = mapFrame->AddComponent<SelectedCountryMarker>();
    follow->map = map;
    follow->marker = ring->GetComponent<RectTransform>();

    KButton* confirm =
        MakeKButton(m.card, "CountryConfirmButton", "${CountryPanel_Select}", t.success, "play", 104);
    confirm->gameObject()->GetComponent<RectTransform>()->Place({0.5f, 0}, {0, t.margin}, {620, 104},
                                                                Vector2{0.5f, 0});
    card->view.selectButton = confirm;
    return card;
}

// Scrolls the list by about one page towards the arrow's side.
class PageScroll : public Component
{
public:
    Ref<ScrollRect> scroll;
    float direction = 1.0f;

    void Page()
    {
        if (auto* s = scroll.get())
            PageFrom(s->horizontalNormalizedPosition(), direction);
    }

    // One page in a direction (+1 on, −1 back) from a normalised position.
    void PageFrom(float from, float towards)
    {
        auto* s = scroll.get();
        if (!s || !s->content)
            return;
        RectTransform* view =
            s->viewport ? s->viewport.get() : s->gameObject()->GetComponent<RectTransform>();
        float hidden = s->content->size().x - view->size().x;
        if (hidden <= 0.0f)
            return;
        float step = (view->size().x - kButtonSize.x) / hidden;
        s->SetHorizontalNormalizedPosition(std::clamp(from + towards * step, 0.0f, 1.0f));
    }
};

Image* Arrow(GameObject* parent, const std::string& name, bool left, ScrollRect* scroll)
{
    GameObject* o = UiObject(parent, name);
    o->GetComponent<RectTransform>()->Place({left ? 0.0f : 1.0f, 0.5f}, {left ? -58.0f : 58.0f, 0}, {56, 56});
    if (left)
        o->GetComponent<RectTransform>()->localEulerAngles = {0, 0, 180};
    auto* image = o->AddComponent<Image>();
    image->sprite = SpriteTable::Find("RightArrow");
    image->preserveAspect = true;
    // A wide hit area around the small arrow.
    GameObject* hit = UiObject(o, "Hit");
    hit->GetComponent<RectTransform>()->Stretch(-24, -180, -24, -180);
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
} // namespace

void BuildCountrySelection(GameSceneContext& ctx)
{
    const Theme& t = ctx.theme;
    GameObject* root = UiObject(ctx.mainCanvas, "CountrySelection");
    root->GetComponent<RectTransform>()->Stretch();
    root->AddComponent<CanvasFit>()->mode = CanvasFit::Mode::Reference;
    root->AddComponent<CanvasGroup>();
    root->AddComponent<LayoutElement>()->ignoreLayout = true;
    auto* backdrop = root->AddComponent<Image>();
    backdrop->color = t.background;
    auto* panel = root->AddComponent<KelmGames::UI::Panel>();
    panel->IgnoreLayout = true;
    panel->OpenPanelSoundEffect = "";
    panel->ClosePanelSoundEffect = "";
    // The selection hides with an animation, so its hide signal tells the screens that a game started
    // (the tutorial of a first game begins then).
    panel->CloseAnimation = KelmGames::UI::PanelAnimation::Scale;
    panel->CloseSpeedMultiplier = 2.5f;
    StartHidden(root, panel);
    // Back to full size once hidden, for the instant show when the game is cleared.
    ObjectRef rootRef(root);
    panel->OnHidePanel.AddBound(
        [rootRef]
        {
            if (GameObject* r = rootRef.get())
                r->GetComponent<RectTransform>()->localScale = {1, 1, 1};
        });
    auto* selection = root->AddComponent<game::CountrySelectionController>();
    selection->panel = panel;
    root->AddComponent<KeptGameSelectionNotice>();

    GameObject* glow = UiObject(root, "Glow");
    glow->GetComponent<RectTransform>()->Place({0.5f, 0.72f}, {0, 0}, {1900, 900});
    auto* glowImage = glow->AddComponent<Image>();
    glowImage->sprite = Glow("Menu/Glow", Color::Hex(0x2A6FB0, 0.35f));
    glowImage->raycastTarget = false;

    auto* title = KLabel(root, "Title", "${CountrySelection_Title}", t.titleSize + 8, t.text, true,
                         TextAnchor::MiddleLeft);
    title->gameObject()->GetComponent<RectTransform>()->Place({0, 1}, {t.margin + 120, -t.margin}, {1200, 80},
                                                              Vector2{0, 1});
    KButton* back = MakeKButton(root, "CountrySelectionBackButton", "‹", t.control, "", 88);
    back->gameObject()->GetComponent<RectTransform>()->Place({0, 1}, {t.margin, -t.margin + 4}, {88, 88},
                                                             Vector2{0, 1});
    if (auto* label = back->TextMesh.get())
        label->fontSize = 64;
    Ref<game::CountrySelectionController> selectionRef(selection);
    back->OnClickEvent.AddBound(
        [selectionRef]
        {
            if (auto* s = selectionRef.get())
                s->ReturnMainMenu();
        });

    // The world behind the title (the card shows the chosen country on its own map).
    GameObject* world = UiObject(root, "WorldBackdrop");
    world->GetComponent<RectTransform>()->Stretch(160, 520, 160, 150);
    MakeBackdropMap(world, Color::Hex(0x1D242E), Color::Hex(0x0F1318));

    // The country buttons: a sideways-scrolling grid with hint arrows at both ends.
    GameObject* list = UiObject(root, "CountryList");
    list->GetComponent<RectTransform>()->Stretch(120, t.margin, 120, 1080 - 500);
    GameObject* viewport = UiObject(list, "Viewport");
    viewport->GetComponent<RectTransform>()->Stretch();
    viewport->AddComponent<RectMask2D>();
    auto* hit = viewport->AddComponent<Image>();
    hit->color = Color::Clear();
    GameObject* content = UiObject(viewport, "Content");
    auto* crt = content->GetComponent<RectTransform>();
    crt->anchorMin = {0, 0};
    crt->anchorMax = {0, 1};
    crt->pivot = {0, 1};
    crt->sizeDelta = {0, 0};
    crt->SetAnchoredPosition({0, 0});
    content->AddComponent<CountryGridLayout>();
    auto* scroll = list->AddComponent<ScrollRect>();
    scroll->content = crt;
    scroll->viewport = viewport->GetComponent<RectTransform>();
    scroll->horizontal = true;
    scroll->vertical = false;
    // Negative: turning the wheel down moves the list on to the right, as it moves a page down.
    scroll->scrollSensitivity = -120;
    selection->scrollRect = scroll;
    selection->countryButtonsParent = content;
    selection->countryButtonTemplate = CountryButtonTemplate;
    selection->leftArrow = Arrow(list, "LeftArrow", true, scroll);
    selection->rightArrow = Arrow(list, "RightArrow", false, scroll);
    // A swipe across the list pages it as the arrows do.
    auto* pager = list->AddComponent<KelmGames::UI::SwipePager>();
    pager->scroll = scroll;
    Ref<PageScroll> pages(selection->rightArrow->gameObject()->GetComponent<PageScroll>());
    pager->onPage = [pages](int direction, float from)
    {
        if (auto* p = pages.get())
            p->PageFrom(from, static_cast<float>(direction));
    };

    game::CountryPanel* card = BuildCountryCard(root, selection);
    selection->countryPanel = card;
    selection->countryPanelParent = root;

    auto* backKey = root->AddComponent<CountrySelectionBackKey>();
    backKey->selection = selection;
    backKey->card = card->panel;
}

} // namespace app
