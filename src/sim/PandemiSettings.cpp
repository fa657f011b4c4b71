/*
 * Supplies the phase table that a PandemiSettings starts with.
 */
#include "sim/PandemiSettings.h"

namespace game
{

std::vector<PandemiPhase> DefaultPandemiPhases()
{
    // From BOOM on, each phase starts at the rate where the previous one ends, so changing one
    // rate breaks the curve unless its neighbour follows.
    return {
        {PandemiPhaseType::INCUBATION, 0.01f, 0.17f},  {PandemiPhaseType::BOOM, 0.75f, 0.4f},
        {PandemiPhaseType::START, 0.4f, 0.2f},         {PandemiPhaseType::RISE, 0.2f, 0.1f},
        {PandemiPhaseType::STABLE, 0.1f, 0.05f},       {PandemiPhaseType::FALL, 0.05f, 0.01f},
        {PandemiPhaseType::DISSAPPEAR, 0.01f, 0.002f},
    };
}

} // namespace game
