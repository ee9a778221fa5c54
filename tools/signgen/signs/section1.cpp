// Section 1: the warning signs, tiles 1-43.

#include "core/rows.h"
#include "drawings/warning.h"

namespace signgen {
namespace {

using namespace warning;

const LevelCrossingCross kCross{false};
const LevelCrossingCross kDoubleCross{true};
// Posts on the right of the road have stripes climbing to the right; those
// on the left are their mirror images.
const ApproachPost kRight3{3, true}, kRight2{2, true}, kRight1{1, true};
const ApproachPost kLeft3{3, false}, kLeft2{2, false}, kLeft1{1, false};
const ChevronBoard kTurnRight{ChevronBoard::Points::Right};
const ChevronBoard kTurnLeft{ChevronBoard::Points::Left};
const ChevronBoard kTurnBothWays{ChevronBoard::Points::BothWays};

// clang-format off
const Row kRows[] = {
//   tile  shape            pictogram
    {1,    shape::warning,  barrier},            // 1.1
    {2,    shape::warning,  steamLocomotive},    // 1.2
    {3,    kCross},                              // 1.3.1
    {4,    kDoubleCross},                        // 1.3.2
    {5,    kRight3},                             // 1.4.1
    {6,    kRight2},                             // 1.4.2
    {7,    kRight1},                             // 1.4.3
    {8,    kLeft3},                              // 1.4.4
    {9,    kLeft2},                              // 1.4.5
    {10,   kLeft1},                              // 1.4.6
    {11,   shape::warning,  tram},               // 1.5
    {12,   shape::warning,  equalCrossroads},    // 1.6
    {13,   shape::warning,  roundabout},         // 1.7
    {14,   shape::warning,  trafficLight},       // 1.8
    {15,   shape::warning,  drawbridge},         // 1.9
    {16,   shape::warning,  embankment},         // 1.10
    {17,   shape::warning,  bendRight},          // 1.11.1
    {18,   shape::warning,  bendLeft},           // 1.11.2
    {19,   shape::warning,  bendsFirstRight},    // 1.12.1
    {20,   shape::warning,  bendsFirstLeft},     // 1.12.2
    {21,   shape::warning,  steepDescent},       // 1.13
    {22,   shape::warning,  steepAscent},        // 1.14
    {23,   shape::warning,  slipperyRoad},       // 1.15
    {24,   shape::warning,  unevenRoad},         // 1.16
    {25,   shape::warning,  gravel},             // 1.17
    {26,   shape::warning,  narrowsBothSides},   // 1.18.1
    {27,   shape::warning,  narrowsRight},       // 1.18.2
    {28,   shape::warning,  narrowsLeft},        // 1.19
    {29,   shape::warning,  twoWayTraffic},      // 1.20
    {30,   shape::warning,  pedestrianCrossing}, // 1.21
    {31,   shape::warning,  children},           // 1.22
    {32,   shape::warning,  roadWorks},          // 1.23
    {33,   shape::warning,  cattle},             // 1.24
    {34,   shape::warning,  wildAnimals},        // 1.25
    {35,   shape::warning,  fallingRocks},       // 1.26
    {36,   shape::warning,  sideWind},           // 1.27
    {37,   shape::warning,  lowAircraft},        // 1.28
    {38,   shape::warning,  tunnel},             // 1.29
    {39,   shape::warning,  otherDanger},        // 1.30
    {40,   kTurnRight},                          // 1.31.1
    {41,   kTurnLeft},                           // 1.31.2
    {42,   kTurnBothWays},                       // 1.31.3
    {43,   shape::warning,  cyclists},           // 1.32
};
// clang-format on

} // namespace

template <> std::span<const Row> rowsOf<1>()
{
    return kRows;
}

} // namespace signgen
