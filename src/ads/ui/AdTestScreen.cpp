/*
 * Assembles the advertisement test screen in code. The manager comes first, then the canvas with
 * its background, then a card that carries the panel component, and last the labels and buttons,
 * whose pointers are stored in the panel. The panel does its own click wiring in Start, so this
 * code only has to fill its fields.
 */
#include "ads/ui/AdTestScreen.h"

#include "ads/AdManager.h"
#include "ads/AdManagerSetup.h"
#include "ads/ui/AdScreens.h"
#include "ads/ui/AdTestPanel.h"
#include "ads/ui/AdWidgets.h"
#include "platform/Application.h"
#include "platform/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game
{
using namespace platform;
using namespace adui;

AdTestPanel* BuildAdTestScreen(Scene& scene)
{
    // An existing manager keeps its own dummy panels and presenter; the screens are installed only
    // together with a manager created here.
    if (!AdManager::Instance())
        InstallAdScreens(*CreateAdManagerObject(std::make_shared<AdModuleData>(), &scene));

    GameObject* canvas = scene.CreateObject("MainCanvas");
    canvas->tag = "MainCanvas";
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    Backdrop(Element(canvas, "Background"), colors::kBackground);

    GameObject* card =
        Box(canvas, "AdTestPanel", colors::kCard, {0.5f, 0.5f}, {0, 0}, {900, 760})->gameObject();
    // The component is added before its fields are filled, so its Start must not run until the
    // assignments below are done; a button still unset at that point would get no click handler.
    auto* panel = card->AddComponent<AdTestPanel>();
    Label(card, "Title", "Advertisements", 48.0f, colors::kText, {0.5f, 1}, {0, -60}, {820, 70}, true);
    Label(card, "Build",
          Application::isDevelopmentBuild() ? "Development build: dummy panels"
                                            : "Release build: house advertisement",
          26.0f, colors::kMuted, {0.5f, 1}, {0, -120}, {820, 44});
    // Left empty here; the panel's Start writes the device identifier into it.
    panel->text = Label(card, "text", "", 24.0f, colors::kMuted, {0.5f, 1}, {0, -170}, {820, 44});
    // The four buttons sit 92 apart (-260, -352, -444, -536); at a height of 72 that leaves 20
    // between neighbours, so a further row would go at -628 and run into the result label at -640.
    panel->rewardButton =
        TextButton(card, "rewardButton", "Rewarded video", colors::kAccent, {0.5f, 1}, {0, -260}, {560, 72});
    panel->intersitialButton = TextButton(card, "intersitialButton", "Interstitial", colors::kAccent,
                                          {0.5f, 1}, {0, -352}, {560, 72});
    panel->showBannerButton =
        TextButton(card, "showBannerButton", "Show banner", colors::kAccent, {0.5f, 1}, {0, -444}, {560, 72});
    panel->closeBBannerButton = TextButton(card, "closeBBannerButton", "Close banner", colors::kAccent,
                                           {0.5f, 1}, {0, -536}, {560, 72});
    panel->resultText =
        Label(card, "Result", "", 30.0f, colors::kText, {0.5f, 1}, {0, -640}, {820, 50}, true);
    return panel;
}

} // namespace game
