// The country selection's widgets: the grid of country buttons in whole columns, the column snap of
// its scroller, the page arrows, the difficulty stripe and its legend, the search field and the light
// of the hovered country on the world map.
#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"

#include <string>

namespace game
{
class CountryButton;
class CountryMapSelection;
class CountrySelectionController;
} // namespace game

namespace KelmGames::UI
{
class KTextField;
}

namespace app::countryselection
{

// One button, the grid's pitch and how many columns and rows a page shows.
inline constexpr platform::Vector2 kButtonSize{408, 84};
inline constexpr platform::Vector2 kSpacing{16, 12};
inline constexpr float kColumnPitch = kButtonSize.x + kSpacing.x;
inline constexpr int kRows = 4;
inline constexpr int kColumnsPerPage = 4;
// The list's viewport holds exactly a page of whole columns.
inline constexpr float kPageWidth = kColumnsPerPage * kColumnPitch - kSpacing.x;
inline constexpr float kListHeight = kRows * kButtonSize.y + (kRows - 1) * kSpacing.y;

// Lays the shown buttons out in columns of kRows, in list order, left to right, and widens itself to
// hold them; again whenever the selection orders or filters its list.
class CountryGridLayout : public platform::Component
{
public:
    platform::Ref<game::CountrySelectionController> selection;

    void LateUpdate() override;

private:
    int laidOut = -1;
    size_t laidOutChildren = 0;
};

// Brings the sideways list to rest on a whole column once the player lets go, so that no column
// stands cut at either edge.
class ColumnSnap : public platform::Component
{
public:
    platform::Ref<platform::ScrollRect> scroll;
    float pitch = kColumnPitch;
    // Seconds without a press or a wheel turn before it moves.
    float settle = 0.12f;

    void LateUpdate() override;
    // The scroll offset (reference units from the first column) the list rests at from an offset.
    static float RestingOffset(float offset, float pitch, float maxOffset);

private:
    float idle = 0.0f;
};

// Scrolls the list by one page of whole columns towards the arrow's side.
class PageScroll : public platform::Component
{
public:
    platform::Ref<platform::ScrollRect> scroll;
    float direction = 1.0f;

    void Page();
    // One page in a direction (+1 on, −1 back) from a normalised position.
    void PageFrom(float from, float towards);
};

// The coloured stripe of a country button: the country's difficulty.
class CountryDifficultyStripe : public platform::Component
{
public:
    platform::Ref<game::CountryButton> button;
    platform::Ref<platform::Image> stripe;

    void LateUpdate() override;

private:
    bool shown = false;
};

// Lights the button's country on the world map while the pointer is over the button.
class CountryHoverLight : public platform::Component
{
public:
    platform::Ref<game::CountryButton> button;
    platform::Ref<platform::Selectable> control;

    void LateUpdate() override;
    void OnDisable() override;

private:
    void Light(bool on);
    bool lit = false;
};

// A pulsing ring over the centre of the country the map lights (the hovered one, else the chosen
// one), so that small countries are found at a glance.
class SelectedCountryMarker : public platform::Component
{
public:
    platform::Ref<game::CountryMapSelection> map;
    platform::Ref<platform::RectTransform> marker;

    void Start() override;
    void LateUpdate() override;

private:
    std::string shown = "-";
};

// Shows the "no country matches" line while the search hides every country.
class NoMatchLine : public platform::Component
{
public:
    platform::Ref<game::CountrySelectionController> selection;
    platform::ObjectRef line;

    void LateUpdate() override;
};

// A country button: stripe, flag and name (the selection's button template).
void CountryButtonTemplate(platform::GameObject& o);
// The search field with its icon, placeholder, caret and clear button.
KelmGames::UI::KTextField* BuildSearchField(platform::GameObject* parent, platform::Vector2 size);
// What each stripe colour means.
void BuildDifficultyLegend(platform::GameObject* parent, float width);
// The world map under `frame` whose countries light up (CountryMapSelection), with the ring over the
// lit one.
game::CountryMapSelection* BuildSelectionMap(platform::GameObject* frame, platform::Color selected,
                                             platform::Color hovered, platform::Color ring);
// A page arrow beside the list.
platform::Image* BuildPageArrow(platform::GameObject* parent, const std::string& name, bool left,
                                platform::ScrollRect* scroll);

} // namespace app::countryselection
