// Pole/zero design of the IIR filters: responses at the cut-offs and
// reference frequencies, pole and zero placement, degenerate records.
#include "model/FilterDesign.h"
#include "model/SettingsBlocks.h"
#include "tests/model/test_filter_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using filter_test::kPi;
using filter_test::kRate;
using filter_test::Record;

struct Design {
    std::vector<FilterComplex> poles, zeros;
    int count = 0;
    double norm = 0.0;

    explicit Design(const DigitalFilterParams& p, unsigned rate = kRate)
        : poles(2 * static_cast<std::size_t>(p.order)), zeros(2 * static_cast<std::size_t>(p.order))
    {
        count = DesignFilterPoles(p, rate, poles.data(), zeros.data());
        norm = FilterNormGain(p, rate, count, poles.data(), zeros.data());
    }
    // Response in dB at a frequency in Hz, normalised as the filter runs.
    double Db(double hz, unsigned rate = kRate) const
    {
        return 20.0 * std::log10(FilterGainAt(count, poles.data(), zeros.data(), 2 * kPi * hz / rate) / norm);
    }
};

TEST(FilterDesign, ButterworthIsThreeDecibelsDownAtEveryCutoff)
{
    for (int band : {kFilterBandHighPass, kFilterBandLowPass, kFilterBandBandPass}) {
        for (int order = 1; order <= 10; ++order) {
            SCOPED_TRACE(testing::Message() << "band " << band << " order " << order);
            const Design d(Record(kFilterTypeButterworth, band, order));
            EXPECT_EQ(d.count, band == kFilterBandBandPass ? 2 * order : order);
            if (band != kFilterBandLowPass) {
                EXPECT_NEAR(d.Db(2000), -3.0103, 0.01);
            }
            if (band != kFilterBandHighPass) {
                EXPECT_NEAR(d.Db(10000), -3.0103, 0.01);
            }
            for (const FilterComplex& p : d.poles)
                if (&p - d.poles.data() < d.count) {
                    EXPECT_LT(std::abs(p), 1.0);
                }
        }
    }
}

TEST(FilterDesign, ReferencePointsOfTheTable)
{
    struct Case {
        int type, band, order;
        float ripple;
        double hz, db;
    };
    const Case cases[] = {
        {kFilterTypeButterworth, kFilterBandHighPass, 5, 2.0f, 22050, 0.0},
        {kFilterTypeButterworth, kFilterBandLowPass, 5, 2.0f, 0, 0.0},
        {kFilterTypeChebyshev, kFilterBandLowPass, 4, 2.0f, 0, -2.0},
        {kFilterTypeChebyshev, kFilterBandLowPass, 4, 2.0f, 10000, -2.0},
        {kFilterTypeChebyshev, kFilterBandHighPass, 3, 1.0f, 22050, 0.0},
        {kFilterTypeChebyshev, kFilterBandHighPass, 3, 1.0f, 2000, -1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " band " << c.band << " at " << c.hz);
        EXPECT_NEAR(Design(Record(c.type, c.band, c.order, c.ripple)).Db(c.hz), c.db, 0.01);
    }
    // The order-5 band pass is at 0 dB at the geometric mean of its edges too.
    const Design bp(Record(kFilterTypeButterworth, kFilterBandBandPass, 5));
    EXPECT_NEAR(bp.Db(std::sqrt(2000.0 * 10000.0)), 0.0, 0.001);
}

// Band passes are normalised at their centre, where the mapping puts the
// prototype's zero frequency: Butterworth peaks at 0 dB and is 3.01 dB down at
// both edges at every order, Chebyshev ripples between 0 and -r dB. (At the
// geometric mean of the edges an order-1 Butterworth 15-20 kHz band pass
// would peak at +0.37 dB, a Chebyshev order 5 at +1.0 dB.)
TEST(FilterDesign, BandPassesAreNormalisedAtTheirCentre)
{
    const int bands[][2] = {{2000, 10000}, {300, 3000}, {15000, 20000}};
    for (int type : {kFilterTypeButterworth, kFilterTypeChebyshev}) {
        for (const auto& edges : bands) {
            for (int order = 1; order <= 8; ++order) {
                SCOPED_TRACE(testing::Message() << "type " << type << " " << edges[0] << "-" << edges[1] << " Hz order "
                                                << order);
                const Design d(Record(type, kFilterBandBandPass, order, 1.0f, edges[0], edges[1]));
                double top = -100.0, bottom = 100.0;
                for (int hz = edges[0]; hz <= edges[1]; hz += 5) {
                    top = std::max(top, d.Db(hz));
                    bottom = std::min(bottom, d.Db(hz));
                }
                EXPECT_NEAR(top, 0.0, 0.001);
                const double edge = type == kFilterTypeButterworth ? -3.0103 : -1.0;
                EXPECT_NEAR(bottom, edge, 0.001);
                EXPECT_NEAR(d.Db(edges[0]), edge, 0.001);
                EXPECT_NEAR(d.Db(edges[1]), edge, 0.001);
            }
        }
    }
}

TEST(FilterDesign, ChebyshevRipplePeaksAtZeroDecibels)
{
    const Design d(Record(kFilterTypeChebyshev, kFilterBandLowPass, 4, 2.0f));
    double top = -100.0, bottom = 100.0;
    for (double hz = 0; hz <= 10000; hz += 10) {
        top = std::max(top, d.Db(hz));
        bottom = std::min(bottom, d.Db(hz));
    }
    EXPECT_NEAR(top, 0.0, 0.01);
    EXPECT_NEAR(bottom, -2.0, 0.01);
}

TEST(FilterDesign, ZerosSitWhereTheBandPutsThem)
{
    const Design hp(Record(kFilterTypeButterworth, kFilterBandHighPass, 5));
    const Design lp(Record(kFilterTypeButterworth, kFilterBandLowPass, 5));
    const Design bp(Record(kFilterTypeButterworth, kFilterBandBandPass, 5));
    int realPoles = 0;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(hp.zeros[i], FilterComplex(1.0, 0.0));
        EXPECT_EQ(lp.zeros[i], FilterComplex(-1.0, 0.0));
        realPoles += std::fabs(lp.poles[i].imag()) <= 1e-14;
    }
    EXPECT_EQ(realPoles, 1);
    ASSERT_EQ(bp.count, 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(bp.zeros[i], FilterComplex(i % 2 == 0 ? 1.0 : -1.0, 0.0));
}

TEST(FilterDesign, PhaseIsTheUnreducedSumOfAngles)
{
    const Design lp(Record(kFilterTypeButterworth, kFilterBandLowPass, 5));
    EXPECT_NEAR(FilterPhaseAt(lp.count, lp.poles.data(), lp.zeros.data(), 0.0), 4 * kPi, 1e-9);
}

TEST(FilterDesign, NothingIsDesignedForUnknownTypesBandsAndOrders)
{
    struct Case {
        int type, band, order;
        int count;
        double norm;
    };
    const Case cases[] = {
        {kFilterTypeNone, kFilterBandHighPass, 5, 0, 1.0},   // no poles: the plain product 1
        {7, kFilterBandLowPass, 5, 0, 1.0},
        {kFilterTypeButterworth, 4, 5, 0, 0.0},             // unknown band: norm 0
        {kFilterTypeChebyshev, 0, 5, 0, 0.0},
        {kFilterTypeButterworth, kFilterBandLowPass, 0, 0, 1.0},
        {kFilterTypeButterworth, kFilterBandLowPass, -3, 0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " band " << c.band << " order " << c.order);
        const DigitalFilterParams p = Record(c.type, c.band, c.order);
        std::vector<FilterComplex> poles(20), zeros(20);
        const int count = DesignFilterPoles(p, kRate, poles.data(), zeros.data());
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(FilterNormGain(p, kRate, count, poles.data(), zeros.data()), c.norm);
    }
}

TEST(FilterDesign, PoleAngles)
{
    EXPECT_DOUBLE_EQ(PoleAngle(2, 5), 2 * kPi / 5);            // odd: pi k / N
    EXPECT_DOUBLE_EQ(PoleAngle(1, 4), 3 * kPi / 8);            // even: pi (2k + 1) / 2N
}

TEST(FilterDesign, NeverWritesMoreThanTwiceTheOrder)
{
    // Cut-offs the dialog accepts but the design does not mean (between half
    // the rate and the rate): the arrays must still hold.
    for (int type : {kFilterTypeButterworth, kFilterTypeChebyshev}) {
        for (int band : {kFilterBandHighPass, kFilterBandLowPass, kFilterBandBandPass}) {
            for (int cut : {1, 22050, 30000, 44099}) {
                const DigitalFilterParams p = Record(type, band, 3, 1.0f, cut, 44099);
                std::vector<FilterComplex> poles(6), zeros(6);
                EXPECT_LE(DesignFilterPoles(p, kRate, poles.data(), zeros.data()), 6);
            }
        }
    }
}

} // namespace
