/*
 * Two components that exercise the country map at run time. CountryCenterPointTest asks the
 * manager for a centre once, at its start, and moves its own rectangle there; MovementTest starts
 * an endless swing and listens to a button until it is destroyed, looking the manager up again on
 * each click.
 */
#include "map/MapTestComponents.h"

#include "map/CountrySvgManager.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace game
{

void CountryCenterPointTest::Start()
{
    auto* manager = CountrySvgManager::Instance();
    auto* rt = gameObject()->GetComponent<platform::RectTransform>();
    if (!manager || !rt)
        return;
    // On a screen 1080 pixels high, a centre at y = 300 becomes window pixel y = 780.
    platform::Vector2 point = manager->GetCenterPoint(countryId);
    if (point.x < 0 && point.y < 0)
        return; // logged by the manager
    // The point counts from the bottom-left corner; window pixels count down from the top.
    platform::Vector2 pixel{point.x, static_cast<float>(platform::Screen::height()) - point.y};
    if (auto* parent = rt->parentRect())
        rt->SetLocalPosition2D(parent->WindowToLocal(pixel));
}

void MovementTest::Start()
{
    auto* object = gameObject();
    object->localPosition.x = -5.0f;
    // Copied after x is set to -5, so the two ends differ in x alone and share y and z.
    platform::Vector3 end = object->localPosition;
    end.x = 5.0f;
    platform::Tween::MoveLocal(object, end, 1.0f).SetLoops(-1, platform::LoopType::Yoyo).SetLink(object);
    if (auto* b = button.get())
    {
        // Kept apart from the public field, so OnDestroy unsubscribes from the button listened to
        // even if the field changes.
        listenedButton = b;
        listener = b->onClick.Add([this] { TintRandomRed(); });
    }
}

void MovementTest::OnDestroy()
{
    if (auto* b = listenedButton.get())
        b->onClick.Remove(listener);
}

void MovementTest::TintRandomRed()
{
    auto* manager = CountrySvgManager::Instance();
    if (!manager)
        return;
    for (const auto& [id, image] : manager->countryImagePair)
        manager->SetColorCountry(id, {platform::CosmeticRandom::Value(), 0.0f, 0.0f, 1.0f});
}

} // namespace game
