// KSimpleToogle: a multi-phase switch whose knob moves to the element of the current phase with its
// colours and scale; KSimpleTooglePhase: one resting place of the knob and its look.
#pragma once

#include "platform/Component.h"
#include "platform/Signal.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

namespace KelmGames::UI
{

class KSimpleTooglePhase : public platform::Component
{
public:
    bool overrideBackgroundColor = false;
    platform::Color backgroundColor = platform::Color::White();
    bool overrideHandleColor = false;
    platform::Color handleColor = platform::Color::White();
    bool overrideHandleScale = false;
    platform::Vector3 handleScale{1, 1, 1};
    platform::Ref<platform::Text> ktext;
};

using KSimpleToogleEvent = platform::Signal<int>;

class KSimpleToogle : public platform::Component
{
public:
    float repeatToogleBlockDuration = 0.0f;
    KSimpleToogleEvent OnIndexChange;
    platform::Ref<platform::Image> background;
    platform::Ref<platform::Image> handle;
    platform::Ref<platform::Text> handleText;
    platform::Ref<platform::Button> button;
    std::vector<platform::Ref<KSimpleTooglePhase>> phases;
    float animDuration = 0.2f;
    platform::Color defaultBackgroundColor = platform::Color::White();
    platform::Color defaultHandleColor = platform::Color::White();
    platform::Vector3 defaultHandleScale{1, 1, 1};
    std::string OnSound = "OpenDecision";
    std::string OffSound = "CloseDecision";

    void Awake() override;
    void OnDestroy() override;

    int CurretIndex() const { return curretIndex; }
    // Moves to phase v modulo the phase count, without OnIndexChange or sound.
    void SetCurretIndex(int v);
    bool Interactable() const { return interactable; }
    void SetInteractable(bool v);
    bool TextShowsOnHandle() const { return textShowsOnHandle; }
    void SetTextShowsOnHandle(bool v);
    bool IsBlocking() const { return isBlocking; }
    void BlockOn();
    void BlockOff();

    // The click: next phase, OnIndexChange, the phase's sound and the repeat block.
    void Toogle();

private:
    void ApplyInteractable();

    int curretIndex = 0;
    bool interactable = true;
    bool isBlocking = false;
    bool textShowsOnHandle = false;
    platform::Ref<platform::Button> wired;
    platform::ListenerId clickListener = 0;
};

} // namespace KelmGames::UI
