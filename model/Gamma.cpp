// Incomplete gamma function by series or continued fraction, whichever
// converges faster for the arguments, with a Lanczos ln Gamma.
#include "model/Gamma.h"

#include "platform/core/Seams.h"

#include <cmath>

namespace {
constexpr int kMaxIterations = 100;
constexpr double kEpsilon = 3.0e-7;
// Stands in for a denominator that comes out near 0, so the continued fraction can go on.
constexpr double kTiny = 1.0e-30;
} // namespace

double GammaLn(double x)
{
    static constexpr double kCoefficients[6] = {
        76.18009172947146,     -86.50532032941678,    24.01409824083091,
        -1.231739572450155,    0.001208650973866179, -5.395239384953e-06,
    };
    double tmp = x + 5.5;
    tmp -= (x + 0.5) * std::log(tmp);
    double ser = 1.000000000190015;
    double y = x;
    // The pre-increment makes the divisors x + 1 to x + 6; the division by x at the end turns
    // Gamma(x + 1) into Gamma(x).
    for (double c : kCoefficients)
        ser += c / ++y;
    return -tmp + std::log(2.5066282746310007 * ser / x);
}

void GammaSeries(double& result, double a, double x, double& gln)
{
    gln = GammaLn(a);
    if (x <= 0.0) {
        result = 0.0;
        return;
    }
    double ap = a;
    double sum = 1.0 / a;
    double del = sum;
    for (int n = 1; n <= kMaxIterations; ++n) {
        ap += 1.0;
        // Each term is the last one times x / (a + n). For a = x = 1 the sum 1 + 1/2 + 1/6 + ...
        // tends to e - 1, and the result to 1 - 1/e.
        del *= x / ap;
        sum += del;
        if (std::fabs(del) < std::fabs(sum) * kEpsilon)
            break;
    }
    // Without convergence in 100 terms the partial sum is the best estimate
    // there is; the arguments of this program converge long before.
    result = sum * std::exp(-x + a * std::log(x) - gln);
}

void GammaContinuedFraction(double& result, double a, double x, double& gln)
{
    gln = GammaLn(a);
    // GammaQ comes here only for x of at least a + 1, which keeps this first denominator at about
    // 2 or more.
    double b = x + 1.0 - a;
    double c = 1.0 / kTiny;
    double d = 1.0 / b;
    double h = d;
    for (int i = 1; i <= kMaxIterations; ++i) {
        // For a = 1 the first numerator is 0, so the loop stops at once with h = 1 / x and the
        // result is e^(-x).
        const double an = -i * (i - a);
        b += 2.0;
        d = an * d + b;
        if (std::fabs(d) < kTiny)
            d = kTiny;
        c = b + an / c;
        if (std::fabs(c) < kTiny)
            c = kTiny;
        d = 1.0 / d;
        const double del = d * c;
        h *= del;
        if (std::fabs(del - 1.0) < kEpsilon)
            break;
    }
    result = std::exp(-x + a * std::log(x) - gln) * h;
}

plat::WithBoxes<float> GammaQ(float a, float x)
{
    if (x < 0.0f || a <= 0.0f)
        return {0.0f, {{"Invalid arguments in Gamma function", "Routine gammq", plat::MB_ICONERROR}}};
    double value = 0.0, gln = 0.0;
    // The series converges quickly below a + 1 and yields P, hence the complement; the fraction
    // yields Q directly.
    if (x < a + 1.0f) {
        GammaSeries(value, a, x, gln);
        return {static_cast<float>(1.0 - value)};
    }
    GammaContinuedFraction(value, a, x, gln);
    return {static_cast<float>(value)};
}
