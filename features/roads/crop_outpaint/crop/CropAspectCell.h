/*
 * Declares a collection cell whose text and selected look both come from configure(), so it has to
 * be called again when the selection moves to another ratio, not just when the text changes.
 */
#pragma once

#include "platform/kit/lists/CollectionViewCell.h"

namespace ornivel {

class Label;

// One crop aspect: its ratio text on a rounded tile.
class CropAspectCell : public CollectionViewCell {
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("CropAspectCell");

    explicit CropAspectCell(QWidget* parent = nullptr);

    QWidget* aspectBackground() const { return m_background; }
    Label* aspectLabel() const { return m_label; }
    void configure(const QString& ratio, bool selected);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_background;
    Label* m_label;
};

} // namespace ornivel
