/*
 * Fills the table at construction; entry 19, for 95 %, is 1.96.
 */
#include "model/GaussLut.h"

Gauss_LUT::Gauss_LUT()
    : count(20),
      table{0.0f,  0.06f, 0.12f, 0.19f, 0.25f, 0.32f, 0.38f, 0.45f, 0.52f, 0.60f, 0.67f,
            0.75f, 0.84f, 0.93f, 1.04f, 1.15f, 1.28f, 1.44f, 1.64f, 1.96f, 0.0f}
{
}
