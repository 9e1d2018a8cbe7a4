#pragma once

#include <QString>
#include <QVariantMap>

namespace ornivel {

// One in-app notification: a name and the user info that came with it.
struct Notification {
    QString name;
    QVariantMap userInfo;

    bool operator==(const Notification&) const = default;
};

} // namespace ornivel
