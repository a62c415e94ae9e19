#pragma once

// Numbers of the free attributes that a FEM placement carries. The element
// record (kElementRecord) is the only one the library reads back; the others
// repeat values for the host. Lengths among them are in m, not mm.
namespace femplt::attribute {

inline constexpr int kThickness = 221;         // slab, thickness region, wall; rectangular column H
inline constexpr int kBeamDepth = 222;         // downstand beam H
inline constexpr int kElementRecord = 610;     // byte vector: the element's Serialize record
inline constexpr int kClassIdentifier = 1856;  // text
inline constexpr int kSlabText = 1905;         // text: slab Text2
inline constexpr int kBeddingModulus = 1906;   // kN/m3
inline constexpr int kColumnInnerDepth = 1907; // Hi, or the inner diameter
inline constexpr int kColumnInnerWidth = 1908; // Bi
inline constexpr int kBeamFlangeWidth = 1909;  // Bm
inline constexpr int kReinforcementText1 = 1910;
inline constexpr int kReinforcementText2 = 1911;
inline constexpr int kReinforcementValue1 = 1912;
inline constexpr int kReinforcementValue2 = 1913;
inline constexpr int kPointForce = 1914;      // Fz, kN
inline constexpr int kPointMomentX = 1915;    // Mx, kNm
inline constexpr int kPointMomentY = 1916;    // My, kNm
inline constexpr int kLineLoadStart = 1917;   // Qz1, kN/m
inline constexpr int kLineLoadEnd = 1918;     // Qz2, kN/m
inline constexpr int kLineMomentStart = 1919; // M1
inline constexpr int kLineMomentEnd = 1920;   // M2
inline constexpr int kAreaLoad = 1921;        // Qz, kN/m2
inline constexpr int kTemperature1 = 1922;
inline constexpr int kTemperature2 = 1923;
inline constexpr int kSupportText = 1924;    // text: column or wall Text2
inline constexpr int kWidth = 1925;          // column B, beam B
inline constexpr int kColumnDiameter = 1926; // H of the circular forms
inline constexpr int kBeamText = 1927;       // text: beam Text1
inline constexpr int kRegionValue = 1928;    // reinforcement ReinValue, span direction Angle

// Record bytes are padded with zeros to a multiple of this.
inline constexpr unsigned kRecordAlignment = 8;

// Lengths of the element model are mm; the number attributes carry m.
inline constexpr double kMillimetresPerMetre = 1000.0;

} // namespace femplt::attribute
