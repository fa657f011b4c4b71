// DecisionEffect: the (case growth, income, capacity) effect triple of decisions and buffs.
#pragma once

namespace game
{

// A value record; the operators act component by component with float semantics.
struct DecisionEffect
{
    float pmEffect = 0.0f;
    float economicalEffect = 0.0f;
    float healthCapacityEffect = 0.0f;

    // True when all three components are exactly equal (so NaN never equals itself).
    bool Equals(const DecisionEffect& other) const
    {
        return pmEffect == other.pmEffect && economicalEffect == other.economicalEffect &&
               healthCapacityEffect == other.healthCapacityEffect;
    }

    friend DecisionEffect operator+(const DecisionEffect& a, const DecisionEffect& b)
    {
        return {a.pmEffect + b.pmEffect, a.economicalEffect + b.economicalEffect,
                a.healthCapacityEffect + b.healthCapacityEffect};
    }
    friend DecisionEffect operator-(const DecisionEffect& a, const DecisionEffect& b)
    {
        return {a.pmEffect - b.pmEffect, a.economicalEffect - b.economicalEffect,
                a.healthCapacityEffect - b.healthCapacityEffect};
    }
    friend DecisionEffect operator*(const DecisionEffect& a, const DecisionEffect& b)
    {
        return {a.pmEffect * b.pmEffect, a.economicalEffect * b.economicalEffect,
                a.healthCapacityEffect * b.healthCapacityEffect};
    }
    friend DecisionEffect operator/(const DecisionEffect& a, const DecisionEffect& b)
    {
        return {a.pmEffect / b.pmEffect, a.economicalEffect / b.economicalEffect,
                a.healthCapacityEffect / b.healthCapacityEffect};
    }
    DecisionEffect& operator+=(const DecisionEffect& b) { return *this = *this + b; }
    DecisionEffect& operator-=(const DecisionEffect& b) { return *this = *this - b; }

    friend bool operator==(const DecisionEffect& a, const DecisionEffect& b) { return a.Equals(b); }
};

} // namespace game
