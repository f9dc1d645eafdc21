// The incomplete gamma function Q(a, x) and ln Gamma(x), for the
// goodness-of-fit probability of FitLine. Any thread; GammaQ shows a message
// box on invalid arguments (from a worker thread the box does not block it).
#pragma once

// Q(a, x) = 1 - P(a, x), the complement of the regularised lower incomplete
// gamma function. For x < 0 or a <= 0 it shows "Invalid arguments in Gamma
// function" and returns 0.
float GammaQ(float a, float x);

// P(a, x) by its series; gln receives ln Gamma(a).
void GammaSeries(double& result, double a, double x, double& gln);

// Q(a, x) by its continued fraction (modified Lentz); gln receives ln Gamma(a).
void GammaContinuedFraction(double& result, double a, double x, double& gln);

// ln Gamma(x) for x > 0 (six-term Lanczos approximation).
double GammaLn(double x);
