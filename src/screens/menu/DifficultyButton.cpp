/*
 * Turns the difficulty, lock and selection state of one button into sprites and colours on a
 * KButton. Each setter stores its value, updates the button properties that depend on it and ends
 * in Redraw. Setting the difficulty picks both sprites and puts the passive one in the background,
 * so SetIsSelected has to come after SetDifficulty for the selected look to show.
 */
#include "screens/menu/DifficultyButton.h"

#include "platform/GameObject.h"

namespace game
{
namespace
{
platform::SpritePtr At(const std::vector<platform::SpritePtr>& list, GameDifficulty d)
{
    auto index = static_cast<size_t>(d);
    // A difficulty past the end of the list gives no sprite: with two entries, index 2 yields
    // null.
    return index < list.size() ? list[index] : nullptr;
}
} // namespace

KelmGames::UI::KButton* DifficultyButton::Button()
{
    if (!button)
        button = gameObject()->GetComponent<KelmGames::UI::KButton>();
    return button.get();
}

void DifficultyButton::Awake()
{
    if (auto* b = Button())
        b->IconSprite = lockSprite;
}

platform::Signal<>* DifficultyButton::OnClickEvent()
{
    auto* b = Button();
    return b ? &b->OnClickEvent : nullptr;
}

void DifficultyButton::SetDifficulty(GameDifficulty value)
{
    difficulty = value;
    UpdateDifficulty();
}

void DifficultyButton::SetIsLocked(bool value)
{
    isLocked = value;
    UpdateIsLocked();
}

void DifficultyButton::SetIsSelected(bool value)
{
    isSelected = value;
    UpdateIsSelected();
}

void DifficultyButton::UpdateDifficulty()
{
    activeSprite = At(activeSpriteList, difficulty);
    passiveSprite = At(passiveSpriteList, difficulty);
    if (auto* b = Button())
        b->BackgroundSprite = passiveSprite;
    Redraw();
}

void DifficultyButton::UpdateIsLocked()
{
    // The lock sprite stays assigned; a clear colour hides it while unlocked.
    if (auto* b = Button())
        b->IconNormalColor = isLocked ? kLockedIconColor : platform::Color::Clear();
    Redraw();
}

void DifficultyButton::UpdateIsSelected()
{
    if (auto* b = Button())
    {
        b->BackgroundSprite = isSelected ? activeSprite : passiveSprite;
        b->NormalColor = isSelected ? platform::Color::White() : kPassiveColor;
    }
    Redraw();
}

void DifficultyButton::Redraw()
{
    if (auto* b = Button())
        b->SetGraphic();
}

} // namespace game
