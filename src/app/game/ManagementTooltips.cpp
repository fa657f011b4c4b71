// The management screen's info tooltips: each figure explains itself when the pointer rests on it,
// with the same texts as the help card.
#include "app/game/ManagementScreenParts.h"
#include "app/ui/InfoTooltip.h"
#include "platform/ui/Graphic.h"

#include <string>
#include <utility>
#include <vector>

namespace app::management
{
using namespace platform;

void AttachFigureTooltips(GameObject* screenRoot)
{
    const std::vector<std::pair<const char*, const char*>> figures = {
        {"AdmChip", "Adm"},
        {"MoneyChip", "Money"},
        {"DateChip", "Date"},
        {"TotalCases", "TotalCases"},
        {"CriticalCases", "CriticalCases"},
        {"Deaths", "Deaths"},
        {"Recovered", "Recovered"},
        {"CapacityCard", "HospitalLoad"},
        {"ResearchCard", "VaccineResearch"},
        {"DecisionButton", "Decisions"},
        {"EconomicalButton", "Economy"},
        {"WorldButton", "World"},
    };
    for (const auto& [objectName, figure] : figures)
    {
        GameObject* o = screenRoot->FindDeep(objectName);
        if (!o)
            continue;
        // The figure's own plate catches the pointer, so resting on any part of it shows the text.
        if (auto* plate = o->GetComponent<Image>())
            plate->raycastTarget = true;
        o->AddComponent<InfoTooltip>()->textTemplate = std::string("${Help_Figure_") + figure + "}";
    }
}

} // namespace app::management
