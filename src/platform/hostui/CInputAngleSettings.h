#pragma once

// The host's input angle: the direction in which rectangles and other input
// shapes are laid out, in radians. The host's input side (a tool, a test) sets it.
class CInputAngleSettings {
public:
    static double GetSystemAngle();
    static void SetSystemAngle(double radians);
};
