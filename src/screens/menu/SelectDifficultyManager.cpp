/*
 * Lets the player pick a difficulty, with locks that depend on achievements. Awake builds the
 * buttons, sets the locks and selects the stored choice; from then on OnClick either selects a
 * difficulty or explains why it is locked. A button's index doubles as its difficulty value
 * throughout, so the order of difficultyButtons matters. The selection stays in memory until Play
 * stores it. OnEnable connects the buttons, the panel and the achievement events, and OnDisable
 * disconnects them.
 */
#include "screens/menu/SelectDifficultyManager.h"

#include "achievements/AchievementManager.h"
#include "l10n/KText.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/ui/RectTransform.h"

#include <string>

namespace game
{
using KelmGames::UI::Panel;

namespace
{
constexpr std::string_view kDifficultyKey = "difficulty";

// The result goes into object names, text keys and achievement titles, so changing what ToString
// returns for a difficulty changes all of these.
std::string Name(int index)
{
    return std::string(ToString(static_cast<GameDifficulty>(index)));
}
} // namespace

// Looks the panel up on first use and keeps it. Inside the class the name Panel means this method,
// which is why the type is written out in full there.
Panel* SelectDifficultyManager::Panel()
{
    if (!panel)
        panel = gameObject()->GetComponent<KelmGames::UI::Panel>();
    return panel.get();
}

// Returns null for an index outside the list as well as for an empty reference, so callers can
// pass an unchecked number such as the stored preference.
DifficultyButton* SelectDifficultyManager::ButtonAt(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= difficultyButtons.size())
        return nullptr;
    return difficultyButtons[static_cast<size_t>(index)].get();
}

int32_t SelectDifficultyManager::GetStoredGameDifficulty()
{
    return platform::PreferenceStore::Current().GetInt(kDifficultyKey, 0);
}

void SelectDifficultyManager::SetStoredGameDifficulty(int32_t value)
{
    platform::PreferenceStore::Current().SetInt(kDifficultyKey, value);
}

// Names the win one step below: value 2 asks for the win on difficulty 1. EASY has nothing below
// it, and it and values from kDifficultyCount up give an empty title.
std::string SelectDifficultyManager::UnlockAchievementTitle(GameDifficulty d)
{
    int value = static_cast<int>(d);
    if (value <= 0 || value >= kDifficultyCount)
        return {};
    return "${Achievement_WinDifficulty" + Name(value - 1) + "}";
}

void SelectDifficultyManager::CreateButtons()
{
    // Buttons already in the list are destroyed first, so building again leaves no duplicates.
    // This happens even when there is no template, and the list then stays empty.
    for (auto& b : difficultyButtons)
        if (auto* button = b.get())
            platform::Destroy(button->gameObject());
    difficultyButtons.clear();
    if (!difficultyButtonTemplate)
        return;
    for (int i = 0; i < kDifficultyCount; ++i)
    {
        auto* object = platform::SceneManager::Instantiate(
            difficultyButtonTemplate, difficultyButtonParent.get(), "DifficultyButton_" + Name(i));
        auto* button = object->GetComponentInChildren<DifficultyButton>(true);
        if (!button)
        {
            platform::Log::Error(
                "SelectDifficultyManager: the difficulty button template has no DifficultyButton");
            platform::Destroy(object);
            continue;
        }
        button->SetDifficulty(static_cast<GameDifficulty>(i));
        difficultyButtons.emplace_back(button);
    }
}

void SelectDifficultyManager::Awake()
{
    // The order matters: the buttons must exist before they can be locked, and the locks must be
    // set before the stored choice is tested against them.
    Panel();
    CreateButtons();
    UpdateDifficultyButtonInteractable();
    // With 3 stored but the win on difficulty 2 missing, button 3 is locked and EASY is selected;
    // the stored 3 stays as it is until Play.
    int stored = GetStoredGameDifficulty();
    auto* button = ButtonAt(stored);
    // A locked or unknown stored difficulty falls back to EASY.
    difficulty = (!button || button->IsLocked()) ? GameDifficulty::EASY : static_cast<GameDifficulty>(stored);
    // Selecting through OnClick also brings the button texts, the highlight and the map in line
    // with the choice.
    OnClick(static_cast<int>(difficulty));
}

void SelectDifficultyManager::Bind(platform::Component* owner, platform::Signal<>* signal,
                                   std::function<void()> fn)
{
    if (!owner || !signal)
        return;
    // The signal is a raw pointer into its owner, so the owner's life token is kept beside it;
    // OnDisable checks the token before it touches the signal.
    wires.push_back({signal, owner->LifeToken(), signal->Add(std::move(fn))});
}

void SelectDifficultyManager::OnEnable()
{
    // The index is captured by value, so each listener keeps the number of its own button.
    for (size_t i = 0; i < difficultyButtons.size(); ++i)
        if (auto* b = difficultyButtons[i].get())
            Bind(b, b->OnClickEvent(), [this, i] { OnClick(static_cast<int>(i)); });
    if (auto* b = playButton.get())
        Bind(b, &b->OnClickEvent, [this] { Play(); });
    if (auto* b = closeButton.get())
        Bind(b, &b->OnClickEvent, [this] { Close(); });
    // Close makes the map load its stored value, so showing the panel again has to re-apply the
    // current selection. The panel is remembered so that OnDisable removes the listener from the
    // same one.
    if (auto* p = Panel())
    {
        wiredPanel = p;
        showListener = p->OnShowPanel.Add([this] { OnClick(static_cast<int>(difficulty)); });
    }
    // Without an achievement manager nothing is connected here, and the next enable tries again.
    if (auto* achievements = AchievementManager::Instance(); achievements && !listenedAchievements)
    {
        listenedAchievements = achievements;
        unlockListener =
            achievements->OnAchievementUnlocked.Add([this](const Achievement&) { OnAchievementUnlocked(); });
        resetListener = achievements->OnAchievementsReset.Add([this] { OnAchievementUnlocked(); });
        // An unlock while the panel was disabled counts too.
        UpdateDifficultyButtonInteractable();
    }
}

void SelectDifficultyManager::OnDisable()
{
    // An expired token means the button is gone together with its signal, so the pointer must not
    // be followed.
    for (auto& w : wires)
        if (!w.token.expired())
            w.signal->Remove(w.id);
    wires.clear();
    if (auto* p = wiredPanel.get())
        p->OnShowPanel.Remove(showListener);
    wiredPanel = {};
    if (auto* achievements = listenedAchievements.get())
    {
        achievements->OnAchievementUnlocked.Remove(unlockListener);
        achievements->OnAchievementsReset.Remove(resetListener);
    }
    listenedAchievements = {};
    descriptionTimer.Kill();
}

void SelectDifficultyManager::SetDifficultyLockSystemActive(bool value)
{
    difficultyLockSystemActive = value;
    UpdateDifficultyButtonInteractable();
}

// EASY is never locked, which leaves a selectable fallback, and with the lock system off nothing
// is locked. A difficulty without an unlock title counts as locked.
void SelectDifficultyManager::UpdateDifficultyButtonInteractable()
{
    for (auto& ref : difficultyButtons)
    {
        auto* b = ref.get();
        if (!b)
            continue;
        bool locked = false;
        if (difficultyLockSystemActive && b->Difficulty() != GameDifficulty::EASY)
        {
            std::string title = UnlockAchievementTitle(b->Difficulty());
            locked = title.empty() || !IsAchievementUnlocked(title);
        }
        b->SetIsLocked(locked);
    }
}

bool SelectDifficultyManager::IsAchievementUnlocked(const std::string& title) const
{
    // When set, this function replaces the manager entirely. With neither of them the answer is
    // false, so everything above EASY stays locked.
    if (achievementUnlockedState)
        return achievementUnlockedState(title);
    auto* achievements = AchievementManager::Instance();
    return achievements && achievements->GetAchievementUnlockedState(title);
}

void SelectDifficultyManager::OnAchievementUnlocked()
{
    UpdateDifficultyButtonInteractable();
    auto* selected = ButtonAt(static_cast<int>(difficulty));
    // An unlock leaves the selection alone; this matters after a reset, when the chosen difficulty
    // may have lost its achievement.
    if (selected && selected->IsLocked())
        OnClick(static_cast<int>(GameDifficulty::EASY));
}

void SelectDifficultyManager::OnClick(int index)
{
    auto* button = ButtonAt(index);
    if (!button)
        return;
    // A click on a locked button shows the explanation and leaves the current selection unchanged.
    if (button->IsLocked())
    {
        ShowDescriptionPanel(index);
        return;
    }
    SetDifficulty(index);
    SetDifficultyButtonTextsAndView(index);
}

// Neither checks the lock nor stores the value; OnClick does the check beforehand and Play does
// the storing.
void SelectDifficultyManager::SetDifficulty(int index)
{
    difficulty = static_cast<GameDifficulty>(index);
    if (auto* map = menuMapAnimation.get())
        map->SetValue(index);
}

void SelectDifficultyManager::SetDifficultyButtonTextsAndView(int index)
{
    // Every button is rewritten, not just the chosen one, so the previous choice loses its colour
    // and selected state.
    for (size_t i = 0; i < difficultyButtons.size(); ++i)
    {
        auto* b = difficultyButtons[i].get();
        if (!b)
            continue;
        bool selected = static_cast<int>(i) == index;
        std::string key = "${Difficulty_" + Name(static_cast<int>(i)) + "}";
        if (auto* k = b->Button())
            k->ComponentText = selected ? "<color=yellow>" + key : key;
        b->SetIsSelected(selected);
    }
}

void SelectDifficultyManager::ShowDescriptionPanel(int index)
{
    // Index 0 is EASY, which is never locked and so has no description.
    if (index <= 0 || index >= kDifficultyCount || !lockedDescriptionTemplate)
        return;
    // Only one popup is kept at a time: the previous one is hidden and its timer stopped before
    // the new one is made.
    if (auto* previous = lastDescription.get())
        previous->HidePanel(previous->DestroyOnHide);
    lastDescription = {};
    descriptionTimer.Kill();

    auto* parent = difficultyButtonParent.get();
    auto* object =
        platform::SceneManager::Instantiate(lockedDescriptionTemplate, parent, "LockedDescription");
    auto* popup = object->GetComponentInChildren<KelmGames::UI::Panel>(true);
    if (!popup)
    {
        platform::Log::Error("SelectDifficultyManager: the locked-description template has no Panel");
        platform::Destroy(object);
        return;
    }
    lastDescription = popup;
    if (auto* text = object->GetComponentInChildren<KText>(true))
        text->SetTextWithKey("${DifficultyLockedDesc_" + Name(index) + "}");

    auto* button = ButtonAt(index);
    auto* rt = object->GetComponent<platform::RectTransform>();
    auto* parentRect = parent ? parent->GetComponent<platform::RectTransform>() : nullptr;
    if (button && rt)
    {
        platform::GameObject* buttonObject = button->gameObject();
        // The button's position from the parent's left edge: on the right half the popup opens leftwards.
        if (parentRect)
        {
            platform::Rect r = parentRect->rect();
            // r.x is the parent's left edge in its own coordinates. With a width of 400 and a
            // centred pivot it is -200, so a button at x 120 lies 320 from the left; that is more
            // than 200, and the popup flips. At x -50 the distance is 150 and it does not.
            float fromLeft = buttonObject->localPosition.x - r.x;
            if (fromLeft > r.width / 2.0f)
            {
                // Mirrors the pivot: 0 becomes 1, while a centred 0.5 stays as it is.
                rt->pivot.x = 1.0f - rt->pivot.x;
                rt->SetAnchoredPosition({0.0f, 0.0f});
            }
        }
        // The position is set after the pivot is settled, so that the final pivot is the point
        // placed on the button.
        object->SetPosition(buttonObject->position());
    }
    popup->ShowPanelAnimated();
    // The timer holds a reference instead of the bare pointer, because the popup may be gone
    // before the delay ends.
    platform::Ref<KelmGames::UI::Panel> shown(popup);
    descriptionTimer = platform::Tween::DelayedCall(kDescriptionSeconds,
                                                    [shown]
                                                    {
                                                        if (auto* p = shown.get())
                                                            p->HidePanelAnimated();
                                                    })
                           .SetLink(this);
}

void SelectDifficultyManager::Play()
{
    // Stored before the action runs, so a handler that starts the game can already read the new
    // difficulty.
    SetStoredGameDifficulty(static_cast<int32_t>(difficulty));
    if (OnPlayAction)
        OnPlayAction();
}

// Stores nothing, so the preference keeps its earlier value, while the difficulty member still
// holds the last selection.
void SelectDifficultyManager::Close()
{
    if (auto* map = menuMapAnimation.get())
        map->LoadStoredValue();
    HidePanelAnimated();
    if (OnCloseAction)
        OnCloseAction();
}

// This and the three methods below pass the call to the panel and do nothing when the object has
// none.
void SelectDifficultyManager::ShowPanelAnimated()
{
    if (auto* p = Panel())
        p->ShowPanelAnimated();
}

void SelectDifficultyManager::HidePanelAnimated()
{
    if (auto* p = Panel())
        p->HidePanelAnimated();
}

void SelectDifficultyManager::ShowPanel()
{
    if (auto* p = Panel())
        p->ShowPanel();
}

void SelectDifficultyManager::HidePanel()
{
    if (auto* p = Panel())
        p->HidePanel();
}

} // namespace game
