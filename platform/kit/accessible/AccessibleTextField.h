#pragma once

#include <QAccessibleWidget>

class QLineEdit;
class QPlainTextEdit;

namespace ornivel {

// A text field or text view (a QLineEdit, a QPlainTextEdit) as assistive technology reads and
// edits it, in place of Qt's own interface, which focuses and edits a field whatever lies over
// it: covered by another screen, a sheet or an overlay (UserInteraction::isCovered), a field
// takes neither the focus nor an edit, and reads disabled, as a click cannot reach it either.
class AccessibleTextField : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface {
public:
    explicit AccessibleTextField(QWidget* widget);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    void doAction(const QString& actionName) override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    QLineEdit* lineEdit() const;
    QPlainTextEdit* textEdit() const;
    // The text as it is read: a password field's as one star a character.
    QString shownText() const;
    bool isReadOnly() const;
    // Whether an assistive technology's edit may change the text now.
    bool takesEdits() const;
};

} // namespace ornivel
