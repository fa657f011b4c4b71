// The ids of the first game's tutorial steps, in the order they run (the step data and the integrator
// both follow it).
#pragma once

#include <string>
#include <vector>

namespace tutorial_test
{

inline const std::vector<std::string>& FirstGameIds()
{
    static const std::vector<std::string> ids = {"management_decision_button",
                                                 "decisionpanel",
                                                 "decisionpanel_close",
                                                 "management_economical_button",
                                                 "economicalpanel_income_expense",
                                                 "economicalpanel_capacity_upgrade",
                                                 "economicalpanel_recovery_upgrade",
                                                 "economicalpanel_exchange",
                                                 "economicalpanel_vaccineresearch",
                                                 "economicalpanel_close",
                                                 "last_info"};
    return ids;
}

} // namespace tutorial_test
