#include "ui/input/SpriteButtonTouchAndClickSystemIntegrator.h"

#include "platform/GameObject.h"

namespace KelmGames::UI
{
using namespace platform;

void SpriteButtonTouchAndClickSystemIntegrator::Awake()
{
    if (!spriteButton)
        spriteButton = gameObject()->GetComponent<SpriteButton>();
}

void SpriteButtonTouchAndClickSystemIntegrator::OnEnable()
{
    auto* system = TouchAndClickHandlerSystem::Instance();
    auto* button = spriteButton.get();
    if (!system || !button || wired)
        return;
    wired = system;
    clickListener = system->OnPointerClick2D.Add([this](const auto& hits) { OnPointerClick2D(hits); });
    button->enableClick = false;
    // The sprite is now an object of the 2D world: the UI no longer takes presses on its picture (the
    // touch system leaves pointers over UI elements alone).
    if (auto* picture = button->spriteRenderer.get())
        picture->raycastTarget = false;
}

void SpriteButtonTouchAndClickSystemIntegrator::OnDisable()
{
    if (auto* system = wired.get())
        system->OnPointerClick2D.Remove(clickListener);
    wired = {};
}

void SpriteButtonTouchAndClickSystemIntegrator::OnPointerClick2D(const std::vector<RaycastHit2D>& hits)
{
    auto* button = spriteButton.get();
    if (!button)
        return;
    for (const auto& hit : hits)
        if (hit.collider && hit.collider == button->collider2d.get())
            button->OnClick();
}

} // namespace KelmGames::UI
