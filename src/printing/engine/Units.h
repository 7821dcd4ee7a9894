#pragma once

// Report geometry is kept in twips: 1440 to the inch, 20 to the point, about 56.7 to the millimetre.
namespace tarvik::printing::engine {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kTwipsPerPoint = 20.0;
constexpr double kTwipsPerMillimetre = 1440.0 / 25.4;

constexpr double pointsToTwips(double points)
{
    return points * kTwipsPerPoint;
}
constexpr double twipsToPoints(double twips)
{
    return twips / kTwipsPerPoint;
}
constexpr double millimetresToTwips(double mm)
{
    return mm * kTwipsPerMillimetre;
}
constexpr double twipsToMillimetres(double twips)
{
    return twips / kTwipsPerMillimetre;
}

// A4 in twips (210 x 297 mm).
constexpr double kA4WidthTwips = 11906.0;
constexpr double kA4HeightTwips = 16838.0;

} // namespace tarvik::printing::engine
