// The unlock toast: a card at the top of the window with the achievement's icon, "Achievement
// unlocked!", its title and description. It starts just above the window and slides down.
#include "achievements/AchievementManager.h"
#include "achievements/AchievementSetup.h"
#include "achievements/AchievementToaster.h"
#include "achievements/AchievementWonToast.h"
#include "app/Theme.h"
#include "app/achievements/AchievementViews.h"
#include "app/ui/Widgets.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace app
{
using namespace platform;

namespace
{
constexpr Vector2 kToastSize{900, 196};
// The card sits this far below the top of the moving part, so the slid-in toast keeps a margin.
constexpr float kTopMargin = 18;

void AchievementToastTemplate(GameObject& root)
{
    const Theme& t = Theme::Default();
    root.AddComponent<RectTransform>()->Stretch();
    root.AddComponent<CanvasGroup>()->blocksRaycasts = false;

    GameObject* moving = UiObject(&root, "Toast");
    // Anchored at the top; it starts fully above the window.
    moving->GetComponent<RectTransform>()->Place({0.5f, 1}, {0, kToastSize.y / 2 + 4}, kToastSize,
                                                 Vector2{0.5f, 0.5f});
    auto* group = moving->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;

    Image* card = MakePanel(moving, "Card", Color::Hex(0x111820, 0.97f));
    card->raycastTarget = false;
    card->gameObject()->GetComponent<RectTransform>()->Stretch(0, 0, 0, kTopMargin);
    Image* ring = MakePanel(card->gameObject(), "Outline", t.warning, "UI/RoundedOutline");
    ring->raycastTarget = false;
    ring->gameObject()->GetComponent<RectTransform>()->Stretch();

    GameObject* iconObject = UiObject(card->gameObject(), "Icon");
    iconObject->GetComponent<RectTransform>()->Place({0, 0.5f}, {22, 0}, {118, 118}, Vector2{0, 0.5f});
    auto* icon = iconObject->AddComponent<Image>();
    icon->preserveAspect = true;
    icon->raycastTarget = false;

    // The caption, the title and the description one under the other, centred on the icon.
    constexpr float kTextLeft = 22 + 118 + 24;
    GameObject* texts = UiObject(card->gameObject(), "Texts");
    texts->GetComponent<RectTransform>()->Stretch(kTextLeft, 12, 24, 12);
    auto* stack = MakeStack(texts, 4);
    stack->childForceExpandHeight = false;
    stack->childAlignment = TextAnchor::MiddleLeft;
    KLabel(texts, "Caption", "${AchievementToast_Title}", t.smallSize, t.warning, true);
    auto* title = KLabel(texts, "Title", "", t.headingSize, t.text, true);
    title->wrap = true;
    auto* description = KLabel(texts, "Description", "", t.smallSize, t.textMuted);
    description->wrap = true;

    auto* toast = root.AddComponent<game::AchievementWonToast>();
    toast->toastObject = moving;
    toast->achievementImage = icon;
    toast->achievementTitle = title;
    toast->achievementDescription = description;
}
} // namespace

void CreateAchievementManager(Scene& scene)
{
    GameObject* canvas = MakeCanvas(scene, "AchievementManager", kAchievementToastCanvasOrder);
    canvas->GetComponent<RectTransform>()->Stretch();
    game::AchievementManager* manager = game::SetUpAchievementManager(*canvas);
    if (auto* toaster = manager->toaster.get())
        toaster->achievementToastGO = AchievementToastTemplate;
}

} // namespace app
