#pragma once

#include <QList>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace ornivel {

class Button;

// The titled chips of a row (an image beside a title) go to their icon-only form together while
// the row is too narrow for every title whole, and take their titles back once it is wide enough:
// a title is shown whole or not at all, never cut to a letter and a "…". Folded, a chip keeps its
// title as its accessible name and its tooltip.
class PromptChipFolding : public QObject {
    Q_OBJECT
public:
    // Watches the row (the widget whose layout holds the chips, directly or in nested rows) for
    // as long as it lives. The chips share the insets of their titled form and of their icon-only
    // form, and the padding between image and title.
    static PromptChipFolding* install(QWidget* row, const QMargins& titledInsets, const QMargins& foldedInsets, int imagePadding);
    void addChip(Button* chip);

    bool isFolded() const { return m_folded; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PromptChipFolding(QWidget* row, const QMargins& titledInsets, const QMargins& foldedInsets, int imagePadding);
    struct Chip {
        QPointer<Button> button;
        QString title;
    };
    // The width the row's layout asks for with every shown chip titled.
    int titledWidth() const;
    void refold();
    void apply(Chip& chip) const;

    QWidget* m_row;
    QMargins m_titledInsets;
    QMargins m_foldedInsets;
    int m_imagePadding;
    QList<Chip> m_chips;
    bool m_folded = false;
};

} // namespace ornivel
