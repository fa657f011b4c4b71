// TextFitter: keeps the text on its element inside the element's height by shrinking the font step by
// step (down to a smallest size) whenever the text, the element's size or the window's scale changes, so a
// long translation never runs out of its box.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

#include <string>

namespace KelmGames::UI
{

class TextFitter : public platform::Component
{
public:
    // The smallest font size (reference units); the configured size is the largest.
    float minFontSize = 16.0f;

    void LateUpdate() override;
    // Fits now (LateUpdate does it when something changed).
    void Fit();

private:
    std::string fittedText;
    platform::Vector2 fittedSize;
    // Lines wrap a little differently at another window size.
    float fittedScale = 0.0f;
    float baseFontSize = 0.0f;
};

} // namespace KelmGames::UI
