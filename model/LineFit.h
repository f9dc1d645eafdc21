// Least-squares straight-line fit y = a + b x with the errors of both
// parameters, the chi-square and its goodness-of-fit probability (the sweep
// of the zero crossings uses it). Plain functions: any thread.
#pragma once

inline float Sqr(float x) { return x * x; }

// Fits n points (x[i], y[i]). With weighting (weighted != 0) each point has
// the standard deviation sigma[i] and q is the probability of a chi-square
// this large by chance; without, sigma is not read, q is 1 and the errors
// are scaled by the scatter of the points. With n <= 2, chi-square and q
// are 0 and the errors are not scaled.
void FitLine(const float* x, const float* y, int n, const float* sigma, int weighted, float& a,
             float& b, float& sigmaA, float& sigmaB, float& chiSquare, float& q);
