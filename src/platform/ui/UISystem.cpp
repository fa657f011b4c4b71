/*
 * Adds the UI's work to three engine stages: input, layout and drawing.
 */
#include "platform/ui/UISystem.h"

#include "platform/Engine.h"
#include "platform/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Layout.h"
#include "platform/ui/UiParts.h"

namespace platform
{

void UISystem::LayoutAll()
{
    SceneManager::ForEachRoot(
        [](GameObject& root)
        {
            // Rebuilding starts at roots only, so objects below an inactive root or one without a
            // rectangle are not reached from here.
            if (root.activeInHierarchy() && UiParts::Of(root).rect)
                LayoutRebuilder::RebuildShown(root);
        });
}

void UISystem::Install()
{
    static bool installed = false;
    // A second set of handlers would process the input twice in a frame.
    if (installed)
        return;
    installed = true;
    Engine::inputStage().Add(
        []
        {
            // The size comes first because Input takes its screen height from it, and events are
            // processed last, on the new input state. Without a renderer the earlier size stays.
            if (Renderer* r = Renderer::Current())
                Screen::SetSize(r->OutputWidth(), r->OutputHeight());
            Input::SetScreenHeight(Screen::height());
            Input::BeginFrame();
            EventSystem::Process();
        });
    Engine::layoutStage().Add([] { LayoutAll(); });
    Engine::drawStage().Add([] { CanvasRenderer::DrawFrame(); });
}

} // namespace platform
