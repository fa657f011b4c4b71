// AdmDecision: one administrative decision of the catalogue, and a country's effective decisions.
#pragma once

#include "sim/Country.h"

#include <optional>
#include <string>
#include <vector>

namespace game
{

struct AdmDecision
{
    static constexpr bool storable = true;

    std::string _id;
    std::string title;          // text key
    std::string description;    // text key
    std::string sprite;         // image asset path
    std::string icon;           // image asset path
    float admCost = 0.0f;       // paid when switched on for the first time
    float admReopenCost = 0.0f; // paid when switched on again
    float moneyCost = 0.0f;     // paid when switched on while never on before
    float pmEffect = 0.0f;
    float economicalEffect = 0.0f;
    float healthCapacityEffect = 0.0f;
    bool onlyActiveOnce = false;
    std::string linkedDecisionId;
    std::string disablerDecisionId; // a decision that, while on, cancels this one and locks it
    bool stableDecision = false;    // selects the list section it is shown in

    // A copy with every field.
    AdmDecision Clone() const { return *this; }

    friend bool operator==(const AdmDecision&, const AdmDecision&) = default;
};

// The first catalogue decision whose _id equals the item's admDecisionId, copied, with the item's
// six numbers copied onto it when the item overrides; none when the catalogue lacks it.
std::optional<AdmDecision> EffectiveDecision(const CountryDecisionItem& item,
                                             const std::vector<AdmDecision>& catalogue);

// The effective decision of every item of the country's decision list, in list order; items
// without a catalogue decision are skipped.
std::vector<AdmDecision> EffectiveDecisions(const CountryPandemiInfo& pandemiInfo,
                                            const std::vector<AdmDecision>& catalogue);

} // namespace game
