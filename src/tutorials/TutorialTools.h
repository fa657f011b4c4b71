// The pointing tools a tutorial step places at its target: TutorialToolBase (corner, mirrored picture,
// text one drawing order above its picture), HandTutorialTool (a hand moving back and forth towards
// the target) and SpeechTutorialTool (a speech bubble with a localized text).
#pragma once

#include "l10n/KText.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"
#include "tutorials/ITutorialTracker.h"
#include "tutorials/TutorialTypes.h"
#include "ui/Panel.h"

#include <cstdint>
#include <string>

namespace game
{

class TutorialToolBase : public platform::Component
{
public:
    std::string tutorialId;
    // The tool's text; may be absent.
    platform::Ref<KText> ktext;
    // The tool's picture; may be absent.
    platform::Ref<platform::Image> image;
    // Shows and hides the tool (the tool's own, found at creation).
    platform::Ref<KelmGames::UI::Panel> panel;
    TutorialToolPosition positionType = TutorialToolPosition::RIGHTBOTTOM;
    // Drawing order of the picture; the text is drawn one above.
    int32_t sortingOrder = 0;
    // The point of the target's rectangle the tool is placed at, for RIGHTBOTTOM (0..1, y up); the other
    // corners mirror it.
    platform::Vector2 targetAnchor{0.5f, 0.5f};

    virtual TutorialToolType GetTutorialToolType() const = 0;
    virtual void SetPositionType(TutorialToolPosition type);
    virtual void SetSortingOrder(int32_t order);
    // Takes the tool's panel and shows it with its animation.
    void Awake() override;

    // The first tracker registered with the manager for this tool's id; none without a manager.
    ITutorialTracker* Tracker() const;
    // Gives the text element `str` as its template, when there is a text.
    void SetText(const std::string& str);
    TutorialToolPosition PositionType() const { return positionType; }
    void PositionType(TutorialToolPosition type);
    void UpdatePositionType() { SetPositionType(positionType); }
    int32_t SortingOrder() const { return sortingOrder; }
    void SortingOrder(int32_t order);
    void UpdateSortingOrder() { SetSortingOrder(sortingOrder); }
    // Puts the text at the tool's point with its pivot mirrored for the position type.
    void UpdateTextPivot();
    platform::Vector3 ScaleVector() const { return ScaleVectorOf(positionType); }
    platform::Vector3 AnimationVector() const { return AnimationVectorOf(positionType); }
    // targetAnchor mirrored for the position type.
    platform::Vector2 TargetAnchor() const;

    static platform::Vector3 ScaleVectorOf(TutorialToolPosition type);
    static platform::Vector3 AnimationVectorOf(TutorialToolPosition type);
};

class HandTutorialTool : public TutorialToolBase
{
public:
    // How far the hand moves towards its corner, and how long one move out and back takes (seconds).
    float animDistance = 24.0f;
    float animDuration = 1.0f;

    TutorialToolType GetTutorialToolType() const override { return TutorialToolType::CLICK_HAND; }
    // Mirrors the picture, then starts the looped move (the running one is finished first).
    void SetPositionType(TutorialToolPosition type) override;
    const platform::Sequence& Animation() const { return animation; }

private:
    platform::Sequence animation;
};

class SpeechTutorialTool : public TutorialToolBase
{
public:
    TutorialToolType GetTutorialToolType() const override { return TutorialToolType::CLICK_TOOLTIP; }
};

} // namespace game
