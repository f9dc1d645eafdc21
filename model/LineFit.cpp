// Straight-line fit in single precision, following the classic formulation
// with centred abscissae t_i = x_i - mean (weighted by 1/sigma_i).
#include "model/LineFit.h"

#include "model/Gamma.h"

#include <cmath>

void FitLine(const float* x, const float* y, int n, const float* sigma, int weighted, float& a,
             float& b, float& sigmaA, float& sigmaB, float& chiSquare, float& q)
{
    a = b = sigmaA = sigmaB = chiSquare = q = 0.0f;
    if (n <= 0)
        return;

    float s = 0.0f, sx = 0.0f, sy = 0.0f;
    if (weighted) {
        for (int i = 0; i < n; ++i) {
            const float wt = 1.0f / Sqr(sigma[i]);
            s += wt;
            sx += x[i] * wt;
            sy += y[i] * wt;
        }
    } else {
        for (int i = 0; i < n; ++i) {
            sx += x[i];
            sy += y[i];
        }
        s = static_cast<float>(n);
    }

    const float mean = sx / s;
    float stt = 0.0f;
    for (int i = 0; i < n; ++i) {
        const float t = weighted ? (x[i] - mean) / sigma[i] : x[i] - mean;
        stt += t * t;
        b += weighted ? t * y[i] / sigma[i] : t * y[i];
    }
    // All abscissae equal (or a single point): no slope can be fitted; the
    // line is the mean and its slope 0 rather than 0 / 0.
    if (stt == 0.0f) {
        b = 0.0f;
        a = sy / s;
        sigmaA = std::sqrt(1.0f / s);
        return;
    }
    b /= stt;
    a = (sy - sx * b) / s;
    sigmaA = std::sqrt((1.0f + sx * sx / (s * stt)) / s);
    sigmaB = std::sqrt(1.0f / stt);

    if (n <= 2)
        return;
    if (!weighted) {
        for (int i = 0; i < n; ++i)
            chiSquare += Sqr(y[i] - a - b * x[i]);
        q = 1.0f;
        const float scatter = std::sqrt(chiSquare / static_cast<float>(n - 2));
        sigmaA *= scatter;
        sigmaB *= scatter;
    } else {
        for (int i = 0; i < n; ++i)
            chiSquare += Sqr((y[i] - a - b * x[i]) / sigma[i]);
        // n > 2 and a sum of squares: the arguments are always valid.
        q = GammaQ(0.5f * static_cast<float>(n - 2), 0.5f * chiSquare).value;
    }
}
