// WorldStatPanelTopBarView: the world statistics panel's top bar: world totals and the date.
#pragma once

#include "platform/Component.h"
#include "platform/ui/Text.h"
#include "state/world/WorldStatViews.h"

namespace game
{

class WorldStatPanelTopBarView : public platform::Component, public IWorldStatTopBar
{
public:
    platform::Ref<platform::Text> totalCaseText;
    platform::Ref<platform::Text> deathText;
    platform::Ref<platform::Text> recoveryText;
    platform::Ref<platform::Text> dateText;

    // The three totals in the comma format.
    void UpdateView(int32_t totalCase, int32_t death, int32_t recovery) override;
    // The date as "dd-MM-yyyy".
    void UpdateView(const KDateTime& date) override;
};

} // namespace game
