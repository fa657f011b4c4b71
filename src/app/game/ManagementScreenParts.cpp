/*
 * Makes the pictures of the capacity dial and the ringed plates, and keeps the country display and
 * the clock's badges in step with the game's state. The picture functions work from their
 * arguments alone, while the two components listen to shared systems that may not be there yet
 * when they are first enabled. For that reason both try in OnEnable and again in Start, and let go
 * in OnDisable. Repeated calls are cheap: an unchanged country is skipped, and a clock or time
 * panel already subscribed to is not subscribed to twice.
 */
#include "app/game/ManagementScreenParts.h"

#include "clock/TimeController.h"
#include "platform/render/Renderer.h"
#include "screens/management/SpritePhase.h"
#include "screens/management/TimePanel.h"
#include "state/PlayerInfoSystem.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace app::management
{
using namespace platform;

std::vector<VectorShape> DialShapes(const Theme& theme, int segments)
{
    std::vector<VectorShape> shapes;
    constexpr float kPi = 3.14159265f;
    const float outer = 1.0f;
    const float inner = 0.72f;
    const float gap = 0.012f; // radians between pieces
    for (int i = 0; i < segments; ++i)
    {
        // From the left (angle pi) to the right (angle 0).
        const float a0 = kPi - kPi * static_cast<float>(i) / static_cast<float>(segments) - gap;
        // Each piece gives up the gap at both ends, so neighbours stand 0.024 radians apart. With
        // 24 segments a piece spans 0.131 - 0.024 = 0.107; beyond about 130 segments nothing would
        // be left of it.
        const float a1 = kPi - kPi * static_cast<float>(i + 1) / static_cast<float>(segments) + gap;
        // The colour is taken at the middle of the piece: of 24 pieces the first has t = 0.021 and
        // the last 0.979, so the ends are very nearly the pure colours.
        const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(segments);
        Color c = t < 0.5f ? game::LerpColor(theme.success, theme.warning, t * 2.0f)
                           : game::LerpColor(theme.warning, theme.danger, (t - 0.5f) * 2.0f);
        VectorShape piece;
        piece.color = c;
        std::vector<Vector2> ring;
        constexpr int steps = 4;
        for (int k = 0; k <= steps; ++k)
        {
            const float a = a0 + (a1 - a0) * static_cast<float>(k) / steps;
            ring.push_back({1.0f + outer * std::cos(a), outer * std::sin(a)});
        }
        // The inner arc runs backwards so that the ten points form one closed outline that does
        // not cross itself.
        for (int k = steps; k >= 0; --k)
        {
            const float a = a0 + (a1 - a0) * static_cast<float>(k) / steps;
            ring.push_back({1.0f + inner * std::cos(a), inner * std::sin(a)});
        }
        piece.rings.push_back(std::move(ring));
        shapes.push_back(std::move(piece));
    }
    // Invisible corners that pin the box (the fit keeps the aspect of the bounds).
    for (Vector2 corner : {Vector2{0, 0}, Vector2{2, 1}})
    {
        VectorShape pin;
        pin.color = Color::Clear();
        // The tiny triangles point into the box, so the bounds are exactly 2 by 1. The pieces
        // alone fall just short of the corners because of the gaps.
        const float d = corner.x > 0 ? -0.001f : 0.001f;
        pin.rings.push_back({corner, {corner.x + d, corner.y}, {corner.x, corner.y + d}});
        shapes.push_back(std::move(pin));
    }
    return shapes;
}

SpritePtr RingedPlate(const std::string& name, Color fill, Color ring, float ringWidth)
{
    auto make = [fill, ring, ringWidth]
    {
        constexpr int size = 48;
        constexpr float radius = 12.0f;
        PixelImage img;
        img.Resize(size, size);
        auto channel = [](float v)
        { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
            {
                // Distance outside the rounded rectangle's inner box, for a smooth edge.
                const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                const float dx = std::max({radius - px, px - (size - radius), 0.0f});
                const float dy = std::max({radius - py, py - (size - radius), 0.0f});
                // In the middle of an edge the outermost pixel has dx = 11.5 and dy = 0, so d =
                // -0.5 and it is fully covered; in the corner both are 11.5, d is about 4.3 and
                // the pixel is clear.
                const float d = std::sqrt(dx * dx + dy * dy) - radius; // < 0 inside
                const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
                // With a ring of 3 the pixels at d = -0.5, -1.5 and -2.5 take the ring's colour
                // and the one at -3.5 is plain fill.
                const float ringMix = std::clamp(d + ringWidth + 0.5f, 0.0f, 1.0f);
                const Color c = game::LerpColor(fill, ring, ringMix);
                uint8_t* p = img.At(x, y);
                p[0] = channel(c.r);
                p[1] = channel(c.g);
                p[2] = channel(c.b);
                p[3] = channel(c.a * coverage);
            }
        return img;
    };
    // The 16 px borders are wider than the radius of 12, so the corners keep their shape when the
    // plate is stretched.
    return SpriteLibrary::FromPixels(name, make, {16, 16, 16, 16});
}

void CountryBinder::OnEnable()
{
    listener.Listen();
    // The record may have loaded before listening began, so the present state is read at once.
    Refresh();
}

void CountryBinder::Start()
{
    listener.Listen();
    Refresh();
}

void CountryBinder::OnDisable()
{
    listener.Stop();
}

void CountryBinder::Refresh()
{
    auto* system = game::PlayerInfoSystem::Instance();
    if (!system || !system->IsLoaded())
        return;
    const std::string& id = system->SelectedCountryId();
    if (id == shownCountry)
        return;
    // The country counts as shown even when a view is still unset, so bind the silhouette and the
    // label before a record loads.
    shownCountry = id;
    if (auto* view = silhouette.get())
        view->ShowCountry(id);
    if (auto* label = nameLabel.get())
        label->SetTextWithKey("${Country_" + id + "}");
}

void ClockBadges::OnEnable()
{
    Subscribe();
}

void ClockBadges::Start()
{
    Subscribe();
    ShowSpeed();
    // The events tell only of changes, so the state at the start is read from the clock itself.
    if (auto* c = clock.get())
        ShowPaused(c->IsPaused());
}

void ClockBadges::Subscribe()
{
    if (!subscribedPanel)
        if (auto* panel = timePanel.get())
        {
            // The subscribed panel is remembered apart from timePanel, so OnDisable removes the
            // listener from the panel that has it.
            subscribedPanel = timePanel;
            speedId = panel->OnSpeedChanged.Add([this](int32_t) { ShowSpeed(); });
        }
    if (clock)
        return;
    auto* c = game::TimeController::Instance();
    if (!c)
        return;
    clock = Ref<game::TimeController>(c);
    // The pause listener comes first and the resume listener second; OnDisable relies on this
    // order, and on ids being filled whenever clock is set.
    ids = {c->OnPause.Add([this] { ShowPaused(true); }), c->OnResume.Add([this] { ShowPaused(false); })};
}

void ClockBadges::OnDisable()
{
    if (auto* c = clock.get())
    {
        c->OnPause.Remove(ids[0]);
        c->OnResume.Remove(ids[1]);
    }
    // Clearing the clock and the panel lets the next OnEnable subscribe afresh.
    clock = {};
    ids.clear();
    if (auto* panel = subscribedPanel.get())
        panel->OnSpeedChanged.Remove(speedId);
    subscribedPanel = {};
}

void ClockBadges::ShowSpeed()
{
    auto* label = speedLabel.get();
    auto* panel = timePanel.get();
    if (!label || !panel || panel->forwardButtons.empty())
        return;
    const float scale =
        panel->forwardButtons[static_cast<size_t>(panel->CurrentForwardButtonIndex())].timeScale;
    label->SetText(fmt::format("\xC3\x97{}", scale));
}

void ClockBadges::ShowPaused(bool paused)
{
    auto* badge = pausedBadge.get();
    if (!badge)
        return;
    if (paused)
        badge->ShowPanelAnimated();
    else
        badge->HidePanelAnimated();
}

} // namespace app::management
