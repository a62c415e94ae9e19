#pragma once

// Which value of a point or line load a label shows; a load shows each of its
// values in a text of its own. The element headers declare the type opaquely.
enum NA_FP_Last_DescText_Part : int {
    DescText_PointForce = 0,      // point load Fz
    DescText_PointMomentX = 1,    // point load Mx
    DescText_PointMomentY = 2,    // point load My
    DescText_LineLoadStart = 3,   // line load at the start, or its constant value
    DescText_LineMomentStart = 4, // line moment at the start
    DescText_LineLoadEnd = 5,     // line load at the end
    DescText_LineMomentEnd = 6,   // line moment at the end
};
