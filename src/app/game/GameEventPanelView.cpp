// The game event popup: a dimming blocker and a centred card with the event's picture, its kind
// badge, title and one answer button per decision with its effect and cost lines.
#include "app/game/ScreenBuilders.h"
#include "app/ui/InfoTooltip.h"
#include "app/ui/Widgets.h"
#include "clock/PanelTimePauser.h"
#include "flow/GameEventManager.h"
#include "l10n/KText.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/text/SpriteTable.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasFit.h"
#include "platform/ui/Layout.h"
#include "screens/economical/EconomicalPanelController.h"
#include "screens/event/GameEventDecisionButton.h"
#include "screens/event/GameEventPanel.h"
#include "screens/explain/OutcomeTexts.h"
#include "ui/BackKey.h"
#include "ui/KButton.h"
#include "ui/Panel.h"

#include <fmt/format.h>

namespace app
{
using namespace platform;
using KelmGames::UI::KButton;
using KelmGames::UI::Panel;
using KelmGames::UI::PanelAnimation;
using KelmGames::UI::PanelState;

namespace
{
constexpr Vector2 kCardSize{1520, 760};
constexpr float kShortCardHeight = 660;
constexpr float kPictureSize = 520;
constexpr float kAnswerHeight = 116;
constexpr float kCostWidth = 260;

game::KText* KLabel(GameObject* parent, const std::string& name, const std::string& templ, float size,
                    Color color, bool bold, TextAnchor align = TextAnchor::MiddleLeft)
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
    return label;
}

// Whether an answer's effect helps the player: fewer cases, more of everything else.
int EffectSign(const game::GE_Decision& d)
{
    float amount = d.EffectAmount();
    if (d.IsEffectNone() || amount == 0.0f)
        return 0;
    bool cases = d.effect == game::GE_DecisionEffectType::CASE_INCREMENT ||
                 d.effect == game::GE_DecisionEffectType::CASE_INCREMENT_PERCENTAGE;
    return (amount > 0.0f) != cases ? 1 : -1;
}

// Dims an answer's content while it cannot be pressed (the tint alone only reaches the background)
// and says why when the pointer rests on it.
class AnswerLook : public Component
{
public:
    Ref<game::GameEventDecisionButton> answer;
    Ref<CanvasGroup> content;
    Ref<InfoTooltip> reason;

    void LateUpdate() override
    {
        auto* a = answer.get();
        auto* group = content.get();
        if (!a || !group)
            return;
        const bool enabled = a->IsInteractable();
        group->alpha = enabled ? 1.0f : 0.45f;
        if (auto* tip = reason.get())
        {
            game::ExplainText why;
            if (!enabled && tip->IsHovered())
                why = game::OutcomeTexts::AnswerReason(a->model, CurrentMoney());
            tip->textTemplate = why.templ;
            tip->textParams = why.params;
        }
    }

private:
    static std::optional<float> CurrentMoney()
    {
        if (auto* economy = game::EconomicalPanelController::Instance())
            return economy->economicalInfo.totalMoney;
        return std::nullopt;
    }
};

// One answer: a wide button with the title and effect line on the left and the cost pill on the right.
void BuildAnswer(GameObject& root)
{
    const Theme& t = Theme::Default();
    root.AddComponent<RectTransform>();
    auto* bg = root.AddComponent<Image>();
    bg->sprite = SpriteLibrary::Get("UI/Rounded");
    bg->type = ImageType::Sliced;
    bg->color = Color::Hex(0x34404F);
    root.AddComponent<CanvasGroup>();
    auto* layout = root.AddComponent<LayoutElement>();
    layout->minHeight = layout->preferredHeight = kAnswerHeight;
    auto* button = root.AddComponent<Button>();
    button->targetGraphic = bg;
    button->colors = t.ControlTints();

    GameObject* content = UiObject(&root, "Content");
    content->GetComponent<RectTransform>()->Stretch();
    auto* contentGroup = content->AddComponent<CanvasGroup>();

    GameObject* texts = UiObject(content, "Texts");
    texts->GetComponent<RectTransform>()->Stretch(28, 12, kCostWidth + 40, 12);
    auto* stack = MakeStack(texts, 4);
    stack->childForceExpandHeight = false;
    stack->childAlignment = TextAnchor::MiddleLeft;
    auto* title = KLabel(texts, "Title", "", t.bodySize + 2, t.text, true);
    GameObject* effectRow = UiObject(texts, "EffectRow");
    MakeStack(effectRow, 0);
    auto* effect = KLabel(effectRow, "Effect", "", t.smallSize + 2, t.textMuted, false);
    effect->wrap = false;

    GameObject* costRow = MakePanel(content, "CostRow", t.controlDark, "UI/Rounded")->gameObject();
    costRow->GetComponent<RectTransform>()->Place({1, 0.5f}, {-20, 0}, {kCostWidth, 72}, Vector2{1, 0.5f});
    auto* cost = KLabel(costRow, "Cost", "", t.headingSize - 2, t.text, true, TextAnchor::MiddleCenter);
    cost->wrap = false;
    cost->gameObject()->GetComponent<RectTransform>()->Stretch(8, 0, 8, 0);

    KButtonParts parts;
    parts.background = bg;
    parts.clickSound = ""; // the answer plays its own sound once it is recorded
    KButton* k = AddKButton(&root, parts);

    auto* answer = root.AddComponent<game::GameEventDecisionButton>();
    answer->button = k;
    answer->title = title;
    answer->effect = effect;
    answer->cost = cost;
    auto* look = root.AddComponent<AnswerLook>();
    look->answer = answer;
    look->content = contentGroup;
    look->reason = root.AddComponent<InfoTooltip>();
    look->reason->showDelay = 0.2f;
}

// The popup's object tree; returns the event panel component.
game::GameEventPanel* BuildPanel(GameObject& root)
{
    const Theme& t = Theme::Default();
    root.AddComponent<RectTransform>()->Stretch();
    root.AddComponent<CanvasFit>();
    auto* group = root.AddComponent<CanvasGroup>();
    group->alpha = 0.0f;
    group->blocksRaycasts = false;
    group->interactable = false;
    root.AddComponent<LayoutElement>()->ignoreLayout = true;
    // The blocker: dims the game and catches every click around the card.
    auto* dim = root.AddComponent<Image>();
    dim->color = {0.0f, 0.0f, 0.0f, 0.62f};

    Image* cardImage = MakePanel(&root, "Card", t.card);
    GameObject* card = cardImage->gameObject();
    card->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, kCardSize);
    Image* outline = MakePanel(card, "Outline", t.cardOutline, "UI/RoundedOutline");
    outline->gameObject()->GetComponent<RectTransform>()->Stretch();
    outline->raycastTarget = false;

    // The picture on the left (the event's own rounded card).
    GameObject* pictureObject = UiObject(card, "Picture");
    pictureObject->GetComponent<RectTransform>()->Place({0, 0.5f}, {56, 0}, {kPictureSize, kPictureSize},
                                                        Vector2{0, 0.5f});
    auto* picture = pictureObject->AddComponent<Image>();
    picture->preserveAspect = true;
    picture->raycastTarget = false;

    // The kind badge, the title, the question and the answers on the right.
    GameObject* body = UiObject(card, "Body");
    body->GetComponent<RectTransform>()->Stretch(56 + kPictureSize + 56, 48, 56, 48);
    auto* column = MakeStack(body, 22);
    column->childForceExpandHeight = false;
    column->childAlignment = TextAnchor::MiddleLeft;

    GameObject* kindRow = UiObject(body, "KindRow");
    SetPreferred(kindRow, -1, 56);
    Image* badge = MakePanel(kindRow, "KindBadge", t.success, "UI/Rounded");
    // The badge grows with its caption (the kind's name differs in length between languages).
    badge->gameObject()->GetComponent<RectTransform>()->Place({0, 0.5f}, {0, 0}, {330, 56}, Vector2{0, 0.5f});
    badge->raycastTarget = false;
    auto* badgeRow = badge->gameObject()->AddComponent<HorizontalLayoutGroup>();
    badgeRow->padding = {18, 24, 0, 0};
    badgeRow->spacing = 12;
    badgeRow->childControlWidth = badgeRow->childControlHeight = true;
    badgeRow->childAlignment = TextAnchor::MiddleLeft;
    badge->gameObject()->AddComponent<ContentSizeFitter>()->fitWidth = true;
    GameObject* kindIconObject = UiObject(badge->gameObject(), "KindIcon");
    SetPreferred(kindIconObject, 34, 34);
    auto* kindIcon = kindIconObject->AddComponent<Image>();
    kindIcon->preserveAspect = true;
    kindIcon->raycastTarget = false;
    auto* kindText = KLabel(badge->gameObject(), "KindText", "", t.bodySize, t.text, true);
    kindText->wrap = false;

    auto* title = KLabel(body, "Title", "", t.headingSize + 8, t.text, true, TextAnchor::UpperLeft);
    title->lineSpacing = 1.1f;
    auto* question = KLabel(body, "Question", "${GameEvent_Choose}", t.bodySize, t.textMuted, false);
    question->wrap = false;

    GameObject* answers = UiObject(body, "Answers");
    auto* answerStack = MakeStack(answers, 16);
    answerStack->childForceExpandHeight = false;

    auto* panel = root.AddComponent<Panel>();
    panel->AnimationTargetPanel = card;
    panel->OpenAnimation = PanelAnimation::Scale;
    panel->CloseAnimation = PanelAnimation::Scale;
    panel->OpenSpeedMultiplier = 1.4f;
    panel->CloseSpeedMultiplier = 1.6f;
    // Real time: the popup still opens and closes while an advertisement stops game time.
    panel->TimeScaleIndependent = true;
    panel->IgnoreLayout = true;
    panel->DestroyOnHide = true;
    // The event panel plays its kind's sound when it starts instead of the panel's open sound.
    panel->OpenPanelSoundEffect = "";
    panel->panelState = PanelState::Close;

    auto* eventPanel = root.AddComponent<game::GameEventPanel>();
    eventPanel->panel = panel;
    eventPanel->panelTypeImage = kindIcon;
    eventPanel->panelTypeBadge = badge;
    eventPanel->panelTypeText = kindText;
    eventPanel->goodSprite = SpriteTable::Find("heart_plus");
    eventPanel->badSprite = SpriteTable::Find("virus");
    eventPanel->trollSprite = SpriteTable::Find("troll_face");
    eventPanel->goodColor = t.success;
    eventPanel->badColor = t.danger;
    eventPanel->trollColor = Color::Hex(0x8E6BD8);
    eventPanel->decisionTitle = title;
    eventPanel->image = picture;
    eventPanel->decisionButtonHolder = answers;
    eventPanel->decisionButtonTemplate = BuildAnswer;
    return eventPanel;
}

// Each popup pauses the day clock under its own key, so popups that overlap never resume it for each other.
std::string NextPauseKey()
{
    static uint64_t counter = 0;
    return fmt::format("GameEventPanel{}", ++counter);
}

void OpenEventPanel(GameObject& canvas, const game::GameEvent& event)
{
    const Theme& t = Theme::Default();
    game::GameEventPanel* eventPanel = nullptr;
    std::string pauseKey = NextPauseKey();
    GameObject* root = SceneManager::Instantiate(
        [&](GameObject& o)
        {
            eventPanel = BuildPanel(o);
            // The pauser holds the clock from the moment the popup exists (its show event only comes at
            // the end of the opening animation) until the popup has hidden.
            auto* pauser = o.AddChild(pauseKey)->AddComponent<game::PanelTimePauser>();
            pauser->panel = eventPanel->panel.get();
            // The event waits for its answer: the back key stops here and does nothing.
            auto* back = o.AddComponent<KelmGames::UI::BackKeyTarget>();
            back->panel = eventPanel->panel.get();
            back->closable = false;
        },
        &canvas, "GameEventPanel");
    if (!eventPanel)
        return;
    if (auto* pauser = root->GetComponentInChildren<game::PanelTimePauser>(true))
        pauser->PauseTime();
    eventPanel->Model(event);
    // Events with one or two answers get a shorter card.
    if (GameObject* card = root->Find("Card"); card && event.decisions.size() <= 2)
        card->GetComponent<RectTransform>()->sizeDelta.y = kShortCardHeight;
    for (auto& ref : eventPanel->decButtons)
        if (auto* answer = ref.get(); answer && answer->effect)
        {
            int sign = EffectSign(answer->model);
            answer->effect->color = sign > 0 ? t.success : sign < 0 ? t.danger : t.textMuted;
            // An advertisement answer's pill stands out: it is the free way to the better outcome.
            if (answer->model.cost == game::GE_DecisionCostType::AD)
                if (GameObject* pill = answer->gameObject()->FindDeep("CostRow"))
                {
                    pill->GetComponent<Image>()->color = t.accentDark;
                    answer->cost->gameObject()->GetComponent<RectTransform>()->Place(
                        {0, 0.5f}, {14, 0}, {44, 60}, Vector2{0, 0.5f});
                    auto* hint = KLabel(pill, "AdHint", "${General_WatchAd}", t.smallSize + 2, t.text, true,
                                        TextAnchor::MiddleCenter);
                    hint->wrap = false;
                    hint->SetTextWithKey("${General_WatchAd}"); // made after the popup woke up
                    hint->gameObject()->GetComponent<RectTransform>()->Stretch(56, 0, 12, 0);
                }
        }
    eventPanel->ShowPanelAnimated();
}
} // namespace

void InstallGameEventPanel(GameSceneContext& ctx)
{
    GameObject* holder = ctx.scene.FindRoot("GameEventManager");
    auto* manager = holder ? holder->GetComponent<game::GameEventManager>() : nullptr;
    if (!manager)
    {
        Log::Warning("The game scene has no game event manager: events are never shown");
        return;
    }
    manager->eventPanelTemplate = OpenEventPanel;
}

} // namespace app
