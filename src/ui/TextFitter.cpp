/*
 * Refits when the text, size or scale differs from the values stored by the last fit, so unchanged
 * frames skip the measuring loop.
 */
#include "ui/TextFitter.h"

#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace KelmGames::UI
{
using namespace platform;

void TextFitter::LateUpdate()
{
    auto* text = gameObject()->GetComponent<Text>();
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (!text || !rt ||
        (text->text() == fittedText && rt->size() == fittedSize && Canvas::ScaleFactor() == fittedScale))
        return;
    Fit();
}

void TextFitter::Fit()
{
    auto* text = gameObject()->GetComponent<Text>();
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (!text || !rt)
        return;
    // Taken once, so later fits start from the configured size and the font can grow back.
    if (baseFontSize <= 0.0f)
        baseFontSize = text->fontSize;
    text->fontSize = baseFontSize;
    const float room = rt->size().y;
    // From 18 with a minimum of 16 the font stops at 16 even if the text is still too tall.
    while (text->fontSize - 1.0f >= minFontSize && text->PreferredSize(1) > room)
        text->fontSize -= 1.0f;
    fittedText = text->text();
    fittedSize = rt->size();
    fittedScale = Canvas::ScaleFactor();
}

} // namespace KelmGames::UI
