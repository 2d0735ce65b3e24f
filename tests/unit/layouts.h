// Desktops used across the unit tests, as "Left,Top,Right,Bottom" rectangles
// (right and bottom exclusive) in virtual-screen pixels.
#pragma once

namespace corvale::layouts {

//            +---------+
//            |    C    |
//  +----+----+---------+
//  | D  |    A    |
//  |    |         +-------+
//  +----+---------+   B   |
//                 +-------+
inline constexpr const char* kLayout1 =
    "0,0,1920,1080 1920,200,3200,1224 1920,-1080,3840,0 -1280,0,0,1080";

// Layout 1 with E straight above A.
inline constexpr const char* kLayout1WithE =
    "0,0,1920,1080 1920,200,3200,1224 1920,-1080,3840,0 -1280,0,0,1080 0,-1080,1920,0";

//  +---------+---------+---------+
//  |    L    |    A    |    R    |
//  +---------+---------+---------+
inline constexpr const char* kLayout2 = "0,0,1920,1080 1920,0,3840,1080 -1920,0,0,1080";

// Layout 2 with L and R one row shorter than A.
inline constexpr const char* kLayout2Short = "0,0,1920,1080 1920,0,3840,1079 -1920,0,0,1079";

// A 2560x1440 primary with a 1920x1440 monitor to its left; the dead zone
// lies on the left monitor's right column.
inline constexpr const char* kLayout3 = "0,0,2560,1440 -1920,0,0,1440";

}  // namespace corvale::layouts
