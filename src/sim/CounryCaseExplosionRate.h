// CounryCaseExplosionRate: how many case markers per second the map shows above a day's new cases.
#pragma once

namespace game
{

struct CounryCaseExplosionRate
{
    float caseIncrement = 0.0f;  // threshold on a day's new cases
    float explosionCount = 0.0f; // markers per second at or above it

    friend bool operator==(const CounryCaseExplosionRate&, const CounryCaseExplosionRate&) = default;
};

} // namespace game
