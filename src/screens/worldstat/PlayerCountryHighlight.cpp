/*
 * Draws the outline and marker for the player's country on the world map. Start highlights the
 * record already loaded, and the listener repeats this for later loads. Both routes end in
 * Highlight, which replaces the previous country entirely.
 */
#include "screens/worldstat/PlayerCountryHighlight.h"

#include "platform/GameObject.h"
#include "state/PlayerInfoSystem.h"

namespace game
{

void PlayerCountryHighlight::OnEnable()
{
    listener.Listen();
}

void PlayerCountryHighlight::Start()
{
    listener.Listen();
    if (auto* system = PlayerInfoSystem::Instance(); system && system->IsLoaded())
        Highlight(system->CurrentPlayerInfo()->selectedCountryId);
    else
        Highlight("");
}

void PlayerCountryHighlight::OnDisable()
{
    listener.Stop();
}

void PlayerCountryHighlight::OnPlayerInfoLoaded(bool isLoaded)
{
    auto* system = PlayerInfoSystem::Instance();
    // A failed or missing load leaves the current highlight as it is.
    if (!isLoaded || !system || !system->IsLoaded())
        return;
    Highlight(system->CurrentPlayerInfo()->selectedCountryId);
}

std::optional<platform::Vector2> PlayerCountryHighlight::CountryMiddle(const WorldMapShapes& shapes,
                                                                       const std::string& countryId)
{
    const WorldMapCountryShape* shape = shapes.Find(countryId);
    if (!shape)
        return std::nullopt;
    return shape->defaultCenterPointRatio;
}

void PlayerCountryHighlight::Highlight(const std::string& countryId)
{
    highlighted = countryId;
    // Without a map, or with an unknown id, shape is null: the outline is emptied and the marker
    // hidden, though the id is still stored.
    const WorldMapCountryShape* shape = map && !countryId.empty() ? map->Find(countryId) : nullptr;
    if (auto* o = outline.get())
    {
        o->rings.clear();
        if (shape)
        {
            o->source = {map->width, map->height};
            // A country may have several polygons; their rings are joined into one flat list.
            for (const auto& polygon : shape->polygons)
                o->rings.insert(o->rings.end(), polygon.begin(), polygon.end());
        }
    }
    if (auto* m = marker.get())
    {
        auto middle = shape ? CountryMiddle(*map, countryId) : std::nullopt;
        m->gameObject()->SetActive(middle.has_value());
        if (middle)
        {
            // Equal anchors with a zero offset pin the marker to a fraction of the frame, so it
            // keeps its place when the map is resized.
            m->anchorMin = m->anchorMax = *middle;
            m->SetAnchoredPosition({0, 0});
        }
    }
}

} // namespace game
