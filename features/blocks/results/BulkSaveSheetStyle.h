#pragma once

#include <QString>

class QWidget;
class QVBoxLayout;

namespace ornivel {

class Button;
class Label;
class LayerView;

// The look the bulk-save sheets share: their background, heading, body text and buttons.
namespace BulkSaveSheetStyle {

// The sheet's root with a padded column; the column is returned through layout.
LayerView* makeRoot(const QString& objectName, QVBoxLayout*& layout);
Label* makeHeading(const QString& text, QWidget* parent);
Label* makeBody(const QString& text, QWidget* parent);
// A filled button in the accent colour, 48 points high.
Button* makePrimaryButton(const QString& title, QWidget* parent);
// An outlined button, 48 points high.
Button* makeSecondaryButton(const QString& title, QWidget* parent);
// A plain text button ("Cancel").
Button* makeTextButton(const QString& title, QWidget* parent);

} // namespace BulkSaveSheetStyle
} // namespace ornivel
