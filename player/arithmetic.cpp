/*
 * Rounds the magnitude and restores the sign last: -5 over 2 leaves quotient 2 and a tie, and the
 * even 2 becomes -2.
 */
#include "arithmetic.h"

int nearestHalfEven(long long numerator, long long denominator)
{
    const bool negative = numerator < 0;
    const long long magnitude = negative ? -numerator : numerator;
    long long quotient = magnitude / denominator;
    const long long twiceRemainder = 2 * (magnitude % denominator);
    if (twiceRemainder > denominator || (twiceRemainder == denominator && quotient % 2 == 1))
        ++quotient;
    return static_cast<int>(negative ? -quotient : quotient);
}
