/*
 * Titles a picker tab with the raw value of its enum case.
 */
#include "features/blocks/pickers/ModelStyleSelectionTabItem.h"

namespace ornivel {

QString ModelStyleSelectionTabItem::title() const { return rawValue(tab); }

} // namespace ornivel
