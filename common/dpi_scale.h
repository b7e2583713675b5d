#pragma once
// Lengths designed at 96 pixels per inch, for a screen of another resolution.

// px at dpi pixels per inch, rounded to the nearest pixel; exactly px at 96
// (and when the resolution is unknown: 0 or less).
constexpr int ScaledFrom96(int px, int dpi) {
    if (dpi <= 0)
        return px;
    const long long n = static_cast<long long>(px) * dpi;
    return static_cast<int>(n >= 0 ? (n + 48) / 96 : -((-n + 48) / 96));
}
