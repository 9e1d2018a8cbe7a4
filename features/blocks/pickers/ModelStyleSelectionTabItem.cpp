#include "features/text_to_image/pickers/ModelStyleSelectionTabItem.h"

namespace ornivel {

QString ModelStyleSelectionTabItem::title() const { return rawValue(tab); }

} // namespace ornivel
