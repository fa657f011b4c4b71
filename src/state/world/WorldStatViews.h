// The views the world case table talks to: the statistics list, its top bar and the world map
// colouring. Each is optional; the table runs headless without them.
#pragma once

#include "platform/Component.h"
#include "platform/InterfaceRef.h"
#include "platform/Math.h"
#include "platform/SceneManager.h"
#include "sim/Country.h"
#include "sim/CountryCaseInfo.h"
#include "sim/KDateTime.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace game
{

// Country id → colour, in the order the entries were added.
using CountryColorMap = std::vector<std::pair<std::string, platform::Color>>;

// A total case count as the colour scale takes it: truncated to a 64-bit integer, saturated, NaN as 0.
inline int64_t CaseColorValue(float totalCaseCount)
{
    if (totalCaseCount != totalCaseCount)
        return 0;
    if (totalCaseCount >= 9.2233720e18f)
        return INT64_MAX;
    if (totalCaseCount <= -9.2233720e18f)
        return INT64_MIN;
    return static_cast<int64_t>(totalCaseCount);
}

// Adds the country's colour; a second country of an id already present replaces its colour.
inline void SetCountryColor(CountryColorMap& colors, const std::string& countryId, platform::Color color)
{
    for (auto& entry : colors)
        if (entry.first == countryId)
        {
            entry.second = color;
            return;
        }
    colors.emplace_back(countryId, color);
}

// The world statistics list: one row per country with its latest case record.
class IWorldStatList
{
public:
    virtual ~IWorldStatList() = default;
    // Adds a row for the country unless a row of that id exists; true when one was added.
    virtual bool CreateIfNotExist(const Country& country) = 0;
    // Hands the record to the row of its country; false when no row has that id.
    virtual bool Notify(const CountryCaseInfo& caseInfo) = 0;
    // Removes every row.
    virtual void Clear() = 0;
    // The case record of every row, in list order (an empty record for a row without numbers).
    virtual std::vector<CountryCaseInfo> WorldStatList() const = 0;
    // Scrolls the list to its top (a list without a scroll view does nothing).
    virtual void ScrollTop() {}
};

// The top bar of the statistics panel: the world totals and the date.
class IWorldStatTopBar
{
public:
    virtual ~IWorldStatTopBar() = default;
    virtual void UpdateView(int32_t totalCase, int32_t death, int32_t recovery) = 0;
    virtual void UpdateView(const KDateTime& date) = 0;
};

// The colour scale of the world map.
class IWorldMapColorScale
{
public:
    virtual ~IWorldMapColorScale() = default;
    // The colour of the scale step that holds the case count.
    virtual platform::Color GetColor(int64_t caseValue) const = 0;
};

// The world map's country shapes.
class ICountryColoring
{
public:
    virtual ~ICountryColoring() = default;
    // Tints every listed country.
    virtual void SetColorCountries(const CountryColorMap& colors) = 0;
};

// A reference to a view through one of its interfaces (empty once a component view is destroyed).
template <typename I> using ViewRef = platform::InterfaceRef<I>;

// The first enabled component on a live object that implements the interface T, active scene
// first; nullptr when there is none.
template <typename T> T* FindViewInScene()
{
    T* found = nullptr;
    platform::SceneManager::ForEachRoot(
        [&](platform::GameObject& root)
        {
            if (found)
                return;
            root.ForEach(
                [&](platform::GameObject& o)
                {
                    if (found || !o.activeInHierarchy())
                        return;
                    for (auto& c : o.Components())
                        if (auto* t = dynamic_cast<T*>(c.get()); t && c->isActiveAndEnabled())
                        {
                            found = t;
                            return;
                        }
                });
        });
    return found;
}

// A statistics list that keeps its rows as data, in creation order; the headless stand-in for the
// list view (and the model a list view can draw from).
class WorldStatListModel : public platform::Component, public IWorldStatList
{
public:
    struct Row
    {
        Country country;
        CountryCaseInfo caseInfo;
    };

    bool CreateIfNotExist(const Country& country) override;
    bool Notify(const CountryCaseInfo& caseInfo) override;
    void Clear() override { rows.clear(); }
    std::vector<CountryCaseInfo> WorldStatList() const override;

    const std::vector<Row>& Rows() const { return rows; }

private:
    std::vector<Row> rows;
};

} // namespace game
