#pragma once

#include <QString>

namespace ornivel {

// What a connecting scene is set up with: the configuration's name and the role of the scene.
struct SceneConfiguration {
    QString name;
    QString sessionRole;

    bool operator==(const SceneConfiguration&) const = default;
};

} // namespace ornivel
