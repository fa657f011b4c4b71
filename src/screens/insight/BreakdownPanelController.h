// BreakdownPanelController: the "why today changed" panel: a click on a figure of the management screen
// (total cases, critical cases, money, adm) shows today's change of that figure term by term.
#pragma once

#include "l10n/KText.h"
#include "platform/Component.h"
#include "screens/insight/TextRows.h"
#include "state/PlayerInfoLoadedListener.h"
#include "state/insight/DayBreakdown.h"
#include "ui/KButton.h"
#include "ui/Panel.h"

#include <optional>

namespace game
{

class BreakdownPanelController : public platform::Component
{
public:
    platform::Ref<KelmGames::UI::Panel> panel;
    platform::Ref<KText> titleText;
    platform::Ref<TextRows> rows;
    // Shown instead of the rows on the first day (nothing changed yet).
    platform::Ref<KText> emptyText;
    platform::Ref<KelmGames::UI::KButton> closeButton;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    bool IsOpen() const;
    // Opens the panel on today's change of the figure.
    void ShowFigure(Insight::BreakdownFigure figure);
    void HidePanelAnimated();
    // Draws the shown figure's breakdown of today again.
    void Refresh();
    Insight::BreakdownFigure Figure() const { return figure; }
    // The breakdown shown last; none on the first day.
    const std::optional<Insight::FigureBreakdown>& Shown() const { return shown; }

private:
    void OnPlayerInfoLoaded(bool isLoaded);

    Insight::BreakdownFigure figure = Insight::BreakdownFigure::TotalCases;
    std::optional<Insight::FigureBreakdown> shown;
    platform::Ref<KelmGames::UI::KButton> wiredClose;
    platform::ListenerId closeListener = 0;
    PlayerInfoLoadedListener playerInfoListener{[this](bool isLoaded) { OnPlayerInfoLoaded(isLoaded); }};
};

} // namespace game
