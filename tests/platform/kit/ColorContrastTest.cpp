// The contrast ratio against pairs whose ratios the accessibility guidelines publish, so that a
// formula that drifts from theirs (a flare left out, a channel weighed wrong) shows here rather
// than in every check that measures with it.
#include "platform/kit/base/ColorContrast.h"

#include <gtest/gtest.h>

using namespace ornivel;

namespace {

struct KnownPair {
    const char* name;
    QColor one;
    QColor other;
    double ratio;
};

void PrintTo(const KnownPair& pair, std::ostream* out) { *out << pair.name; }

class ColorContrastKnownPairs : public ::testing::TestWithParam<KnownPair> {};

} // namespace

TEST_P(ColorContrastKnownPairs, MeasuresThePublishedRatioEitherWayRound)
{
    const KnownPair& pair = GetParam();
    EXPECT_NEAR(ColorContrast::ratio(pair.one, pair.other), pair.ratio, 0.005);
    EXPECT_NEAR(ColorContrast::ratio(pair.other, pair.one), pair.ratio, 0.005);
}

INSTANTIATE_TEST_SUITE_P(
    ColorContrast, ColorContrastKnownPairs,
    ::testing::Values(KnownPair{"black on white", Qt::black, Qt::white, 21.0},
                      KnownPair{"white on white", Qt::white, Qt::white, 1.0},
                      KnownPair{"#767676 on white, the lightest grey for text", QColor(0x76, 0x76, 0x76), Qt::white, 4.54},
                      KnownPair{"#595959 on white", QColor(0x59, 0x59, 0x59), Qt::white, 7.00},
                      KnownPair{"pure red on white", QColor(0xff, 0, 0), Qt::white, 4.00},
                      KnownPair{"pure blue on white", QColor(0, 0, 0xff), Qt::white, 8.59}),
    [](const auto& info) { return std::to_string(info.index); });

TEST(ColorContrast, RelativeLuminanceSpansBlackToWhiteAndIgnoresAlpha)
{
    EXPECT_DOUBLE_EQ(ColorContrast::relativeLuminance(Qt::black), 0.0);
    EXPECT_DOUBLE_EQ(ColorContrast::relativeLuminance(Qt::white), 1.0);
    EXPECT_DOUBLE_EQ(ColorContrast::relativeLuminance(QColor(0x76, 0x76, 0x76, 40)),
                     ColorContrast::relativeLuminance(QColor(0x76, 0x76, 0x76)));
}
