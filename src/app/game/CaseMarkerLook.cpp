/*
 * Builds the template of an animated marker from layered images and supplies the function that
 * poses them. The template's builder creates the parts for each marker and hands CircleAnimation a
 * pose function of t, running from 0 to 1. That function sets colours and scales from t alone and
 * keeps no state between calls, so a reused marker can start again from any t. The ring's sprite
 * is the one thing built from pixels here, and the markers share it.
 */
#include "app/game/CaseMarkerLook.h"

#include "map/points/CircleAnimation.h"
#include "platform/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace app
{
using namespace platform;

namespace
{
// A smooth ring: outer radius half the side, `width` pixels thick, soft edges.
SpritePtr RingSprite()
{
    // The static makes the sprite once; later calls return the same one.
    static SpritePtr ring = SpriteLibrary::FromPixels(
        "CaseMarker/Ring",
        []
        {
            PixelImage image;
            const int side = 96;
            const float width = 7.0f;
            image.Resize(side, side);
            float c = (side - 1) / 2.0f;
            float outer = side / 2.0f - 1.0f;
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x)
                {
                    float d = std::hypot(x - c, y - c);
                    // One ramp fades the outer rim and the other the inner. With outer 47 and
                    // width 7, a distance of 43.5 gives alpha 1, 46.5 gives 0.5, and the centre
                    // gives 0.
                    float a = std::clamp(outer - d, 0.0f, 1.0f) * std::clamp(d - (outer - width), 0.0f, 1.0f);
                    uint8_t* p = image.At(x, y);
                    p[0] = p[1] = p[2] = 255;
                    p[3] = static_cast<uint8_t>(a * 255.0f);
                }
            return image;
        });
    return ring;
}

Image* Part(GameObject& parent, const char* name, SpritePtr sprite, Color color, float scale)
{
    GameObject* o = parent.AddChild(name);
    auto* rect = o->AddComponent<RectTransform>();
    rect->Stretch();
    rect->localScale = {scale, scale, 1.0f};
    auto* image = o->AddComponent<Image>();
    image->sprite = std::move(sprite);
    image->color = color;
    image->raycastTarget = false;
    return image;
}

Color WithAlpha(Color c, float a)
{
    c.a = a;
    return c;
}

float EaseOut(float t)
{
    return 1.0f - (1.0f - t) * (1.0f - t);
}
} // namespace

platform::TemplateRef MakeCaseMarkerTemplate(const CaseMarkerStyle& style)
{
    // The builder captures the style by value because it can run long after the caller's style is
    // gone.
    return std::make_shared<const ObjectTemplate>(
        [style](GameObject& o)
        {
            auto* rect = o.AddComponent<RectTransform>();
            rect->sizeDelta = {style.size, style.size};
            // Glow and ring start with zero alpha, so neither shows before the first pose.
            Image* glow =
                Part(o, "Glow", SpriteLibrary::Get("UI/Circle"), WithAlpha(style.color, 0.0f), 1.4f);
            Image* ring = Part(o, "Ring", RingSprite(), WithAlpha(style.color, 0.0f), 1.0f);
            if (style.keepDot)
                Part(o, "Outline", SpriteLibrary::Get("UI/Circle"), Color::Hex(0xFFFFFF), 0.62f);
            // Added after the outline, which is wider: at size 30 it spans 18.6 against the dot's
            // 15, leaving a rim of 1.8.
            Image* dot = Part(o, "Dot", SpriteLibrary::Get("UI/Circle"), style.color, 0.5f);
            auto* marker = o.AddComponent<game::CircleAnimation>();
            marker->fadeDuration = style.fadeDuration;
            Ref<Image> glowRef(glow), ringRef(ring), dotRef(dot);
            bool keepDot = style.keepDot;
            Color color = style.color;
            marker->pose = [=](float t)
            {
                t = std::clamp(t, 0.0f, 1.0f);
                float grow = EaseOut(t);
                // The dot pops in over the first tenth, holds, then fades in the last half.
                float pop = std::min(t / 0.1f, 1.0f);
                // Without keepDot the scale runs from 0.3 at t = 0 through 0.45 at 0.05 to 0.5 at
                // 0.1.
                float dotScale = keepDot ? 0.5f : 0.5f * (0.6f + 0.4f * EaseOut(pop));
                float dotAlpha = keepDot ? 1.0f : (t < 0.5f ? 1.0f : 1.0f - (t - 0.5f) / 0.5f);
                if (auto* d = dotRef.get())
                {
                    d->color = WithAlpha(color, std::clamp(dotAlpha, 0.0f, 1.0f));
                    d->gameObject()->GetComponent<RectTransform>()->localScale = {dotScale, dotScale, 1.0f};
                }
                if (auto* r = ringRef.get())
                {
                    // The scale goes from 0.5 to 2.2, so at size 30 the ring widens from 15 to 66,
                    // quickly at first.
                    float s = 0.5f + 1.7f * grow;
                    r->color = WithAlpha(color, 0.85f * (1.0f - t));
                    r->gameObject()->GetComponent<RectTransform>()->localScale = {s, s, 1.0f};
                }
                // The factor pop makes the glow start from nothing: its alpha is 0 at t = 0, about
                // 0.24 at 0.1, and 0 again at 1.
                if (auto* g = glowRef.get())
                {
                    // A fixed size: only its alpha changes, so its scaled picture is made once.
                    g->color = WithAlpha(color, 0.3f * (1.0f - grow) * pop);
                }
            };
        });
}

} // namespace app
