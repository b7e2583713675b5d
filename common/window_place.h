#pragma once
// A top-level window's stored place, brought onto a monitor when it would
// lie on none (a monitor since removed, a smaller screen).
#include <cstdint>

// A window's place: its outer left and top edges and size, in screen pixels.
struct TWindowPlace {
    std::int32_t Left = 0, Top = 0, Width = 0, Height = 0;
    friend bool operator==(const TWindowPlace&, const TWindowPlace&) = default;
};

// A rectangle of the screen by its edges: a monitor's work area.
struct TScreenArea {
    std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// The rectangle to ask the system about when it wants edges: a place of no
// size (or a negative one, from the settings file) as its corner point. Edges
// beyond the 32-bit range stop at its end.
TScreenArea AskedArea(const TWindowPlace& place);

// The place moved the shortest way into the area (a monitor's work area): an
// edge that lies outside comes in, a size larger than the area's is cut to it,
// a size of zero or less is kept for the system to make its least.
TWindowPlace PlaceInsideArea(const TWindowPlace& place, const TScreenArea& area);
