#include "app/game/CountrySelectionWidgets.h"
#include "app/game/ScreenBuilders.h"

#include "app/menu/KeptGameNotice.h"
#include "app/menu/MenuArt.h"
#include "app/menu/MenuWidgets.h"
#include "app/textfit/TextFitCheck.h"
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
#include "ui/BackKey.h"
#include "ui/KTextField.h"
#include "ui/input/SwipePager.h"

#include <algorithm>
#include <string>

namespace app
{
using namespace platform;
using KelmGames::UI::KButton;

namespace
{
// The selection covers the management screen while it is shown: its back key is asked first.
constexpr int kCountrySelectionBackPriority = 10;

// The kept game's card sits in the title row, right of the title, and the world map below it starts
// under the card: the card covers neither the map nor the search and the list.
constexpr Vector2 kKeptNoticeSize{1080, 184};
constexpr float kKeptNoticeTop = 12.0f;
constexpr float kKeptNoticeGap = 16.0f;

// On the country selection, when the stored game could not be continued: the card saying why and
// that the country chosen now starts a game that replaces it.
class KeptGameSelectionNotice : public Component
{
public:
    // The world map's frame, moved down below the card while it shows.
    Ref<RectTransform> map;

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
        notice->GetComponent<RectTransform>()->Place({1, 1}, {-40, -kKeptNoticeTop}, kKeptNoticeSize,
                                                     Vector2{1, 1});
        // The map keeps its bottom and its left edge and gives up the rows the card takes.
        if (auto* frame = map.get())
        {
            Vector2 at = frame->anchoredPosition();
            float down = kKeptNoticeTop + kKeptNoticeSize.y + kKeptNoticeGap + at.y;
            if (down > 0.0f)
            {
                frame->SetAnchoredPosition({at.x, at.y - down});
                frame->sizeDelta.y -= down;
            }
        }
    }

    bool shown = false;
    game::PlayerInfoLoadedListener listener{[this](bool isLoaded) { OnLoaded(isLoaded); }};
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
    // The value hangs 34 below its caption, so a fact placed at y = -150 has its value at -184.
    v->gameObject()->GetComponent<RectTransform>()->Place({0, 1}, {at.x, at.y - 34}, {width, 80},
                                                          Vector2{0, 1});
    return v;
}

game::CountryPanel* BuildCountryCard(GameObject* canvas, game::CountrySelectionController* selection)
{
    namespace cs = countryselection;
    const Theme& t = Theme::Default();
    constexpr Vector2 kCard{1520, 840};
    Modal m = MakeModal(canvas, "CountryPanel", "", kCard);
    auto* card = m.root->AddComponent<game::CountryPanel>();
    card->panel = m.panel;
    // The colours of the list's stripes and their legend.
    card->easyColor = DifficultyColor(0);
    card->mediumColor = DifficultyColor(1);
    card->hardColor = DifficultyColor(2);
    card->insaneColor = DifficultyColor(3);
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
    selection->cardMap = cs::BuildSelectionMap(mapFrame, t.danger, t.danger, t.danger);

    KButton* confirm =
        MakeKButton(m.card, "CountryConfirmButton", "${CountryPanel_Select}", t.success, "play", 104);
    confirm->gameObject()->GetComponent<RectTransform>()->Place({0.5f, 0}, {0, t.margin}, {620, 104},
                                                                Vector2{0.5f, 0});
    card->view.selectButton = confirm;
    return card;
}

} // namespace

void BuildCountrySelection(GameSceneContext& ctx)
{
    namespace cs = countryselection;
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
    auto* keptNotice = root->AddComponent<KeptGameSelectionNotice>();

    // The layout, from the top: the title row; the search and the legend beside the world map; the
    // list of whole columns with its page arrows.
    constexpr float kBandTop = 152.0f;
    constexpr float kListBottom = 40.0f;
    constexpr float kListTop = 1080.0f - kListBottom - cs::kListHeight;
    constexpr float kBandHeight = kListTop - 24.0f - kBandTop;
    constexpr float kSideWidth = 520.0f;
    const float listLeft = (1920.0f - cs::kPageWidth) / 2.0f;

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

    // The search and the legend of the stripes, left of the map.
    GameObject* side = UiObject(root, "SidePanel");
    side->GetComponent<RectTransform>()->Place({0, 1}, {listLeft, -kBandTop}, {kSideWidth, kBandHeight},
                                               Vector2{0, 1});
    KelmGames::UI::KTextField* search = cs::BuildSearchField(side, {kSideWidth, 84});
    search->gameObject()->GetComponent<RectTransform>()->Place({0, 1}, {0, 0}, {kSideWidth, 84},
                                                               Vector2{0, 1});
    selection->searchField = search;
    GameObject* legendSlot = UiObject(side, "LegendSlot");
    legendSlot->GetComponent<RectTransform>()->Place({0, 1}, {0, -124}, {kSideWidth, kBandHeight - 124},
                                                     Vector2{0, 1});
    cs::BuildDifficultyLegend(legendSlot, kSideWidth);

    // The world map: the country under the pointer lights up, the chosen one stays marked.
    GameObject* world = UiObject(root, "SelectionMap");
    const float mapLeft = listLeft + kSideWidth + 40.0f;
    world->GetComponent<RectTransform>()->Place({0, 1}, {mapLeft, -kBandTop},
                                                {1920.0f - listLeft - mapLeft, kBandHeight}, Vector2{0, 1});
    selection->worldMap = cs::BuildSelectionMap(world, t.danger, t.accent, t.text);
    keptNotice->map = world->GetComponent<RectTransform>();

    // The country buttons: a sideways-scrolling grid that rests on whole columns, with page arrows.
    GameObject* list = UiObject(root, "CountryList");
    list->GetComponent<RectTransform>()->Place({0.5f, 0}, {0, kListBottom}, {cs::kPageWidth, cs::kListHeight},
                                               Vector2{0.5f, 0});
    GameObject* viewport = UiObject(list, "Viewport");
    viewport->GetComponent<RectTransform>()->Stretch();
    viewport->AddComponent<RectMask2D>();
    viewport->AddComponent<WholeItemsView>();
    auto* hit = viewport->AddComponent<Image>();
    hit->color = Color::Clear();
    GameObject* content = UiObject(viewport, "Content");
    auto* crt = content->GetComponent<RectTransform>();
    crt->anchorMin = {0, 0};
    crt->anchorMax = {0, 1};
    crt->pivot = {0, 1};
    crt->sizeDelta = {0, 0};
    crt->SetAnchoredPosition({0, 0});
    content->AddComponent<cs::CountryGridLayout>()->selection = selection;
    auto* scroll = list->AddComponent<ScrollRect>();
    scroll->content = crt;
    scroll->viewport = viewport->GetComponent<RectTransform>();
    scroll->horizontal = true;
    scroll->vertical = false;
    // Negative: turning the wheel down moves the list on to the right, as it moves a page down; one
    // column a step.
    scroll->scrollSensitivity = -cs::kColumnPitch;
    list->AddComponent<cs::ColumnSnap>()->scroll = scroll;
    selection->scrollRect = scroll;
    selection->countryButtonsParent = content;
    selection->countryButtonTemplate = cs::CountryButtonTemplate;
    selection->leftArrow = cs::BuildPageArrow(list, "LeftArrow", true, scroll);
    selection->rightArrow = cs::BuildPageArrow(list, "RightArrow", false, scroll);
    // A swipe across the list pages it as the arrows do.
    auto* pager = list->AddComponent<KelmGames::UI::SwipePager>();
    pager->scroll = scroll;
    Ref<cs::PageScroll> pages(selection->rightArrow->gameObject()->GetComponent<cs::PageScroll>());
    pager->onPage = [pages](int direction, float from)
    {
        if (auto* p = pages.get())
            p->PageFrom(from, static_cast<float>(direction));
    };
    auto* noMatch = KLabel(list, "NoMatch", "${CountrySelection_NoMatch}", t.headingSize, t.textMuted, false,
                           TextAnchor::MiddleCenter);
    noMatch->wrap = true;
    noMatch->gameObject()->GetComponent<RectTransform>()->Stretch(40, 40, 40, 40);
    noMatch->gameObject()->SetActive(false);
    auto* noMatchLine = list->AddComponent<cs::NoMatchLine>();
    noMatchLine->selection = selection;
    noMatchLine->line = noMatch->gameObject();

    game::CountryPanel* card = BuildCountryCard(root, selection);
    selection->countryPanel = card;
    selection->countryPanelParent = root;

    // The back key goes through the scene's router like every screen's: the card (a popup) closes
    // first; with nothing open a search is cleared, then the selection leaves for the main menu.
    auto* backKey = root->AddComponent<KelmGames::UI::BackKeyTarget>();
    backKey->kind = KelmGames::UI::BackKeyTarget::Kind::Screen;
    backKey->panel = panel;
    backKey->priority = kCountrySelectionBackPriority;
    backKey->onBack = [selectionRef]
    {
        if (auto* s = selectionRef.get())
            s->Back();
    };
}

} // namespace app
