#pragma once

#include "platform/core/Image.h"

#include <QList>
#include <QString>

namespace ornivel {

// Told, once the folder sheet has gone, the folder name typed (empty text when none) and the
// images to save.
class SaveImagePathDelegate {
public:
    virtual ~SaveImagePathDelegate() = default;
    virtual void didSelectSavePath(const QString& folderName, const QList<Image>& images) = 0;
};

} // namespace ornivel
