// The chances of a win, a draw and a loss behind a score, from a model of the
// engine's own games (bench/wdl/fit.py fits it): the win chance is a logistic
// curve of the score, whose centre and width depend on the material left, and
// the loss chance is the same curve seen from the other side.
#include "search/scores.h"
#include "search/wdl.h"

namespace vorpent {

namespace {

// ---- The model ---------------------------------------------------------------
// With m the non-king material of both sides over its value at the start,
// the win chance is 1 / (1 + e^(-(score - centre) / width)) with centre =
// CENTRE_AT_NONE + CENTRE_PER_FULL * m and width = WIDTH_AT_NONE +
// WIDTH_PER_FULL * m, in centipawns; the draw chance is what is left. Fitted
// on 2,200 self-play games at 25,000 nodes a move: an edge counts for more
// with less material left, and the centre stays above 0, so a score's win and
// loss chances never add up to more than all.
constexpr int32_t CENTRE_AT_NONE = 207, CENTRE_PER_FULL = -164;
constexpr int32_t WIDTH_AT_NONE = 119, WIDTH_PER_FULL = -3;
constexpr int32_t MATERIAL_AT_START = 8460;

// The logistic curve in per mille at x / STEPS for x from -RANGE * STEPS to
// RANGE * STEPS, worked out when the engine is compiled.
constexpr int32_t STEPS = 32, RANGE = 10;
constexpr int32_t CURVE_POINTS = 2 * RANGE * STEPS + 1;

constexpr double exp_of(double x) {
    // e^x as (e^(x/1024))^1024, the small power by its series.
    double y = x / 1024, term = 1, sum = 1;
    for (int32_t k = 1; k < 12; k++) sum += term *= y / k;
    for (int32_t k = 0; k < 10; k++) sum *= sum;
    return sum;
}

struct Curve {
    int16_t v[CURVE_POINTS];
};
constexpr Curve make_curve() {
    Curve c{};
    for (int32_t i = 0; i < CURVE_POINTS; i++) {
        const double x = static_cast<double>(i - RANGE * STEPS) / STEPS;
        c.v[i] = static_cast<int16_t>(1000.0 / (1.0 + exp_of(-x)) + 0.5);
    }
    return c;
}
constexpr Curve Logistic = make_curve();

// The curve at (score - centre) / width, in per mille.
int32_t curve_at(int64_t score, int32_t centre, int32_t width) {
    int64_t i = (score - centre) * STEPS / width + RANGE * STEPS;
    if (i < 0) i = 0;
    if (i >= CURVE_POINTS) i = CURVE_POINTS - 1;
    return Logistic.v[i];
}

}  // namespace

Wdl wdl_of(int32_t score, int32_t material) {
    if (score > MATE_SCORE) return {1000, 0, 0};
    if (score < -MATE_SCORE) return {0, 0, 1000};
    const int64_t m = material < MATERIAL_AT_START ? material : MATERIAL_AT_START;
    const int32_t centre = CENTRE_AT_NONE + static_cast<int32_t>(CENTRE_PER_FULL * m / MATERIAL_AT_START);
    const int32_t width = WIDTH_AT_NONE + static_cast<int32_t>(WIDTH_PER_FULL * m / MATERIAL_AT_START);
    const int32_t win = curve_at(score, centre, width);
    const int32_t loss = curve_at(-static_cast<int64_t>(score), centre, width);
    return {win, 1000 - win - loss, loss};
}

}  // namespace vorpent
