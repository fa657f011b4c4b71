// The achievements panel of the main menu: a modal card with the unlocked count, and in one scrolling
// list the normal achievements and then the doomsday ones, as grids of cards. A card shows the icon
// (tinted grey while locked), the title and the unlock date; a click opens its description popup.
#include "achievements/AchievementButton.h"
#include "achievements/AchievementCardHolder.h"
#include "achievements/AchievementManager.h"
#include "achievements/AchievementPanel.h"
#include "app/Theme.h"
#include "app/achievements/AchievementViews.h"
#include "app/menu/MenuWidgets.h"
#include "app/ui/Widgets.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/render/Sprite.h"
#include "platform/text/SpriteTable.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <string>

namespace app
{
using namespace platform;
using KelmGames::UI::KButton;
using KelmGames::UI::Panel;

namespace
{
constexpr Vector2 kPanelSize{1720, 1000};
constexpr Vector2 kCardSize{210, 318};
constexpr float kIconSize = 150;
constexpr float kCellGap = 14;
constexpr Vector2 kPopupSize{620, 380};

// Lays its children out in rows of cells of one size, left to right and top to bottom, and asks its
// parent's layout for the height of the rows (cards come and go with the achievement list).
class CardGrid : public Component
{
public:
    // Both values are read on every LateUpdate, so a change takes effect at the next one.
    Vector2 cell = kCardSize;
    float gap = kCellGap;

    // Recomputes the whole grid from the current width and children, keeping no state between
    // calls. It needs a RectTransform and a LayoutElement on the same object and does nothing
    // without either.
    void LateUpdate() override
    {
        auto* rt = gameObject()->GetComponent<RectTransform>();
        auto* element = gameObject()->GetComponent<LayoutElement>();
        if (!rt || !element)
            return;
        float width = rt->size().x;
        // The gap is added to the width because the last column has none after it: at width 1640,
        // (1640 + 14) / (210 + 14) is 7.38, so 7 columns. The minimum of 1 keeps the divisions by
        // columns below valid in a very narrow parent.
        int columns = std::max(1, static_cast<int>((width + gap) / (cell.x + gap)));
        float used = static_cast<float>(columns) * cell.x + static_cast<float>(columns - 1) * gap;
        // Centres the block of columns: 7 of them use 1554 of 1640, leaving 43 on each side. Where
        // one cell is wider than the parent this goes negative and the cell overhangs evenly.
        float left = (width - used) / 2;
        int index = 0;
        for (auto& child : gameObject()->children())
        {
            // Skipped children take no index, so a hidden card leaves no hole in the grid.
            if (!child->activeSelf())
                continue;
            auto* crt = child->GetComponent<RectTransform>();
            if (!crt)
                continue;
            int row = index / columns;
            int column = index % columns;
            // Anchored to the grid's top left corner with a centred pivot, so positions are cell
            // centres and y runs negative downwards. With 43 left over, the first card sits at
            // (148, -159).
            crt->anchorMin = crt->anchorMax = {0, 1};
            crt->pivot = {0.5f, 0.5f};
            crt->sizeDelta = cell;
            crt->SetAnchoredPosition({left + static_cast<float>(column) * (cell.x + gap) + cell.x / 2,
                                      -(static_cast<float>(row) * (cell.y + gap) + cell.y / 2)});
            ++index;
        }
        // Rounds up, so a part-filled row counts in full: 9 cards in 7 columns give 2 rows and a
        // height of 2 × 318 + 14 = 650. An empty grid asks for 0 rather than a negative gap.
        int rows = (index + columns - 1) / columns;
        float height = rows == 0 ? 0 : static_cast<float>(rows) * cell.y + static_cast<float>(rows - 1) * gap;
        if (element->preferredHeight != height)
        {
            // The minimum equals the preferred height, so the parent's layout is asked not to
            // squeeze the rows.
            element->preferredHeight = height;
            element->minHeight = height;
        }
    }
};

// The summary line: how many achievements are unlocked, refreshed on every unlock.
class UnlockedSummary : public Component
{
public:
    Ref<game::KText> text;

    // Counts first, then listens, so unlocks that happened while the line was disabled are
    // included. Without a manager nothing is wired.
    void OnEnable() override
    {
        Refresh();
        if (auto* manager = game::AchievementManager::Instance())
        {
            // Remembers the manager that was subscribed to, so OnDisable removes the listener from
            // that one and not from whatever Instance() returns by then.
            wired = manager;
            listener = manager->OnAchievementUnlocked.Add([this](const game::Achievement&) { Refresh(); });
        }
    }
    void OnDisable() override
    {
        // Nothing to remove when no manager was wired or it no longer exists.
        if (auto* manager = wired.get())
            manager->OnAchievementUnlocked.Remove(listener);
        wired = {};
    }
    // Recounts from scratch instead of adding one, so a repeated or missed event cannot make the
    // number drift. It returns quietly while the manager or the text is not there yet.
    void Refresh()
    {
        auto* manager = game::AchievementManager::Instance();
        auto* t = text.get();
        if (!manager || !t)
            return;
        int unlocked = 0;
        for (const auto& [title, a] : manager->achievements)
            unlocked += a->GetIsUnlocked() ? 1 : 0;
        t->SetTextWithKey("${AchievementPanel_Summary}",
                          game::TextParams{{"unlocked", std::to_string(unlocked)},
                                           {"total", std::to_string(manager->achievements.Count())}});
    }

private:
    Ref<game::AchievementManager> wired;
    // Means something only while `wired` is set.
    ListenerId listener = 0;
};

// Builds the popup's empty shell: the texts and the icon's picture stay blank here and are handed
// to the AchievementCardHolder at the end.
void DescriptionPopupTemplate(GameObject& o)
{
    const Theme& t = Theme::Default();
    auto* rt = o.AddComponent<RectTransform>();
    // With the pivot at 0.08 of 620, about 50 units lie left of the point the popup is placed at
    // and 570 to its right.
    rt->sizeDelta = kPopupSize;
    // Opens to the right of the card's centre; on the right half of the list the pivot is mirrored.
    rt->pivot = {0.08f, 0.5f};
    // The popup takes no pointer events, so it does not cover the cards beneath it for the mouse.
    o.AddComponent<CanvasGroup>()->blocksRaycasts = false;
    // Keeps a parent's layout group from placing or resizing the popup.
    o.AddComponent<LayoutElement>()->ignoreLayout = true;

    Image* bg = MakePanel(&o, "Background", Color::Hex(0x0B0F14, 0.97f));
    bg->raycastTarget = false;
    bg->gameObject()->GetComponent<RectTransform>()->Stretch();
    Image* ring = MakePanel(&o, "Outline", t.cardOutline, "UI/RoundedOutline");
    ring->raycastTarget = false;
    ring->gameObject()->GetComponent<RectTransform>()->Stretch();

    GameObject* iconObject = UiObject(&o, "Icon");
    iconObject->GetComponent<RectTransform>()->Place({0, 1}, {24, -24}, {128, 128}, Vector2{0, 1});
    auto* icon = iconObject->AddComponent<Image>();
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    GameObject* lockObject = UiObject(iconObject, "Lock");
    // Pinned to the icon's lower right corner and pushed 6 units past it on both sides.
    lockObject->GetComponent<RectTransform>()->Place({1, 0}, {6, -6}, {52, 52}, Vector2{1, 0});
    auto* lockImage = lockObject->AddComponent<Image>();
    lockImage->sprite = SpriteTable::Find("lock");
    lockImage->color = t.warning;
    lockImage->preserveAspect = true;
    lockImage->raycastTarget = false;

    // Title and description one under the other, as tall as their lines.
    constexpr float kTextLeft = 24 + 128 + 24;
    // The bottom inset of 120 ends the texts where the progress line begins, which leaves a block
    // of 420 × 238 for title and description.
    GameObject* texts = UiObject(&o, "Texts");
    texts->GetComponent<RectTransform>()->Stretch(kTextLeft, 120, 24, 22);
    MakeStack(texts, 10)->childForceExpandHeight = false;
    auto* title = KLabel(texts, "Title", "", t.headingSize, t.text, true);
    title->wrap = true;
    auto* description = KLabel(texts, "Description", "", t.bodySize, t.textMuted);
    description->wrap = true;
    // The two lines at the bottom have fixed places: the date from 22 to 58 above the edge, the
    // progress from 64 to 120. Changing either height means changing the inset of the texts as
    // well.
    auto* progress = KLabel(&o, "Progress", "", t.smallSize, t.accent, true);
    progress->wrap = true;
    progress->gameObject()->GetComponent<RectTransform>()->Place({0, 0}, {24, 64}, {kPopupSize.x - 48, 56},
                                                                 Vector2{0, 0});
    auto* date = KLabel(&o, "Date", "", t.smallSize, t.warning, true);
    date->gameObject()->GetComponent<RectTransform>()->Place({0, 0}, {24, 22}, {kPopupSize.x - 48, 36},
                                                             Vector2{0, 0});

    // The holder gets the lock as an object, not as an image, so the whole mark can be switched on
    // or off.
    auto* holder = o.AddComponent<game::AchievementCardHolder>();
    holder->achievementImage = icon;
    holder->achievementTitle = title;
    holder->achievementDescription = description;
    holder->achievementUnlockedDate = date;
    holder->achievementProgress = progress;
    holder->lockedImage = lockObject;

    AddPopupPanel(o);
}

// Builds one blank card. Its parts are passed to the AchievementButton, and the popup goes along
// as a template function, so no popup is built with the card.
void AchievementCardTemplate(GameObject& o)
{
    const Theme& t = Theme::Default();
    o.AddComponent<RectTransform>()->sizeDelta = kCardSize;
    o.AddComponent<CanvasGroup>();

    // The card's frame; the icon is the button's background.
    Image* frame = MakePanel(&o, "Frame", t.controlDark, "UI/Rounded");
    // The frame and the badge let the pointer through; the icon does not, as it carries the
    // button.
    frame->raycastTarget = false;
    frame->gameObject()->GetComponent<RectTransform>()->Stretch();

    GameObject* iconObject = UiObject(&o, "Icon");
    iconObject->GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -14}, {kIconSize, kIconSize},
                                                     Vector2{0.5f, 1});
    iconObject->AddComponent<CanvasGroup>();
    auto* icon = iconObject->AddComponent<Image>();
    icon->preserveAspect = true;
    auto* button = iconObject->AddComponent<Button>();
    button->targetGraphic = icon;
    auto* k = iconObject->AddComponent<KButton>();
    // The same image serves both buttons, and the click animation belongs to the icon's object, so
    // frame and title stay still while it punches.
    k->BackgroundImage = icon;
    k->OnCLickAnimationType = KelmGames::UI::OnClickAnimationType::PunchScale;
    k->scaleMultiplier = 0.06f;

    // Doomsday achievements carry a flame at the icon's corner.
    GameObject* badge = UiObject(iconObject, "DoomsdayBadge");
    // Overhangs the icon's top right corner by 10 units. As a child of the icon it follows the
    // icon's animation.
    badge->GetComponent<RectTransform>()->Place({1, 1}, {10, 10}, {52, 52}, Vector2{1, 1});
    auto* badgeBack = badge->AddComponent<Image>();
    badgeBack->sprite = SpriteLibrary::Get("UI/Circle");
    badgeBack->color = Color::Hex(0x7A1426);
    badgeBack->raycastTarget = false;
    GameObject* flame = UiObject(badge, "Flame");
    // An inset of 9 on each side leaves the flame 34 of the badge's 52 units.
    flame->GetComponent<RectTransform>()->Stretch(9, 9, 9, 9);
    auto* flameImage = flame->AddComponent<Image>();
    flameImage->sprite =
        SpriteLibrary::FromFile(Resources::AssetRoot() / "images" / "achievements" / "doomsday.svg");
    flameImage->preserveAspect = true;
    flameImage->raycastTarget = false;
    // Hidden by default, so an ordinary card needs no further step.
    badge->SetActive(false);

    auto* title = KLabel(&o, "Title", "", t.smallSize, t.text, true, TextAnchor::UpperCenter);
    title->wrap = true;
    title->lineSpacing = 0.95f;
    // Starts 172 below the top: 14 above the icon, the icon's 150 and a gap of 8.
    title->gameObject()->GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -14 - kIconSize - 8},
                                                              {kCardSize.x - 16, 104}, Vector2{0.5f, 1});
    auto* status = KLabel(&o, "Status", "", 18, t.textMuted, false, TextAnchor::MiddleCenter);
    status->gameObject()->GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 10}, {kCardSize.x - 16, 26},
                                                               Vector2{0.5f, 0});

    auto* card = o.AddComponent<game::AchievementButton>();
    card->button = k;
    card->descriptionPanelTemplate = DescriptionPopupTemplate;
    card->cardTitle = title;
    card->cardStatus = status;
    card->doomsdayBadge = badge;
}

// Adds a heading and an empty grid to the list, and returns the grid as the parent for that
// section's cards.
GameObject* Section(GameObject* content, const std::string& name, const std::string& heading)
{
    const Theme& t = Theme::Default();
    auto* label = KLabel(content, name + "Heading", heading, t.headingSize, t.warning, true);
    SetPreferred(label->gameObject(), -1, 52);
    GameObject* grid = UiObject(content, name);
    // Supplies the LayoutElement CardGrid depends on. The height starts at 0 and is replaced once
    // cards have been laid out.
    SetPreferred(grid, -1, 0);
    grid->AddComponent<CardGrid>();
    return grid;
}
} // namespace

// Fills the modal frame and hands the panel its card template, its two containers and its notice;
// no card is created here.
void AchievementPanelTemplate(GameObject& root)
{
    const Theme& t = Theme::Default();
    Modal m = FillModalFrame(root, "${AchievementPanel_Title}", kPanelSize, true);
    auto* panel = root.AddComponent<game::AchievementPanel>();
    SetUpModalPanel(m, panel);
    panel->DestroyOnHide = true;
    panel->exitButton = m.closeButton;
    panel->achievementCardGO = AchievementCardTemplate;

    // Ends 106 below the margin, while the body starts 116 plus the theme's gap below it, so the
    // two do not touch.
    auto* summary = KLabel(m.card, "Summary", "", t.bodySize, t.textMuted, false, TextAnchor::MiddleCenter);
    summary->gameObject()->GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -t.margin - 70}, {900, 36},
                                                                Vector2{0.5f, 1});
    m.card->AddComponent<UnlockedSummary>()->text = summary;

    // The body below the title and the summary line.
    m.body->GetComponent<RectTransform>()->Stretch(t.margin, t.margin, t.margin, t.margin + 72 + 44 + t.gap);
    MakeStack(m.body, 12);
    // Added before the list, so it stands above it in the stack, and hidden so that it takes no
    // room by default.
    auto* notice = KLabel(m.body, "StoreNotice", "${AchievementPanel_StoreUnreadable}", t.bodySize, t.danger,
                          true, TextAnchor::MiddleCenter);
    notice->wrap = true;
    notice->gameObject()->SetActive(false);
    panel->storeNotice = notice;

    GameObject* content = nullptr;
    // This height is what the body has left after its insets: with a margin of 40 and a gap of 16,
    // 1000 - 80 - 72 - 44 - 16 = 788. It must follow any change to the body's top inset.
    ScrollRect* scroll =
        MakeScrollView(m.body, "AchievementList", kPanelSize.y - 2 * t.margin - 72 - 44 - t.gap, &content);
    // Drops the fixed preference and lets the list take the remaining height, so it gives way when
    // the notice is shown.
    SetPreferred(scroll->gameObject(), -1, -1)->flexibleHeight = 1;
    auto* stack = content->GetComponent<VerticalLayoutGroup>();
    stack->spacing = 12;
    stack->padding = {16, 16, 12, 20};
    panel->normalAchievementContainerTransform =
        Section(content, "NormalAchievements", "${AchievementPanel_Normal}");
    panel->doomsdayAchievementContainerTransform =
        Section(content, "DoomsdayAchievements", "${AchievementPanel_Doomsday}");
}

} // namespace app
