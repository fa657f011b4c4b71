#include "app/game/DayCycleView.h"

#include "app/game/EconomyWidgets.h"
#include "app/menu/MenuArt.h"
#include "app/ui/Widgets.h"
#include "map/day/DayController.h"
#include "map/day/DayMovement.h"
#include "map/day/DayShadow.h"
#include "map/day/Daylight.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "screens/management/MoneyGainBurst.h"
#include "ui/KScatterGoldEffect.h"

#include <algorithm>
#include <cmath>

namespace app
{
using namespace platform;
using econ::PlaceTopLeft;

namespace
{
constexpr float kPi = 3.14159265358979f;
constexpr float kSkyStep = 3.0f / 255.0f;

// Eight steps of the day from dawn: morning, day, noon, noon, afternoon, dusk and night; the cycle closes
// from night back to dawn.
game::ColorPalette SkyPalette(const char* key, bool doomsday)
{
    if (doomsday)
        return {key,
                {Color::Hex(0xB02A1A, 0.85f), Color::Hex(0x9A3A1A, 0.75f), Color::Hex(0x8A5A20, 0.70f),
                 Color::Hex(0x9A6A28, 0.72f), Color::Hex(0x9A6A28, 0.72f), Color::Hex(0x9A3A1A, 0.75f),
                 Color::Hex(0x7A1030, 0.85f), Color::Hex(0x3A0508, 0.95f)}};
    return {key,
            {Color::Hex(0xE08A4A, 0.75f), Color::Hex(0xC8A070, 0.60f), Color::Hex(0x7AB0E0, 0.55f),
             Color::Hex(0x8AC0F0, 0.60f), Color::Hex(0x8AC0F0, 0.60f), Color::Hex(0xE0B070, 0.60f),
             Color::Hex(0x9A5AB0, 0.75f), Color::Hex(0x1A2A6A, 0.90f)}};
}

// The sun over the same steps: rising out of nothing at dawn, warm low in the sky, white at noon, gone at
// night.
game::ColorPalette SunPalette(const char* key, bool doomsday)
{
    if (doomsday)
        return {key,
                {Color::Hex(0xE0402A, 0.0f), Color::Hex(0xE0602A), Color::Hex(0xF08A3A), Color::Hex(0xF0A040),
                 Color::Hex(0xF0A040), Color::Hex(0xE0602A), Color::Hex(0xC02A2A),
                 Color::Hex(0xC02A2A, 0.0f)}};
    return {key,
            {Color::Hex(0xF5A35A, 0.0f), Color::Hex(0xFFD890), Color::Hex(0xFFF0C0), Color::Hex(0xFFF8E0),
             Color::Hex(0xFFF8E0), Color::Hex(0xFFD890), Color::Hex(0xF07A4A), Color::Hex(0xF07A4A, 0.0f)}};
}

Image* Layer(GameObject* parent, const std::string& name, SpritePtr sprite)
{
    GameObject* o = UiObject(parent, name);
    auto* image = o->AddComponent<Image>();
    image->sprite = std::move(sprite);
    image->raycastTarget = false;
    return image;
}

// A gold coin with a darker rim and a bright spot.
SpritePtr CoinSprite()
{
    return SpriteLibrary::FromPixels(
        "Effect/Coin",
        []
        {
            constexpr int kSize = 48;
            PixelImage img;
            img.Resize(kSize, kSize);
            for (int y = 0; y < kSize; ++y)
                for (int x = 0; x < kSize; ++x)
                {
                    float dx = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
                    float dy = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
                    float r = std::sqrt(dx * dx + dy * dy);
                    float coverage = std::clamp((1.0f - r) * kSize / 2.0f, 0.0f, 1.0f);
                    bool rim = r > 0.78f;
                    float shine = std::clamp(1.0f - std::hypot(dx + 0.35f, dy + 0.35f) * 2.2f, 0.0f, 1.0f);
                    float red = rim ? 0.78f : 0.98f;
                    float green = rim ? 0.55f : 0.78f + 0.2f * shine;
                    float blue = rim ? 0.12f : 0.22f + 0.6f * shine;
                    uint8_t* p = img.At(x, y);
                    p[0] = static_cast<uint8_t>(std::min(red, 1.0f) * 255);
                    p[1] = static_cast<uint8_t>(std::min(green, 1.0f) * 255);
                    p[2] = static_cast<uint8_t>(std::min(blue, 1.0f) * 255);
                    p[3] = static_cast<uint8_t>(coverage * 255);
                }
            return img;
        });
}
} // namespace

GameObject* BuildDayCycle(GameObject* screen)
{
    // The centre of the screen, where the country's silhouette is.
    GameObject* cycle = UiObject(screen, "DayCycle");
    PlaceTopLeft(cycle, 450, 150, 1030, 790);
    auto* controller = cycle->AddComponent<game::DayController>();

    Image* sky = Layer(cycle, "Sky", Glow("Menu/GlowWhite", Color::White()));
    sky->gameObject()->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 60}, {1400, 1000});
    auto* skyLight = sky->gameObject()->AddComponent<game::Daylight>();
    skyLight->image = sky;
    skyLight->palettes = {SkyPalette(game::DayController::kDefaultKey, false),
                          SkyPalette(game::DayController::kDoomsdayKey, true)};
    // The glow lies behind most of the screen: it changes at steps of a few 8-bit levels, which a slow
    // dim glow shows no more than the levels themselves.
    skyLight->visibleStep = kSkyStep;
    skyLight->SetKey(game::DayController::kDefaultKey);

    // The sun's track: an arc over the country from the left horizon to the right one.
    GameObject* track = UiObject(cycle, "SunTrack");
    track->GetComponent<RectTransform>()->Stretch();
    GameObject* sun = UiObject(track, "Sun");
    sun->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {72, 72});
    auto* halo = Layer(sun, "Halo", Glow("Menu/GlowWhite", Color::White()));
    halo->gameObject()->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {280, 280});
    auto* disc = sun->AddComponent<Image>();
    disc->sprite = SpriteLibrary::Get("UI/Circle");
    disc->raycastTarget = false;
    auto* sunLight = sun->AddComponent<game::Daylight>();
    sunLight->image = disc;
    sunLight->palettes = {SunPalette(game::DayController::kDefaultKey, false),
                          SunPalette(game::DayController::kDoomsdayKey, true)};
    sunLight->SetKey(game::DayController::kDefaultKey);
    auto* haloLight = halo->gameObject()->AddComponent<game::Daylight>();
    haloLight->image = halo;
    haloLight->palettes = sunLight->palettes;
    for (auto& p : haloLight->palettes)
        for (auto& c : p.colors)
            c.a *= 0.6f;
    haloLight->SetKey(game::DayController::kDefaultKey);
    auto* movement = track->AddComponent<game::DayMovement>();
    movement->image = sun;
    // Seven points from the left horizon over the top to the right one (reached at dusk), then below the
    // right horizon for the night.
    constexpr int kArcPoints = 7;
    for (int i = 0; i < kArcPoints; ++i)
    {
        float a = kPi * (1.0f - static_cast<float>(i) / (kArcPoints - 1));
        movement->path.push_back({470.0f * std::cos(a), -100.0f + 400.0f * std::sin(a), 0.0f});
    }
    movement->path.push_back({470.0f, -260.0f, 0.0f});

    // The shadow swings round from the object below; its shadow is set by AttachDayShadow.
    GameObject* shadowSwing = UiObject(cycle, "ShadowSwing");
    auto* swing = shadowSwing->AddComponent<game::DayShadow>();
    swing->shadowLengt = 26.0f;
    // 64 steps of about a pixel and a quarter each: the silhouette and its shadow are drawn again about
    // every eleven frames at the normal speed.
    swing->steps = 64;

    // A new scene starts on its first frame's time, before the first physics step.
    controller->valueControllers.Fill(*cycle);
    controller->keyControllers.Fill(*cycle);
    controller->SetKey(game::DayController::kDefaultKey);
    controller->SetValue(0.0f);
    return cycle;
}

void AttachDayShadow(GameObject* dayCycle, GameObject* silhouette)
{
    if (!dayCycle || !silhouette)
        return;
    auto* shadow = silhouette->AddComponent<Shadow>();
    shadow->effectColor = Color::Hex(0x05070A, 0.55f);
    if (auto* swing = dayCycle->GetComponentInChildren<game::DayShadow>(true))
    {
        swing->shadow = shadow;
        swing->SetValue(swing->value);
    }
}

void BuildCoinBurst(GameSceneContext& ctx, RectTransform* moneyFigure)
{
    // A canvas of its own, drawn over the popups, so coins from the economy or event popup fly in front.
    GameObject* layer = UiObject(ctx.mainCanvas, "CoinBurstLayer");
    layer->GetComponent<RectTransform>()->Stretch();
    auto* canvas = layer->AddComponent<Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = 40;
    layer->AddComponent<LayoutElement>()->ignoreLayout = true;

    GameObject* burst = UiObject(layer, "CoinBurst");
    // Below the money chip: the coins burst out and are pulled up into the figure.
    PlaceTopLeft(burst, 1330, 300, 160, 160);
    auto* particles = burst->AddComponent<ParticleSystem>();
    particles->startSize = 0.8f;
    particles->startSpeed = 4.0f;
    auto* effect = burst->AddComponent<KelmGames::UI::KScatterGoldEffect>();
    effect->particleMode = KelmGames::UI::ParticleMode::Particle2D;
    effect->particleSprite = CoinSprite();
    effect->scatteringDuration = 0.35f;
    effect->particlePerSec = 70.0f;
    effect->radius = 1.0f;
    effect->collectorObject = moneyFigure;
    effect->NotifyChanges();

    auto* trigger = burst->AddComponent<game::MoneyGainBurst>();
    trigger->effect = effect;
    trigger->moneyFigure = moneyFigure;
}

} // namespace app
