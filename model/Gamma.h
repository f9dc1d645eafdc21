// The incomplete gamma function Q(a, x) and ln Gamma(x), for the
// goodness-of-fit probability of FitLine. Plain functions: any thread.
#pragma once
#include "platform/core/BoxMessage.h"

// Q(a, x) = 1 - P(a, x), the complement of the regularised lower incomplete
// gamma function. For x < 0 or a <= 0 it returns 0, with the box "Invalid
// arguments in Gamma function" / "Routine gammq" for the caller to show.
plat::WithBoxes<float> GammaQ(float a, float x);

// P(a, x) by its series; gln receives ln Gamma(a).
void GammaSeries(double& result, double a, double x, double& gln);

// Q(a, x) by its continued fraction (modified Lentz); gln receives ln Gamma(a).
void GammaContinuedFraction(double& result, double a, double x, double& gln);

// ln Gamma(x) for x > 0 (six-term Lanczos approximation).
double GammaLn(double x);
