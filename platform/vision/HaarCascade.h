#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace ornivel {

// What the face detector asks of the OpenCV module. The module is a shared library of its own
// (haar/), loaded on the first detection, so that the program does not load OpenCV at start; only
// plain types cross between the two.
class HaarCascade {
public:
    struct Scan {
        const unsigned char* grey = nullptr; // 8-bit grey levels, rows of stride bytes
        int width = 0;
        int height = 0;
        std::size_t stride = 0;
        double scaleFactor = 1.1;
        int minNeighbours = 3;
        int minimumSide = 0; // smallest face looked for, in pixels of the scan
    };
    struct Box {
        int x, y, width, height;
    };

    virtual ~HaarCascade() = default;
    // false with the reason in error.
    virtual bool load(const std::string& path, std::string& error) = 0;
    virtual bool detect(const Scan& scan, std::vector<Box>& found, std::string& error) = 0;

    // The module's library name and the factory it exports (a HaarCascade* the caller owns).
    static constexpr const char* moduleName = "ornivel_vision_haar";
    static constexpr const char* factorySymbol = "ornivel_make_haar_cascade";
    using Factory = HaarCascade* (*)();
};

} // namespace ornivel
