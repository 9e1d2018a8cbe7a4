#include "features/blocks/prompt/PromptChipFolding.h"

#include "platform/kit/views/Button.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace ornivel {

PromptChipFolding* PromptChipFolding::install(QWidget* row, const QMargins& titledInsets, const QMargins& foldedInsets,
                                              int imagePadding)
{
    return new PromptChipFolding(row, titledInsets, foldedInsets, imagePadding);
}

PromptChipFolding::PromptChipFolding(QWidget* row, const QMargins& titledInsets, const QMargins& foldedInsets, int imagePadding)
    : QObject(row), m_row(row), m_titledInsets(titledInsets), m_foldedInsets(foldedInsets), m_imagePadding(imagePadding)
{
    row->installEventFilter(this);
}

void PromptChipFolding::addChip(Button* chip)
{
    Chip entry{chip, chip->title()};
    // The name a screen reader reads and the pointer's tip stay the title in either form.
    chip->setAccessibleName(entry.title);
    apply(entry);
    m_chips << entry;
    refold();
}

void PromptChipFolding::apply(Chip& chip) const
{
    if (!chip.button) return;
    chip.button->setTitle(m_folded ? QString() : chip.title);
    chip.button->setContentInsets(m_folded ? m_foldedInsets : m_titledInsets);
    chip.button->setImagePadding(m_imagePadding);
}

int PromptChipFolding::titledWidth() const
{
    QLayout* layout = m_row->layout();
    if (!layout) return 0;
    // Summed from each shown item's own hint: the layout's cached hints of a nested row lag a
    // chip's change until that row has laid itself out again.
    const QMargins margins = layout->contentsMargins();
    int width = margins.left() + margins.right();
    int shown = 0;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QWidget* widget = item->widget()) {
            if (!widget->isVisibleTo(m_row)) continue;
            width += widget->sizeHint().width();
            ++shown;
        } else if (!item->isEmpty()) {
            width += item->sizeHint().width();
            ++shown;
        }
    }
    width += std::max(0, layout->spacing()) * std::max(0, shown - 1);
    if (!m_folded) return width;
    // What each shown chip's title adds to it, as the chip measures its own titled size.
    for (const Chip& chip : m_chips) {
        if (!chip.button || !chip.button->isVisibleTo(m_row)) continue;
        width += int(std::ceil(QFontMetricsF(chip.button->font()).horizontalAdvance(chip.title))) + m_imagePadding +
                 (m_titledInsets.left() + m_titledInsets.right()) - (m_foldedInsets.left() + m_foldedInsets.right());
    }
    return width;
}

void PromptChipFolding::refold()
{
    const bool fold = titledWidth() > m_row->width();
    if (fold == m_folded) return;
    m_folded = fold;
    for (Chip& chip : m_chips) {
        apply(chip);
        // The rows between the chip and this one hand on its new size now, not on their next pass.
        if (chip.button)
            for (QWidget* row = chip.button->parentWidget(); row && row != m_row; row = row->parentWidget()) row->updateGeometry();
    }
    // The row has laid out already for this width; it lays out again with the chips' new sizes.
    if (QLayout* layout = m_row->layout()) {
        layout->invalidate();
        layout->activate();
    }
}

bool PromptChipFolding::eventFilter(QObject* watched, QEvent* event)
{
    // A new width, or a chip shown, hidden or re-sized inside the row.
    if (watched == m_row && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)) refold();
    return QObject::eventFilter(watched, event);
}

} // namespace ornivel
