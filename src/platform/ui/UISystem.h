// UISystem: hooks the input, layout and drawing of the UI into the engine's frame stages.
#pragma once

namespace platform
{

class UISystem
{
public:
    // Installs the stages once: input (input state, pointer events), layout (every canvas), draw.
    static void Install();
    // Lays out every canvas now (the layout stage).
    static void LayoutAll();
};

} // namespace platform
