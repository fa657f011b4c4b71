/*
 * Lets one number, the stored difficulty, choose the colours and dot pace of the menu map.
 * SetValue copies the selected phase into the working fields and tints the two graphics; Update
 * counts frame time against the copied pace and pops a dot when it has run out. Each graphic has
 * its own tween handle, so a new choice can cut short the fade still running on it.
 */
#include "map/MenuMapAnimation.h"

#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "state/GameOptions.h"

#include <algorithm>

namespace game
{
using namespace platform;

namespace
{
// The preference key of the chosen difficulty (written by the difficulty panel).
constexpr std::string_view kDifficultyKey = "difficulty";
} // namespace

size_t MenuMapAnimation::PhaseIndex(int32_t v, size_t phaseCount)
{
    if (phaseCount == 0)
        return 0;
    // With 3 phases, 5 selects phase 2 and -1 selects phase 0; clamping comes first because a
    // negative number cast to size_t would become huge.
    return static_cast<size_t>(std::max(v, 0)) % phaseCount;
}

void MenuMapAnimation::Awake()
{
    LoadStoredValue();
}

void MenuMapAnimation::LoadStoredValue()
{
    SetValue(PreferenceStore::Current().GetInt(kDifficultyKey, 0));
}

void MenuMapAnimation::Tint(Graphic* target, Color to, Tween& running)
{
    if (!target)
        return;
    // Stopped before the instant branch too, or an unfinished fade would go on writing over the
    // colour set there.
    running.Kill();
    if (GameOptionsManager::ReducedMotion() || colorChangeDuration <= 0.0f)
    {
        target->color = to;
        return;
    }
    Ref<Graphic> ref(target);
    running = Tween::To([ref] { return ref ? ref->color : Color::White(); },
                        [ref](Color c)
                        {
                            if (auto* g = ref.get())
                                g->color = c;
                        },
                        to, colorChangeDuration)
                  .SetLink(this);
}

void MenuMapAnimation::SetValue(int32_t v)
{
    value = v;
    if (phases.empty())
        return;
    const MenuMapAnimationPair& phase = phases[PhaseIndex(v, phases.size())];
    color = phase.color;
    bgColor = phase.bgColor;
    frequency = phase.freq;
    Tint(world.get(), color, worldTween);
    Tint(background.get(), bgColor, backgroundTween);
}

void MenuMapAnimation::PopDot()
{
    if (positionList.empty() || !circleTemplate)
        return;
    Vector2 at =
        positionList[static_cast<size_t>(CosmeticRandom::Below(static_cast<int32_t>(positionList.size())))];
    GameObject* dot = SceneManager::Instantiate(circleTemplate, gameObject(), "Dot");
    if (!dot)
        return;
    if (auto* rt = dot->GetComponent<RectTransform>())
        rt->SetAnchoredPosition(at);
    dot->localPosition = {at.x, at.y, 0.0f};
    Destroy(dot, kDotLifetime);
}

void MenuMapAnimation::Update()
{
    if (GameOptionsManager::ReducedMotion())
        return;
    time += Time::deltaTime();
    // The timer restarts from zero, so time past the pace is dropped and a long frame still gives
    // one dot at most.
    if (time > frequency)
    {
        time = 0.0f;
        PopDot();
    }
}

} // namespace game
