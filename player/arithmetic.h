// Whole-number arithmetic of the player's scores and layout.
#pragma once

// The whole number nearest to numerator / denominator, halves going to the even neighbour.
// The denominator must be positive; the numerator may be negative.
int nearestHalfEven(long long numerator, long long denominator);

// n out of total as a whole percentage, halves to even: 5 of 8 is 62, 1 of 8 is 12.
inline int percentOf(int n, int total)
{
    return total > 0 ? nearestHalfEven(100LL * n, total) : 0;
}
