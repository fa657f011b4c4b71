// The management screen: the game's main screen. A top bar (world button with the flag, the
// country's name, adm, money with its alarm, the date), the case figures on the left, the country's
// silhouette tinted by its cases in the centre, the capacity gauge and the research bar on the right,
// and the decision and economical buttons and the time panel along the bottom.
#include "app/game/DayCycleView.h"
#include "app/game/EconomyWidgets.h"
#include "app/game/GameSceneKeys.h"
#include "app/game/ManagementScreenParts.h"
#include "app/game/ScreenBuilders.h"
#include "app/ui/Widgets.h"
#include "flow/GameManager.h"
#include "map/CountrySilhouetteView.h"
#include "map/WorldMapColorManager.h"
#include "platform/SceneManager.h"
#include "platform/text/SpriteTable.h"
#include "platform/ui/CanvasFit.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSound.h"
#include "screens/management/Alarm.h"
#include "screens/management/AlarmMoney.h"
#include "screens/management/HealthCapacityBar.h"
#include "screens/management/ManagementPanelController.h"
#include "screens/management/QuarentineLevel.h"
#include "screens/management/TimePanel.h"
#include "screens/management/VaccineResearchBar.h"
#include "screens/management/WorldButton.h"

#include <algorithm>

namespace app
{
using namespace platform;
using namespace KelmGames::UI;
using namespace econ;
using game::KText;

namespace
{
// The vertical grid of the screen, measured down from the top. The columns start 28 below the top
// bar; the buttons of the bottom row are 104 high and so end at 1048. The left column ends at 926
// and the right one at 804, both above the bottom row at 944, so a taller card has to be checked
// against that line.
constexpr float kTopBarHeight = 132;
constexpr float kColumnTop = 160;
constexpr float kBottomBarTop = 944;

// The base of the cards, chips and bars here. It takes no raycasts, so a plate cannot swallow a
// click meant for something beneath it; controls that must be clicked use MakePanel directly or a
// button helper.
Image* Plate(GameObject* parent, const std::string& name, float x, float y, float w, float h, Color color,
             const std::string& sprite = "UI/Rounded")
{
    Image* img = MakePanel(parent, name, color, sprite);
    img->raycastTarget = false;
    PlaceTopLeft(img->gameObject(), x, y, w, h);
    return img;
}

// A card with its outline and a caption at its top left.
GameObject* Card(GameObject* parent, const std::string& name, float x, float y, float w, float h,
                 const std::string& caption, const std::string& icon, Color iconColor)
{
    const Theme& t = Theme::Default();
    GameObject* card = Plate(parent, name, x, y, w, h, t.card)->gameObject();
    // Created before the icon and the caption, so the outline draws over the card's fill but under
    // its contents.
    Image* outline = MakePanel(card, "Outline", t.cardOutline, "UI/RoundedOutline");
    outline->raycastTarget = false;
    outline->gameObject()->GetComponent<RectTransform>()->Stretch();
    // Without an icon the caption starts at 28. With one, the icon ends at 24 + 40 = 64 and the
    // caption starts 12 further on, at 76; its width shrinks by the same amount, so its right
    // margin stays 24.
    float captionX = 28;
    if (!icon.empty())
    {
        Image* i = Icon(card, "Icon", icon, 40, iconColor);
        PlaceTopLeft(i->gameObject(), 24, 22, 40, 40);
        captionX = 76;
    }
    KText* c = PopupLabel(card, "Caption", caption, t.bodySize, t.textMuted, true);
    PlaceTopLeft(c->gameObject(), captionX, 22, w - captionX - 24, 40);
    return card;
}

// A small badge (a filled circle with a text) at the top right of its parent.
GameObject* Badge(GameObject* parent, const std::string& name, const std::string& text, Color color,
                  float size)
{
    const Theme& t = Theme::Default();
    Image* dot = MakePanel(parent, name, color, "UI/Circle");
    dot->raycastTarget = false;
    // Anchor and pivot are both the top right corner, so the offset of 8 pushes the badge out over
    // the parent's corner by 8 in each direction, whatever its size.
    dot->gameObject()->GetComponent<RectTransform>()->Place({1, 1}, {8, 8}, {size, size}, Vector2{1, 1});
    auto* label =
        MakeLabel(dot->gameObject(), "Count", text, size * 0.55f, t.text, true, TextAnchor::MiddleCenter);
    // Without wrapping, a count too wide for the circle stays on one line instead of breaking into
    // two.
    label->wrap = false;
    label->raycastTarget = false;
    label->gameObject()->GetComponent<RectTransform>()->Stretch();
    return dot->gameObject();
}

// A hidden pill that shows and hides with the panel's scale animation.
template <typename P>
P* AlarmPill(GameObject* parent, const std::string& name, const std::string& textKey, const std::string& icon,
             float x, float y, float w)
{
    // P must be a Panel type, since the panel fields are set through it below. The pill is placed
    // relative to its parent, so the same helper serves the alarm inside the capacity card and the
    // one on the screen root.
    const Theme& t = Theme::Default();
    Image* pill = MakePanel(parent, name, t.danger, "UI/RoundedSmall");
    pill->raycastTarget = false;
    PlaceTopLeft(pill->gameObject(), x, y, w, 52);
    GameObject* o = pill->gameObject();
    // Added before the panel component, so the group is already there when the panel is attached.
    o->AddComponent<CanvasGroup>();
    Image* iconImage = Icon(o, "Icon", icon, 30, t.text);
    PlaceTopLeft(iconImage->gameObject(), 16, 11, 30, 30);
    KText* label = PopupLabel(o, "Label", textKey, t.smallSize, t.text, true, TextAnchor::MiddleLeft);
    // The left inset of 56 clears the icon, which ends at 16 + 30 = 46, and leaves a gap of 10.
    label->gameObject()->GetComponent<RectTransform>()->Stretch(56, 0, 12, 0);
    auto* alarm = o->AddComponent<P>();
    // The pill has a fixed place in its parent, and the panel must not take part in a layout.
    alarm->IgnoreLayout = true;
    alarm->OpenAnimation = PanelAnimation::Scale;
    alarm->CloseAnimation = PanelAnimation::Scale;
    alarm->OpenSpeedMultiplier = 2.0f;
    alarm->CloseSpeedMultiplier = 2.0f;
    // The alarm plays its own sounds.
    alarm->OpenPanelSoundEffect = "";
    alarm->ClosePanelSoundEffect = "";
    // State and appearance are set together: the panel counts as closed and is put into its hidden
    // look at once, so the alarm is not seen before something opens it.
    alarm->panelState = PanelState::Close;
    alarm->ApplyHidden();
    return alarm;
}

// A toolkit button whose background (the picture that changes) is an icon over a plain plate.
// A square button with an icon; a wider one (width above size) keeps the icon in its left square.
KButton* IconButton(GameObject* parent, const std::string& name, float x, float y, float size,
                    const std::string& icon, float width = 0)
{
    const Theme& t = Theme::Default();
    width = std::max(width, size);
    Image* plate = MakePanel(parent, name, t.control, "UI/Rounded");
    GameObject* o = plate->gameObject();
    PlaceTopLeft(o, x, y, width, size);
    o->AddComponent<CanvasGroup>();
    GameObject* iconObject = UiObject(o, "Icon");
    const float inset = size * 0.24f;
    iconObject->GetComponent<RectTransform>()->Stretch(inset, inset, width - size + inset, inset);
    auto* iconImage = iconObject->AddComponent<Image>();
    iconImage->preserveAspect = true;
    iconImage->raycastTarget = false;
    iconImage->sprite = SpriteTable::Find(icon);
    auto* button = o->AddComponent<Button>();
    button->targetGraphic = plate;
    KButtonParts parts;
    parts.background = iconImage;
    parts.ignoreLayout = true;
    parts.punchScale = 1.0f;
    button->targetGraphic = plate;
    return AddKButton(o, parts);
}

// The figure cards on the left: caption, value (count and the day's increment on a second line).
KText* FigureCard(GameObject* parent, const std::string& name, float y, const std::string& caption,
                  const std::string& icon, Color accent)
{
    const Theme& t = Theme::Default();
    // The callers stack these cards 196 apart, which is this height plus a gap of 18; changing h
    // means changing their offsets too.
    constexpr float w = 400, h = 178;
    GameObject* card = Card(parent, name, 32, y, w, h, caption, icon, accent);
    Image* stripe = MakePanel(card, "Stripe", accent, "UI/RoundedSmall");
    stripe->raycastTarget = false;
    // The stripe leaves 24 free above and below, so it stays clear of the card's rounded corners.
    PlaceTopLeft(stripe->gameObject(), 0, 24, 6, h - 48);
    KText* value = PopupLabel(card, "Value", "0", 40, t.text, true, TextAnchor::UpperLeft);
    // The value holds two lines in a box that ends at 170 of the card's 178, so the lines are
    // drawn slightly closer.
    value->lineSpacing = 0.95f;
    PlaceTopLeft(value->gameObject(), 28, 70, w - 52, 100);
    return value;
}

// The world map colour scale of the scene, made when no other screen has made one.
void EnsureColorScale(Scene& scene)
{
    // Looks through whole root trees, since the manager may sit on a child. The first hit ends the
    // function, so a scene that already has a colour scale does not get a second one.
    for (const auto& root : scene.Roots())
        if (root->GetComponentInChildren<game::WorldMapColorManager>(true))
            return;
    scene.CreateObject("WorldMapColorManager")->AddComponent<game::WorldMapColorManager>();
}

void BuildTopBar(GameObject* root, game::ManagementPanelController* screen, management::CountryBinder* binder)
{
    const Theme& t = Theme::Default();
    Image* bar = Plate(root, "TopBar", 0, 0, 1920, kTopBarHeight, t.header, "");
    bar->sprite = nullptr;
    GameObject* top = bar->gameObject();
    Image* line = Plate(top, "Line", 0, kTopBarHeight - 2, 1920, 2, t.cardOutline, "");
    line->sprite = nullptr;

    // The world button: the flag on a plate whose ring follows the spread of the pandemic.
    Image* plate = MakePanel(top, "WorldButton", Color::White(), "UI/Rounded");
    GameObject* wb = plate->gameObject();
    PlaceTopLeft(wb, 28, 16, 250, 100);
    wb->AddComponent<CanvasGroup>();
    auto* button = wb->AddComponent<Button>();
    button->targetGraphic = plate;
    KButtonParts parts;
    parts.background = plate;
    parts.ignoreLayout = true;
    parts.punchScale = 1.0f;
    KButton* k = AddKButton(wb, parts);
    GameObject* flagObject = UiObject(wb, "Flag");
    PlaceTopLeft(flagObject, 16, 16, 102, 68);
    auto* flag = flagObject->AddComponent<Image>();
    flag->preserveAspect = true;
    flag->raycastTarget = false;
    Image* globe = Icon(wb, "WorldIcon", "icon_world", 36, t.accent);
    PlaceTopLeft(globe->gameObject(), 134, 14, 36, 36);
    KText* worldLabel = PopupLabel(wb, "Label", "${Management_World}", t.smallSize, t.text, true);
    PlaceTopLeft(worldLabel->gameObject(), 134, 54, 110, 32);
    auto* world = wb->AddComponent<game::WorldButton>();
    world->button = k;
    world->flag = flag;
    world->spritePhases = {
        {management::RingedPlate("Management/WorldEarly", t.control, t.success, 3), 0.0f},
        {management::RingedPlate("Management/WorldSpreading", t.control, t.warning, 3), 0.34f},
        {management::RingedPlate("Management/WorldPeak", t.control, t.danger, 3), 0.67f},
    };
    k->BackgroundSprite = world->spritePhases.front().sprite;
    screen->worldButton = world;

    KText* name = PopupLabel(top, "CountryName", "", 40, t.text, true);
    PlaceTopLeft(name->gameObject(), 304, 20, 520, 56);
    KText* subtitle = PopupLabel(top, "Subtitle", "${MainMenu_Subtitle}", t.smallSize, t.textMuted);
    PlaceTopLeft(subtitle->gameObject(), 304, 78, 520, 32);
    binder->nameLabel = name;

    // Adm and money chips.
    auto chip = [&](const std::string& objectName, float x, float w, const std::string& caption,
                    const std::string& icon, Color iconColor) -> KText*
    {
        GameObject* c = Plate(top, objectName, x, 22, w, 88, t.controlDark)->gameObject();
        Image* i = Icon(c, "Icon", icon, 48, iconColor);
        PlaceTopLeft(i->gameObject(), 20, 20, 48, 48);
        KText* cap = PopupLabel(c, "Caption", caption, t.smallSize, t.textMuted);
        PlaceTopLeft(cap->gameObject(), 84, 10, w - 100, 28);
        KText* value = PopupLabel(c, "Value", "0", 32, t.text, true);
        PlaceTopLeft(value->gameObject(), 84, 38, w - 96, 44);
        return value;
    };
    screen->admText = chip("AdmChip", 860, 330, "${General_Adm}", "Rome", t.accent);
    screen->moneyText = chip("MoneyChip", 1210, 420, "${General_Money}", "Money", t.success);
    // The money alarm pulses the value about its left middle.
    screen->moneyText->gameObject()->GetComponent<RectTransform>()->Place({0, 1}, {84, -60}, {420 - 96, 44},
                                                                          Vector2{0, 0.5f});

    // The date and day.
    GameObject* dateChip = Plate(top, "DateChip", 1650, 22, 242, 88, t.controlDark)->gameObject();
    KText* date = PopupLabel(dateChip, "Value", "", 26, t.text, true, TextAnchor::MiddleCenter);
    date->lineSpacing = 0.95f;
    date->gameObject()->GetComponent<RectTransform>()->Stretch(8, 4, 8, 4);
    screen->dateText = date;
}

void BuildRightColumn(GameObject* root, game::ManagementPanelController* screen)
{
    const Theme& t = Theme::Default();
    constexpr float x = 1488, w = 400;

    // The capacity gauge: a half dial, the needle and the critical / capacity text.
    GameObject* card = Card(root, "CapacityCard", x, kColumnTop, w, 420, "${Management_HealthCapacity}",
                            "health_icon", t.danger);
    GameObject* dial = UiObject(card, "Dial");
    PlaceTopLeft(dial, 40, 86, 320, 160);
    auto* dialImage = dial->AddComponent<VectorImage>();
    dialImage->SetShapes(management::DialShapes(t, 24));
    dialImage->raycastTarget = false;
    GameObject* needleObject = UiObject(dial, "Needle");
    auto* nrt = needleObject->GetComponent<RectTransform>();
    nrt->Place({0.5f, 0.0f}, {0, 0}, {12, 138}, Vector2{0.5f, 0.06f});
    auto* needle = needleObject->AddComponent<Image>();
    needle->sprite = SpriteLibrary::Get("UI/RoundedSmall");
    needle->type = ImageType::Sliced;
    needle->color = t.text;
    needle->raycastTarget = false;
    Image* hub = MakePanel(dial, "Hub", t.text, "UI/Circle");
    hub->raycastTarget = false;
    hub->gameObject()->GetComponent<RectTransform>()->Place({0.5f, 0.0f}, {0, 0}, {34, 34},
                                                            Vector2{0.5f, 0.5f});
    KText* value = PopupLabel(card, "Value", "", 30, t.text, true, TextAnchor::MiddleCenter);
    PlaceTopLeft(value->gameObject(), 16, 270, w - 32, 44);
    KText* hint = PopupLabel(card, "Hint", "${General_CriticalCases}", t.smallSize, t.textMuted, false,
                             TextAnchor::MiddleCenter);
    PlaceTopLeft(hint->gameObject(), 16, 312, w - 32, 28);
    // The whole card is a button to the economical panel, where capacity is bought.
    Image* cardPlate = card->GetComponent<Image>();
    cardPlate->raycastTarget = true;
    auto* cardButton = card->AddComponent<Button>();
    cardButton->targetGraphic = cardPlate;
    cardButton->colors = t.ControlTints();
    Ref<game::ManagementPanelController> screenRef(screen);
    cardButton->onClick.AddBound(
        [screenRef]
        {
            UiSound::Play("ButtonClick");
            if (auto* s = screenRef.get())
                s->ShowEconomicalPanel();
        });
    auto* gauge = card->AddComponent<game::HealthCapacityBar>();
    // Empty at the left, full at the right.
    gauge->maxAngle = 89.0f;
    gauge->minAngle = -89.0f;
    gauge->valueText = value;
    gauge->neddle = needle;
    nrt->localEulerAngles.z = 89.0f;
    screen->healthCapacityBar = gauge;
    AlarmPill<game::Alarm>(card, "HealthAlarm", "${Management_AlarmHealth}", "health_icon", 20, 350, w - 40);

    // The vaccine research: a bar whose fill pulses around the research value.
    GameObject* research = Card(root, "ResearchCard", x, kColumnTop + 444, w, 200,
                                "${General_Vaccine_Research}", "vaccine", t.accent);
    Plate(research, "Track", 28, 92, w - 56, 36, t.controlDark, "UI/RoundedSmall");
    Image* fill = MakePanel(research, "Fill", Color::White(), "UI/RoundedSmall");
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    fill->raycastTarget = false;
    PlaceTopLeft(fill->gameObject(), 28, 92, w - 56, 36);
    KText* percent = PopupLabel(research, "Value", "0%", 34, t.text, true);
    PlaceTopLeft(percent->gameObject(), 28, 138, 200, 48);
    auto* bar = research->AddComponent<game::VaccineResearchBar>();
    bar->fillImage = fill;
    bar->valueText = percent;
    // A linear bar from empty to full, blue while young, green when nearly done.
    bar->sliderFillMin = 0.0f;
    bar->sliderFillMax = 1.0f;
    bar->startColor = t.accent;
    bar->midColor = Color::Hex(0x39C5BB);
    bar->endColor = t.success;
    bar->animThresh = 0.04f;
    GameObject* badge = Badge(research, "Notification", "!", t.danger, 44);
    badge->SetActive(false);
    bar->notification = badge;
    screen->vaccineResearchBar = bar;
}

void BuildBottomBar(GameObject* root, game::ManagementPanelController* screen,
                    management::ClockBadges* badges, game::TimePanel** timePanelOut)
{
    const Theme& t = Theme::Default();

    // The decision button carries the quarantine level: its icon, its coloured percent and the badge of
    // decisions that can be taken.
    KButton* decisions =
        KButtonWidget(root, "DecisionButton", "${Management_Quarantine}", t.accentDark, 32, "lock");
    PlaceTopLeft(decisions->gameObject(), 32, kBottomBarTop, 400, 104);
    decisions->IconImage->gameObject()->GetComponent<RectTransform>()->Place({0, 0.5f}, {24, 0}, {52, 52},
                                                                             Vector2{0, 0.5f});
    decisions->TextMesh->gameObject()->GetComponent<RectTransform>()->Stretch(92, 0, 110, 0);
    decisions->TextMesh->alignment = TextAnchor::MiddleLeft;
    KText* level =
        PopupLabel(decisions->gameObject(), "Level", "0%", 30, t.text, true, TextAnchor::MiddleRight);
    level->gameObject()->GetComponent<RectTransform>()->Place({1, 0.5f}, {-24, 0}, {100, 50},
                                                              Vector2{1, 0.5f});
    GameObject* badge = Badge(decisions->gameObject(), "Notification", "0", t.danger, 48);
    badge->SetActive(false);
    auto* quarantine = decisions->gameObject()->AddComponent<game::QuarentineLevel>();
    quarantine->button = decisions;
    quarantine->quarentineText = level;
    quarantine->notificationHolder = badge;
    quarantine->spritePhases = {{SpriteTable::Find("lock"), 0.0f}};
    quarantine->colorPhases = {t.text, t.warning, t.danger};
    screen->decisionButton = decisions;
    screen->quarentineLevel = quarantine;

    KButton* economy =
        KButtonWidget(root, "EconomicalButton", "${Management_Economy}", t.control, 32, "Money");
    PlaceTopLeft(economy->gameObject(), 452, kBottomBarTop, 360, 104);
    economy->IconImage->gameObject()->GetComponent<RectTransform>()->Place({0, 0.5f}, {24, 0}, {52, 52},
                                                                           Vector2{0, 0.5f});
    economy->TextMesh->gameObject()->GetComponent<RectTransform>()->Stretch(92, 0, 20, 0);
    economy->TextMesh->alignment = TextAnchor::MiddleLeft;
    screen->economicalButton = economy;

    // The time panel: pause, play with the speed, and the test mode's day buttons in their place.
    GameObject* panelObject = Plate(root, "TimePanel", 1488, kBottomBarTop, 400, 104, t.card)->gameObject();
    auto* timePanel = panelObject->AddComponent<game::TimePanel>();
    timePanel->pauseButton = IconButton(panelObject, "PauseButton", 12, 8, 88, "pause");
    // Play carries the speed it runs at: its icon, then "×1", "×2" or "×4" on the same button, so a
    // click on the figure is a click on play.
    timePanel->playButton = IconButton(panelObject, "PlayButton", 112, 8, 88, "play", 276);
    timePanel->previousButton = IconButton(panelObject, "PreviousDayButton", 12, 8, 88, "RightArrow");
    // The arrow points back: its icon is mirrored in place.
    timePanel->previousButton->BackgroundImage->gameObject()->GetComponent<RectTransform>()->localScale = {
        -1, 1, 1};
    timePanel->nextButton = IconButton(panelObject, "NextDayButton", 112, 8, 88, "RightArrow");
    timePanel->forwardButtons = {{SpriteTable::Find("play"), 1.0f},
                                 {SpriteTable::Find("fast_forward"), 2.0f},
                                 {SpriteTable::Find("speed_x4"), 4.0f}};
    timePanel->pauseColor = t.warning;
    timePanel->resumeColor = Color::White();
    KText* speed = PopupLabel(timePanel->playButton->gameObject(), "SpeedLabel",
                              "\xC3\x97"
                              "1",
                              34, t.text, true, TextAnchor::MiddleCenter);
    speed->gameObject()->GetComponent<RectTransform>()->Stretch(88, 0, 16, 0);
    badges->speedLabel = speed;
    badges->timePanel = timePanel;
    *timePanelOut = timePanel;

    // "Paused", at the top left of the centre, while the clock stands.
    Image* paused = MakePanel(root, "PausedBadge", t.warning, "UI/RoundedSmall");
    paused->raycastTarget = false;
    PlaceTopLeft(paused->gameObject(), 490, kColumnTop + 18, 200, 56);
    paused->gameObject()->AddComponent<CanvasGroup>();
    Image* pauseIcon = Icon(paused->gameObject(), "Icon", "pause", 30, t.background);
    PlaceTopLeft(pauseIcon->gameObject(), 18, 13, 30, 30);
    KText* pausedText = PopupLabel(paused->gameObject(), "Label", "${General_Paused}", t.bodySize,
                                   t.background, true, TextAnchor::MiddleLeft);
    pausedText->gameObject()->GetComponent<RectTransform>()->Stretch(58, 0, 12, 0);
    auto* pausedPanel = paused->gameObject()->AddComponent<Panel>();
    pausedPanel->IgnoreLayout = true;
    pausedPanel->OpenAnimation = PanelAnimation::Scale;
    pausedPanel->OpenSpeedMultiplier = 3.0f;
    pausedPanel->OpenPanelSoundEffect = "";
    pausedPanel->ClosePanelSoundEffect = "";
    pausedPanel->panelState = PanelState::Close;
    pausedPanel->ApplyHidden();
    badges->pausedBadge = pausedPanel;
}
} // namespace

void BuildManagementScreen(GameSceneContext& ctx)
{
    const Theme& t = ctx.theme;
    EnsureColorScale(ctx.scene);

    GameObject* root = UiObject(ctx.mainCanvas, "ManagementScreen");
    root->GetComponent<RectTransform>()->Stretch();
    // The screen keeps its layout at any UI scale; its panels follow the scale.
    root->AddComponent<CanvasFit>()->mode = CanvasFit::Mode::Reference;
    root->AddComponent<CanvasGroup>();
    root->AddComponent<Panel>()->IgnoreLayout = true;
    auto* screen = root->AddComponent<game::ManagementPanelController>();
    auto* binder = root->AddComponent<management::CountryBinder>();

    // The time of day behind everything, then the silhouette, so every figure draws over them.
    GameObject* dayCycle = BuildDayCycle(root);
    GameObject* mapObject = UiObject(root, "CountryMap");
    // Above the centre's chart (the insight views put it below the silhouette).
    PlaceTopLeft(mapObject, 470, kColumnTop + 10, 990, 570);
    auto* map = mapObject->AddComponent<VectorImage>();
    map->color = t.textMuted;
    map->raycastTarget = false;
    auto* silhouette = mapObject->AddComponent<game::CountrySilhouetteView>();
    silhouette->image = map;
    screen->countryMap = map;
    binder->silhouette = silhouette;
    AttachDayShadow(dayCycle, mapObject);

    BuildTopBar(root, screen, binder);

    // The case figures.
    screen->totalCaseText =
        FigureCard(root, "TotalCases", kColumnTop, "${General_TotalCases}", "virus", t.accent);
    screen->criticalCaseText = FigureCard(root, "CriticalCases", kColumnTop + 196, "${General_CriticalCases}",
                                          "health_icon", t.danger);
    screen->deathText = FigureCard(root, "Deaths", kColumnTop + 392, "${General_Deaths}", "", t.textMuted);
    screen->recoveryText =
        FigureCard(root, "Recovered", kColumnTop + 588, "${General_Recovered}", "heart_plus", t.success);

    BuildRightColumn(root, screen);

    auto* badges = root->AddComponent<management::ClockBadges>();
    game::TimePanel* timePanel = nullptr;
    BuildBottomBar(root, screen, badges, &timePanel);

    // The money alarm below the money chip, over the free top of the centre; it pulses the money text.
    auto* moneyAlarm = AlarmPill<game::AlarmMoney>(root, "MoneyAlarm", "${Management_AlarmMoney}", "Money",
                                                   1030, kTopBarHeight + 14, 420);
    moneyAlarm->moneyText = screen->moneyText.get();
    screen->alarmMoney = moneyAlarm;

    if (auto* money = screen->moneyText.get())
        BuildCoinBurst(ctx, money->gameObject()->GetComponent<RectTransform>());
    management::AttachFigureTooltips(root);
    auto* keys = root->AddComponent<ManagementKeys>();
    keys->screen = screen;
    keys->timePanel = timePanel;

    // The game manager's test mode reaches the time panel.
    Ref<game::TimePanel> panelRef(timePanel);
    for (const auto& r : ctx.scene.Roots())
        if (auto* manager = r->GetComponentInChildren<game::GameManager>(true))
            manager->applyTimePanelTestMode = [panelRef](bool on)
            {
                if (auto* p = panelRef.get())
                    p->IsTestMode(on);
            };
}

} // namespace app
