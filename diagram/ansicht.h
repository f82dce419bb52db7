#pragma once
// The presentation zoom's steps: 100 % is the picture as designed; switched on, the view starts at
// 150 %, and the zoom keys step through 125, 150 and 200 %.
namespace kalvo::ansicht {

inline constexpr double normal = 1.0;
inline constexpr double praesentation = 1.5;

double groesser(double zoom);  // the next step up; 200 % stays
double kleiner(double zoom);   // the next step down while presenting; 125 % and 100 % stay

}  // namespace kalvo::ansicht
